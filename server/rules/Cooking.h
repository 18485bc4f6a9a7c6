#pragma once

#include "server/frame/Rules.h"

/// Recipes, the fridge and the supporters' table.
namespace Lurewick::Server::Cooking {

/// Gives the gain.
FoodMaterialData AddMaterial(Player player, int material, int count);
bool IsFull(Player player, int material);

/// Does nothing for a recipe that is open.
void OpenRecipe(Player player, int recipe);
/// Gives the experience, or 0 when the recipe has all it can hold. Refuses a recipe that is not open.
int AddRecipeExp(Player player, int recipe, int exp);

/// Takes one advertisement's time off the break after a meal, and gives its new end.
DateTime ShortenBreak(Player player);

}  // namespace Lurewick::Server::Cooking
