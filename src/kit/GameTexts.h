#pragma once

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "MasterData/Enums.h"

// The wording and number formats that all screens share.
namespace Lurewick {

/// Gear and supporter options as texts.
namespace StatusUtil {

/// An option's name and its value.
using OptionText = std::pair<std::string, std::string>;

std::string ToSkillValueString(float skillValue);
std::string GetStringByStatusType(float value, MasterData::OptionType type);
/// The name ends in a line break.
OptionText GetOptionStatus(int optionIndex);
/// One pair for each different index, in the order of first mention; repeats add up.
std::vector<OptionText> GetOptionStatusTuple(std::span<const int> optionIndexes);
/// The type of each pair of GetOptionStatusTuple.
std::vector<MasterData::OptionType> GetOptionStatusTypes(std::span<const int> optionIndexes);
/// The icon of one of the five stats that training raises, and the training icon for any other option.
std::string GetStatIconName(MasterData::OptionType type);
/// One pair for each type that detailed views list, also those at 0.
std::vector<OptionText> GetOptionStatusTupleAllOptions(std::span<const int> optionIndexes);
/// The sum of every type but None; types that detailed views leave out stay 0.
std::map<MasterData::OptionType, float> GetUserDetailOptions(std::span<const int> optionIndexes);

}  // namespace StatusUtil

namespace GameModeTool {

std::string ToFishTypeString(MasterData::FishType type);
/// These two are empty for a requirement that has no wording.
std::string ToConditionString(MasterData::GoldBadgeRequire require);
std::string ToChallengeString(MasterData::GoldBadgeRequire require);

}  // namespace GameModeTool

namespace CurrencyTool {

std::string ToString(int amount);
/// The price, in the warning colour when the owned amount is below it.
std::string ToColorString(int value, int comparedValue);
/// None when there is no such row.
MasterData::CurrencyType GetCurrencyTypeByIndex(int index);
std::string GetIconName(MasterData::CurrencyType type);

}  // namespace CurrencyTool
}  // namespace Lurewick
