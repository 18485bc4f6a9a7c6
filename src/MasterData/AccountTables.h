#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One player level. The number of rows is the highest level.
struct Account : BaseTable {
    int Index = 0;
    int Level = 0;
    int NextExp = 0;
    int AccrueExp = 0;     ///< Total experience at which the level begins.
    int CiderAmounts = 0;  ///< Energy granted on leaving the level.
    int GoldAmounts = 0;
    int TraniningPoint = 0;
    int MaxCiderAmounts = 0;  ///< The energy cap.
    FIELDS(Index, Level, NextExp, AccrueExp, CiderAmounts, GoldAmounts, TraniningPoint, MaxCiderAmounts);

    static BaseManager<Account> Manager;
};
using AccountManager = BaseManager<Account>;

/// A currency as the player sees it; Index is the item index that rewards name.
struct Currency : BaseTable {
    int Index = 0;
    std::string NameTerm;
    MasterData::CurrencyType Type{};
    std::string IconName;
    std::string AtlasName;
    std::string DescriptionTerm;
    std::string TextContents;
    int MaxStack = 0;
    FIELDS(Index, NameTerm, Type, IconName, AtlasName, DescriptionTerm, TextContents, MaxStack);

    static BaseManager<Currency> Manager;
};
using CurrencyManager = BaseManager<Currency>;

/// One step of the gear inventory's size.
struct InventorySlot : BaseTable {
    int Index = 0;
    int SlotCounts = 0;
    int NextIndex = 0;  ///< 0 on the last step.
    MasterData::CurrencyType SlotIncreaseCostType{};
    int SlotIncreaseCost = 0;
    FIELDS(Index, SlotCounts, NextIndex, SlotIncreaseCostType, SlotIncreaseCost);

    static BaseManager<InventorySlot> Manager;
};
using InventorySlotManager = BaseManager<InventorySlot>;

/// The training of one stat from one level to the next.
struct Training : BaseTable {
    int Index = 0;
    MasterData::TrainingType Type{};
    int Lv = 0;
    int Value = 0;
    float TrainingTime = 0;  ///< Seconds.
    FIELDS(Index, Type, Lv, Value, TrainingTime);

    static BaseManager<Training> Manager;
};
using TrainingManager = BaseManager<Training>;

/// A buff that an item grants.
struct BuffList : BaseTable {
    int Index = 0;
    MasterData::BuffType BuffType{};
    int OptionId = 0;
    std::string Name;
    std::string Description;
    int Duration = 0;
    FIELDS(Index, BuffType, OptionId, Name, Description, Duration);

    static BaseManager<BuffList> Manager;
};
using BuffListManager = BaseManager<BuffList>;

/// A usable item, or the picture and name of a box or package.
struct Consumable : BaseTable {
    int Index = 0;
    std::string NameTerm;
    MasterData::ConsumableType Type{};
    MasterData::CurrencyType RefundType{};
    int RefundAmounts = 0;
    std::string IconName;
    std::string AtlasName;
    std::string DescriptionTerm;
    std::string TextContents;
    int MaxStack = 0;
    /// BuffItem: buff, minutes. Manito: experience, SupporterType. Essence: experience, recipe.
    std::vector<int> Value;
    FIELDS(Index, NameTerm, Type, RefundType, RefundAmounts, IconName, AtlasName, DescriptionTerm, TextContents,
           MaxStack, Value);

    static BaseManager<Consumable> Manager;
};
using ConsumableManager = BaseManager<Consumable>;

inline namespace Extension {
namespace TableExtension {

/// Throws std::logic_error when the level has no row.
const Account* GetItemByLevel(const AccountManager& manager, int level);
/// The level that a total of experience reaches; null below the first level.
const Account* GetItemByExp(const AccountManager& manager, std::int64_t exp);
/// The experience within the level that the total reaches. Throws std::logic_error below the first level.
std::int64_t GetAccrueExp(const AccountManager& manager, std::int64_t exp);
/// The first match, or null.
const Currency* GetItemByType(const CurrencyManager& manager, CurrencyType type);
/// The first match, or null.
const Training* GetItemByTypeLevel(const TrainingManager& manager, TrainingType type, int level);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
