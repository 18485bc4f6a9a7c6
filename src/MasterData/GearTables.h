#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// A rod at level 1; the Upgrade rows of its group add to the four main stats.
struct Gear : BaseTable {
    int Index = 0;
    std::string NameTerm;
    MasterData::FishType Type{};
    MasterData::ItemCategory Category{};
    int Grade = 0;
    int SellPrice = 0;
    std::string IconName;
    std::string AtlasName;
    std::string DescriptionTerm;
    std::string TextContents;
    std::string ResourceName;
    int Lv = 0;
    int UpgradeGroupIndex = 0;
    int UpgradeMaterialExp = 0;
    MasterData::SupporterType GradeUpLimitSupporterType{};
    int GradeUpLimitCondition = 0;  ///< The Supporter row whose level evolution requires.
    int NextGradeUpItemIndex = 0;
    MasterData::CurrencyType GradeUpCostType{};
    int GradeUpCost = 0;
    float GradeUpSuccessRate = 0;
    int MaxStack = 0;
    MasterData::SetChainType SetChainId{};
    int GearTypeOptionIndex1 = 0;
    int GearTypeOptionIndex2 = 0;
    int Attack = 0;
    float RollingReelSpeed = 0;  ///< Hits in 100 seconds.
    float StrikeDamageRate = 0;  ///< Percent.
    float LineLength = 0;        ///< Metres.
    float TensionUpBaseValue = 0;
    float TensionDownRateValue = 0;
    float NormalStateSkillChargeValue = 0;
    float StrikeStateSkillChargeValue = 0;
    float PullingCorrectionValue = 0;
    float ReleaseCorrectionValue = 0;
    float MaxStrikeGauge = 0;
    float StrikeStateAttackSpeed = 0;
    float GoalFishBiteRate = 0;
    float BiteLatencyTime = 0;  ///< The share taken off the wait for a bite.
    float TensionTieupValue = 0;
    std::vector<int> OptionIndex;  ///< Opened one by one by the other pieces of the set.
    FIELDS(Index, NameTerm, Type, Category, Grade, SellPrice, IconName, AtlasName, DescriptionTerm, TextContents,
           ResourceName, Lv, UpgradeGroupIndex, UpgradeMaterialExp, GradeUpLimitSupporterType, GradeUpLimitCondition,
           NextGradeUpItemIndex, GradeUpCostType, GradeUpCost, GradeUpSuccessRate, MaxStack, SetChainId,
           GearTypeOptionIndex1, GearTypeOptionIndex2, Attack, RollingReelSpeed, StrikeDamageRate, LineLength,
           TensionUpBaseValue, TensionDownRateValue, NormalStateSkillChargeValue, StrikeStateSkillChargeValue,
           PullingCorrectionValue, ReleaseCorrectionValue, MaxStrikeGauge, StrikeStateAttackSpeed, GoalFishBiteRate,
           BiteLatencyTime, TensionTieupValue, OptionIndex);

    static BaseManager<Gear> Manager;
};
using GearManager = BaseManager<Gear>;

/// One level of an upgrade group, and the stats gained on leaving it.
struct Upgrade : BaseTable {
    int Index = 0;
    int GroupIndex = 0;
    MasterData::FishType Type{};
    int Grade = 0;
    int Lv = 0;
    int LimitTotalExp = 0;  ///< Total experience that reaches the next level; 0 at the top.
    int Attack = 0;
    float RollingReelSpeed = 0;
    float StrikeDamageRate = 0;
    float LineLength = 0;
    int UpgradeCost = 0;  ///< Gold for each material.
    FIELDS(Index, GroupIndex, Type, Grade, Lv, LimitTotalExp, Attack, RollingReelSpeed, StrikeDamageRate, LineLength,
           UpgradeCost);

    static BaseManager<Upgrade> Manager;
};
using UpgradeManager = BaseManager<Upgrade>;

/// A bonus that gear, supporters and buffs grant. The unit of Value depends on Type.
struct Option : BaseTable {
    int Index = 0;
    MasterData::OptionType Type{};
    float Value = 0;
    std::string OptionName;
    FIELDS(Index, Type, Value, OptionName);

    static BaseManager<Option> Manager;
};
using OptionManager = BaseManager<Option>;

/// How the amounts of one OptionType, whose number is Index, are shown.
struct OptionDescription : BaseTable {
    int Index = 0;
    float UnitAdjustment = 0;
    std::string Sign;  ///< Follows the number; "0" is none.
    bool DisplayDetailInfo = false;
    FIELDS(Index, UnitAdjustment, Sign, DisplayDetailInfo);

    static BaseManager<OptionDescription> Manager;
};
using OptionDescriptionManager = BaseManager<OptionDescription>;

inline namespace Extension {
namespace TableExtension {

/// Throws std::logic_error unless that gear exists and has that level.
const Gear* GetItemByLevel(const GearManager& manager, int itemIndex, int level);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
