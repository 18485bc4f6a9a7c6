#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "MasterData/GearTables.h"

namespace Lurewick {

/// The four fighting values of a gear.
struct GearStats {
    int AttackDamage = 0;
    float ReelSpeed = 0;
    float LineLength = 0;
    float StrikeDamageRate = 0;

    GearStats operator+(const GearStats& other) const {
        return {AttackDamage + other.AttackDamage, ReelSpeed + other.ReelSpeed, LineLength + other.LineLength,
                StrikeDamageRate + other.StrikeDamageRate};
    }
    bool operator==(const GearStats&) const = default;
};

/// One owned gear item. Upgrades and evolution change it in place.
struct ItemModel {
    ItemModel(int64_t serialNumber, int itemIndex, int level, int exp, bool isLocked, bool isUsed, bool isNew);

    const MasterData::Gear* Data;
    int64_t SerialNumber;
    int ItemIndex;
    int Exp;  ///< Total.
    int Level;
    bool IsNew;
    bool IsUsed;  ///< Equipped.
    bool IsLocked;
    bool Selected = false;  ///< The gear screens' own mark.
};

using ItemModelPtr = std::shared_ptr<ItemModel>;
using ItemModelList = std::vector<ItemModelPtr>;

}  // namespace Lurewick
