#pragma once

#include <string>
#include <string_view>

#include "BaseFrame/Namespace.h"

namespace Lurewick {

/// A term's text in the present language, with its named parameters filled in. Each function adds its category.
namespace LocalizeHelper {

std::string FromName(std::string_view term);
std::string FromUI(std::string_view term);
std::string FromDescription(std::string_view term);
std::string FromSystemMessage(std::string_view term);
std::string FromQuest(std::string_view term);
std::string FromDialogEvent(std::string_view term);
std::string FromGameTip(std::string_view term);
std::string FromBook(std::string_view term);
std::string FromAnglerDialogue(std::string_view term);
std::string FromEmbedded(std::string_view term);

/// As asset keys write it: "ct" for "zh-TW".
std::string GetLanguageCode();
/// On the first run, takes the device's language.
void Initialize();

}  // namespace LocalizeHelper

/// The values of the named parameters inside texts.
namespace LocalizeParameterHelper {

inline constexpr const char* ParamKeyPlayerName = "PLAYER_NAME";
inline constexpr const char* ParamKeyGoalFish = "GOAL_FISH";
inline constexpr const char* ParamKeyMissionTableValue = "MISSION_TABLE_VALUE";
inline constexpr const char* ParamKeyMissionValue1 = "MISSION_VALUE1";
inline constexpr const char* ParamKeyMissionValue2 = "MISSION_VALUE2";
inline constexpr const char* ParamKeyMissionValue3 = "MISSION_VALUE3";

/// Makes texts use these values, and refreshes those that are shown.
void Initialize();
void SetParam(const std::string& name, std::string value);
void SetParam(const std::string& name, int value);
/// Empty for a name that was never set.
std::string GetParameterValue(const std::string& name);

}  // namespace LocalizeParameterHelper
}  // namespace Lurewick
