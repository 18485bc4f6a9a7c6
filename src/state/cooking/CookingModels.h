#pragma once

#include <memory>

#include "MasterData/CookingTables.h"
#include "state/Model.h"

namespace Lurewick {

/// An Unlockable recipe waits for the player to open it.
NAMED_ENUM(RecipeState, Lock, Unlockable, Opened);

struct RecipeModel : Model {
    static constexpr int MaxLevel = 10;

    bool IsUpgradeable() const;

    const MasterData::FoodRecipeElement* RecipeElementData = nullptr;  ///< The row of the current level.
    const MasterData::FoodRecipe* RecipeData = nullptr;
    RecipeState State = RecipeState::Lock;
    int Level = 1;
    int Exp = 0;  ///< Total.
};

using RecipeModelPtr = std::shared_ptr<RecipeModel>;

/// One dish on the table.
struct FoodModel : Model {
    const MasterData::FoodRecipeElement* Data = nullptr;
};

/// One stack in the fridge.
struct HaveFoodMaterial {
    const MasterData::FoodMaterial* Data = nullptr;
    int Amount = 0;
};

/// What a recipe needs of one material.
struct FoodMaterialModel : Model {
    const MasterData::FoodMaterial* Data = nullptr;
    int RequireAmount = 0;
};

}  // namespace Lurewick
