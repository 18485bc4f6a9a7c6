#pragma once

#include "engine/reactive/Observable.h"
#include "state/cooking/CookingModels.h"

namespace Lurewick {

/// What the cooking page keeps for its popups while it is open. Use PerRun<CookingVisit>().
struct CookingVisit {
    /// The recipe that the recipe popup shows.
    RecipeModelPtr SelectedRecipe;
    /// The recipe popup has closed, whoever opened it.
    Engine::Signal RecipePopupClosed;
};

}  // namespace Lurewick
