#pragma once

#include <cstdint>
#include <vector>

#include "MasterData/Enums.h"

// What the gear screens tell each other through the broker.
namespace Lurewick {

/// Whether an information panel shows the equipped gear or another.
NAMED_ENUM(EquipInfoPopState, Used, Unused);
/// A grid's filter. Each value but All is a grade.
NAMED_ENUM(StarType, All, One, Two, Three, Four, Five, Six);

// To the equipment page.

struct UsedEquipmentInfoMsg {
    bool isRefreshCell = false;
};
struct UnUsedEquipmentInfoMsg {
    int64_t serialNumber = 0;
    bool isRefreshCell = false;
};
struct EquipmentLockMsg {};
struct EquipVcCanvasMsg {
    float alpha = 1;
};
/// The gear is ItemViewModel::UpgradeEquipment.
struct EquipmentUpgradeMsg {
    int64_t serialNumber = 0;
    EquipInfoPopState infoState{};
    MasterData::FishType itemType{};
};
struct EquipmentEvolutionMsg {
    int64_t serialNumber = 0;
    EquipInfoPopState infoState{};
};

// From a grid to the upgrade popup and the sale popup. The two "Sorting" messages say that the selection is gone.

struct UpgradeEquipmentMsg {
    int64_t serialNumber = 0;
    bool isActive = false;
};
struct AutoUpgradeMsg {
    std::vector<int64_t> serialNArray;
};
struct UpgradeEquipSorting {};

struct EquipmentSellMsg {
    int64_t serialNumber = 0;
    bool isActive = false;
    int gold = 0;
};
struct SellEquipSorting {};

}  // namespace Lurewick
