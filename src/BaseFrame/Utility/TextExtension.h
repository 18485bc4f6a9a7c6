#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BaseFrame/Namespace.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

// Colour codes, rich-text tags, letter case and short dates.
namespace BaseFrame {

/// "#RRGGBB", each channel cut towards zero.
std::string ToRGBHex(Color color);
/// Reads RRGGBB or RRGGBBAA; a "#" at either end is ignored. Throws std::invalid_argument.
Color HexadecimalToColor(std::string_view code);
/// AddTag("9", "color", "#ff0000") is "<color=#ff0000>9</color>".
std::string AddTag(std::string_view target, std::string_view tagName, std::string_view value);
/// What a player wrote, to be put into a rich text: each "<" is followed by an invisible space, so that it opens
/// no tag, and the whole is marked as the player's (<player>), so that it may be in any script.
std::string KeepTagsAsText(std::string_view playerText);

/// "FishCollection" gives "fish_collection".
std::string CamelToSnakeCase(std::string_view input);
/// Title case; a word in capitals is left alone.
std::string LowerToUpperCase(std::string_view input);

/// "2024/3/7".
std::string DateTimeToString(std::optional<DateTime> dateTime, std::string_view defaultString = {});
/// Minutes as hours and minutes, without whole days: 75 gives "01:15".
std::string IntToTimeSpan(int time, char seperateChar);
std::string FloatToTimeSpan(float time, char seperateChar);

}  // namespace BaseFrame
