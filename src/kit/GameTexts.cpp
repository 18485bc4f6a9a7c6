/*
 * Builds the shared wording for gear options, fish goals and currencies from master data rows and
 * localised texts. For options, an index leads to an Option row, its type to an OptionDescription
 * row, and that row gives the scale and sign of the number. Two kinds of sum exist: SumByRow adds
 * up repeats of one row, while GetUserDetailOptions adds up different rows of one type.
 */
#include "kit/GameTexts.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"
#include "kit/ColorHelper.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick {

using namespace MasterData;

namespace StatusUtil {
namespace {

// The enum's integer value is the row index, so table and enum must keep the same numbering.
// Callers use the row without a null test, so a type in use needs a row.
const OptionDescription* DescriptionOf(OptionType type) {
    return OptionDescription::Manager.GetItemByIndex(ToInt(type));
}

// The value is separate from the row so that a sum can be shown under the row's name and unit.
OptionText Describe(const Option* row, float value) {
    return {LocalizeHelper::FromName(row->OptionName), GetStringByStatusType(value, row->Type)};
}

/// The values of the rows, each row once, in the order of first mention.
OrderedMap<const Option*, float> SumByRow(std::span<const int> optionIndexes) {
    OrderedMap<const Option*, float> sums;
    for (const int index : optionIndexes) {
        const Option* row = Option::Manager.GetItemByIndex(index);
        // Indexes 3, 8, 3, where row 3 has the value 2 and row 8 the value 5, give 4 and then 5.
        sums[row] += row->Value;
    }
    return sums;
}

}  // namespace

std::string ToSkillValueString(float skillValue) { return FormatValue(skillValue, "N0"); }

// The stored value is scaled for display: with an adjustment of 100 and the sign %, 0.5 becomes
// 50%. A sign of "0" in the table means that none is shown.
std::string GetStringByStatusType(float value, OptionType type) {
    const OptionDescription* description = DescriptionOf(type);
    return Format("{0}{1}", value * description->UnitAdjustment, description->Sign == "0" ? "" : description->Sign);
}

OptionText GetOptionStatus(int optionIndex) {
    const Option* row = Option::Manager.GetItemByIndex(optionIndex);
    OptionText text = Describe(row, row->Value);
    text.first += '\n';
    return text;
}

std::vector<OptionText> GetOptionStatusTuple(std::span<const int> optionIndexes) {
    std::vector<OptionText> texts;
    for (const auto& [row, sum] : SumByRow(optionIndexes)) texts.push_back(Describe(row, sum));
    return texts;
}

// Goes through SumByRow as GetOptionStatusTuple does, so equal positions in both lists belong to
// the same row. Two different rows of one type give that type twice.
std::vector<OptionType> GetOptionStatusTypes(std::span<const int> optionIndexes) {
    std::vector<OptionType> types;
    for (const auto& [row, sum] : SumByRow(optionIndexes)) types.push_back(row->Type);
    return types;
}

std::string GetStatIconName(OptionType type) {
    switch (type) {
        case OptionType::HealthIncrease: return "TrainingIcon_health";
        case OptionType::StrengthIncrease: return "TrainingIcon_power";
        case OptionType::DexterityIncrease: return "TrainingIcon_agility";
        case OptionType::CharmIncrease: return "TrainingIcon_charm";
        case OptionType::LuckIncrease: return "TrainingIcon_luck";
        case OptionType::IncreaseUltimateSkillRate: return "StatIcon_ultimate";
        default: return "icon_training";
    }
}

std::vector<OptionText> GetOptionStatusTupleAllOptions(std::span<const int> optionIndexes) {
    std::vector<OptionText> texts;
    for (const auto& [type, sum] : GetUserDetailOptions(optionIndexes)) {
        if (!DescriptionOf(type)->DisplayDetailInfo) continue;
        // The sum may come from several rows, so the name is taken from the first Option row of
        // the type; a listed type therefore needs at least one row, even when its sum is 0.
        texts.push_back(Describe(Option::Manager.First([&](const Option* row) { return row->Type == type; }), sum));
    }
    return texts;
}

std::map<OptionType, float> GetUserDetailOptions(std::span<const int> optionIndexes) {
    std::map<OptionType, float> sums;
    // Starting the types at 0 is what lets the detailed view list those that no option raises.
    for (const OptionType type : EnumValues<OptionType>()) {
        if (type != OptionType::None) sums[type] = 0;
    }
    for (const int index : optionIndexes) {
        const Option* row = Option::Manager.GetItemByIndex(index);
        if (DescriptionOf(row->Type)->DisplayDetailInfo) sums[row->Type] += row->Value;
    }
    return sums;
}

}  // namespace StatusUtil

namespace GameModeTool {

std::string ToFishTypeString(FishType type) {
    // The position is the enum's integer value: 1 takes SUI000152. The empty first entry holds the
    // place of None, and the at call throws for a value past the end.
    constexpr std::array FishTypeStringKeys{"", "SUI000152", "SUI000153", "SUI000154", "SUI000155"};
    return type == FishType::None ? "" : LocalizeHelper::FromUI(FishTypeStringKeys.at(ToInt(type)));
}

std::string ToConditionString(GoldBadgeRequire require) {
    switch (require) {
        case GoldBadgeRequire::GoalFishLength: return LocalizeHelper::FromUI("SUI000237");
        case GoldBadgeRequire::GoalFishCounts: return LocalizeHelper::FromUI("SUI000238");
        case GoldBadgeRequire::GoalFishSumweight: return LocalizeHelper::FromUI("SUI000429");
        case GoldBadgeRequire::GoalFishSumlength: return LocalizeHelper::FromUI("SUI000500");
        default: return {};
    }
}

std::string ToChallengeString(GoldBadgeRequire require) {
    switch (require) {
        case GoldBadgeRequire::GoalFishLength:
        case GoldBadgeRequire::GoalFishSumlength: return LocalizeHelper::FromDescription("SDE_GOAL_FISH_SUMLENGTH");
        case GoldBadgeRequire::GoalFishCounts: return LocalizeHelper::FromDescription("SDE_GOAL_FISH_COUNTS");
        case GoldBadgeRequire::GoalFishSumweight: return LocalizeHelper::FromDescription("SDE_GOAL_FISH_SUMWEIGHT");
        default: return {};
    }
}

}  // namespace GameModeTool

namespace CurrencyTool {

std::string ToString(int amount) { return FormatValue(amount, "N0"); }

std::string ToColorString(int value, int comparedValue) {
    // Equal amounts count as enough: a price of 500 gets the enough colour with 500 owned, and the
    // other one with 499.
    return AddTag(ToString(value), "color",
                  comparedValue < value ? ColorHelper::NotEnoughCode : ColorHelper::EnoughCode);
}

CurrencyType GetCurrencyTypeByIndex(int index) {
    const Currency* row = Currency::Manager.TryGet(index);
    return row ? row->Type : CurrencyType::None;
}

std::string GetIconName(CurrencyType type) {
    // Unlike the lookup by index, this uses the first match without a test, so the type must have
    // a row.
    return Currency::Manager.First([type](const Currency* row) { return row->Type == type; })->IconName;
}

}  // namespace CurrencyTool
}  // namespace Lurewick
