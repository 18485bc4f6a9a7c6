#pragma once

#include "state/ItemModel.h"

/// The ladder that a gear climbs by experience.
namespace Lurewick::GearLevels {

/// A level, and the experience gained of what it takes to leave it. The top level counts as a full last step.
struct Progress {
    int Level = 1;
    int Exp = 0;
    int Span = 1;

    bool IsMax() const;
    float Share() const { return static_cast<float>(Exp) / static_cast<float>(Span); }
};

/// Throws when the gear's upgrade group lacks that level.
const MasterData::Upgrade* Row(const MasterData::Gear* gear, int level);
Progress ProgressAt(const MasterData::Gear* gear, int totalExp);
/// The total experience that reaches the top level.
int TopExp(const MasterData::Gear* gear);
/// What an item gives when it is used up.
int MaterialExp(const ItemModel& material);

}  // namespace Lurewick::GearLevels
