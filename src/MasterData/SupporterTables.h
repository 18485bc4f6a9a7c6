#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One supporter at one level. The rows of one Type make up the supporter.
struct Supporter : BaseTable {
    int Index = 0;
    MasterData::SupporterCategory Category{};
    MasterData::SupporterType Type{};
    MasterData::FishType RecommendType{};
    MasterData::RewardType RefundType{};
    int RefundIndex = 0;
    int RefundAmounts = 0;
    int HoldingFoodGroupId = 0;  ///< The FoodRecipe that it brings, or 0.
    int FavorFoodGroupId = 0;
    int FoodGiftPackageId = 0;
    int FoodGiftRate = 0;
    int FoodRejectRate = 0;
    std::string NameTerm;
    std::string TitleTerm;
    std::string DescriptionTerm;
    std::string CharacteristicTerm;
    std::string PortraitName;
    std::string IconName;
    std::string SkillButtonIconName;
    std::string AvatarName;
    MasterData::UnlockConditionType UnlockConditionType{};
    std::string UnlockConditionValue;
    std::string UnlockDescriptionTerm;
    MasterData::CurrencyType ImmediatelyUnlockCostType{};
    int ImmediatelyUnlockCost = 0;
    int NextSupporterIndex = 0;
    std::string SkillScriptTerm;
    std::string CorpSkillScriptTerm;
    int Lv = 0;
    int AttackFailRate = 0;
    int SkillIndex = 0;
    int CorpSkillIndex = 0;        ///< A main character's skill in cooperation and tournaments.
    std::vector<int> StatIndex;    ///< Option rows; a pro's last one is the chance of its ultimate.
    std::vector<int> OptionIndex;  ///< Opened at the levels 1, 5 and 10.
    std::vector<std::string> BasicScriptTerm;
    FIELDS(Index, Category, Type, RecommendType, RefundType, RefundIndex, RefundAmounts, HoldingFoodGroupId,
           FavorFoodGroupId, FoodGiftPackageId, FoodGiftRate, FoodRejectRate, NameTerm, TitleTerm, DescriptionTerm,
           CharacteristicTerm, PortraitName, IconName, SkillButtonIconName, AvatarName, UnlockConditionType,
           UnlockConditionValue, UnlockDescriptionTerm, ImmediatelyUnlockCostType, ImmediatelyUnlockCost,
           NextSupporterIndex, SkillScriptTerm, CorpSkillScriptTerm, Lv, AttackFailRate, SkillIndex, CorpSkillIndex,
           StatIndex, OptionIndex, BasicScriptTerm);

    static BaseManager<Supporter> Manager;
};
using SupporterManager = BaseManager<Supporter>;

/// One level of a supporter category's ladder.
struct UpgradeSupporter : BaseTable {
    int Index = 0;
    MasterData::SupporterCategory Category{};
    int Lv = 0;
    int NextExp = 0;
    int TotalExp = 0;
    MasterData::CurrencyType CostType{};
    int UpgradeCost = 0;
    FIELDS(Index, Category, Lv, NextExp, TotalExp, CostType, UpgradeCost);

    static BaseManager<UpgradeSupporter> Manager;
};
using UpgradeSupporterManager = BaseManager<UpgradeSupporter>;

/// A supporter's line for one moment at the cooking table.
struct ScriptSupporter : BaseTable {
    int Index = 0;
    MasterData::SupporterType Type{};
    MasterData::ScriptType ScriptType{};
    std::string DescriptionTerm;
    int DialogueId = 0;
    FIELDS(Index, Type, ScriptType, DescriptionTerm, DialogueId);

    static BaseManager<ScriptSupporter> Manager;
};
using ScriptSupporterManager = BaseManager<ScriptSupporter>;

/// A line that the player can choose for the avatar.
struct Script : BaseTable {
    int Index = 0;
    MasterData::ScriptCategory Category{};
    std::string ScriptTerm;
    FIELDS(Index, Category, ScriptTerm);

    static BaseManager<Script> Manager;
};
using ScriptManager = BaseManager<Script>;

inline namespace Extension {
namespace TableExtension {

/// The first match, or null.
const Supporter* GetItemByTypeLevel(const SupporterManager& manager, SupporterType type, int level);
std::vector<const Supporter*> GetItemsByCategoryLevel(const SupporterManager& manager, SupporterCategory category,
                                                      int level);
/// The first match, or null.
const ScriptSupporter* GetItemByType(const ScriptSupporterManager& manager, SupporterType supporterType,
                                     ScriptType scriptType);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
