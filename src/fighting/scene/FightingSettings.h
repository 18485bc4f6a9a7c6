#pragma once

#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingArea.h"

namespace Lurewick::Fighting {

/// The designer's tuning of the fishing area and of the fighting fish: the asset FightingSettings in content/data.
/// Whatever it leaves out keeps the records' defaults.
struct FightingSettings {
    FishingArea::Settings _fishingAreaSettings;
    FightingFishController::Settings _fishSettings;
    FIELDS(_fishingAreaSettings, _fishSettings);

    /// Throws when the asset is missing or cannot be read.
    static FightingSettings Read();
    /// Binds the area's record and then the fish's in the scene's container, where the area, the line and the fish
    /// look for them.
    void InstallBindings() const;
};

}  // namespace Lurewick::Fighting
