/*
 * Loads the fight's tuning from a JSON text asset and shares its two halves through the scene's
 * container.
 */
#include "fighting/scene/FightingSettings.h"

#include "engine/assets/Catalog.h"
#include "engine/core/Json.h"
#include "engine/inject/Container.h"

namespace Lurewick::Fighting {

FightingSettings FightingSettings::Read() {
    return FromJson<FightingSettings>(Catalog::Get<TextAsset>("FightingSettings")->Text);
}

void FightingSettings::InstallBindings() const {
    // Each record is copied into its own shared object, so the binding outlives these settings.
    Container::ForScene().BindInstance(std::make_shared<FishingArea::Settings>(_fishingAreaSettings));
    Container::ForScene().BindInstance(std::make_shared<FightingFishController::Settings>(_fishSettings));
}

}  // namespace Lurewick::Fighting
