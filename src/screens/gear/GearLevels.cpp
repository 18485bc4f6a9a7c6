/*
 * Works out levels and material values from the upgrade table, whose LimitTotalExp is a running
 * total, not the cost of one level.
 */
#include "screens/gear/GearLevels.h"

#include "MasterData/Constants.h"
#include "engine/core/Math.h"

namespace Lurewick::GearLevels {

using MasterData::Gear;
using MasterData::Upgrade;

constexpr int MaxLevel = MasterData::Constants::ITEM_LV_MAX;

bool Progress::IsMax() const { return Level >= MaxLevel; }

const Upgrade* Row(const Gear* gear, int level) {
    return Upgrade::Manager.First(
        [&](const Upgrade* row) { return row->GroupIndex == gear->UpgradeGroupIndex && row->Lv == level; });
}

// Walks up from level 1. With limits of 100 and 250, a total of 180 passes level 1 and gives level
// 2 with 80 of 150. Anything beyond the last limit is cut off.
Progress ProgressAt(const Gear* gear, int totalExp) {
    int start = 0, span = 1;
    for (int level = 1; level < MaxLevel; ++level) {
        span = Row(gear, level)->LimitTotalExp - start;
        if (totalExp < start + span) return {level, totalExp - start, span};
        start += span;
    }
    return {MaxLevel, span, span};
}

// The top level is reached by leaving the one before it.
int TopExp(const Gear* gear) { return Row(gear, MaxLevel - 1)->LimitTotalExp; }

int MaterialExp(const ItemModel& material) {
    constexpr float BonusPerLevel = 0.5f;
    // Each level above 1 adds half the base value: level 3 with a base of 100 gives 200. Fractions
    // are dropped.
    return Engine::TruncateToInt((static_cast<float>(material.Level - 1) * BonusPerLevel + 1) *
                                 static_cast<float>(material.Data->UpgradeMaterialExp));
}

}  // namespace Lurewick::GearLevels
