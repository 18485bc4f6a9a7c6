/*
 * Converts between values and the strings shown to players, in functions that share no state.
 * Unusable input is treated case by case: a malformed colour code throws, while a missing date
 * gives the caller's default text.
 */
#include "BaseFrame/Utility/TextExtension.h"

#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/Text.h"

namespace BaseFrame {

std::string ToRGBHex(Color color) {
    // Clamped first, so that the result fits two hex digits: 0.5 gives 127, written 7F, and
    // anything above 1 gives FF.
    const auto toByte = [](float channel) { return TruncateToInt(Clamp01(channel) * 255); };
    return Format("#{0:X2}{1:X2}{2:X2}", toByte(color.r), toByte(color.g), toByte(color.b));
}

Color HexadecimalToColor(std::string_view code) {
    const std::string_view digits = TrimView(code, "#");
    const auto channel = [&](std::size_t index) {
        unsigned value = 0;
        // substr throws std::out_of_range for a start beyond the end. Held at the end, a code that
        // is too short gives an empty pair and gets the error below.
        const std::string_view pair = digits.substr(std::min(2 * index, digits.size()), 2);
        // from_chars stops at the first character that is no hex digit, so "1G" reads as 1; the
        // end pointer shows that only one of the two was used.
        if (pair.size() < 2 || std::from_chars(pair.data(), pair.data() + 2, value, 16).ptr != pair.data() + 2)
            throw std::invalid_argument(Format("\"{0}\" is not a colour code", code));
        return static_cast<float>(value) / 255;
    };
    return {channel(0), channel(1), channel(2), digits.size() == 8 ? channel(3) : 1};
}

std::string AddTag(std::string_view target, std::string_view tagName, std::string_view value) {
    return Format("<{0}={1}>{2}</{0}>", tagName, value, target);
}

std::string KeepTagsAsText(std::string_view playerText) {
    constexpr std::string_view ZeroWidthSpace = "\u200B";
    std::string kept = "<player>";
    for (const char c : playerText) {
        kept += c;
        if (c == '<') kept += ZeroWidthSpace;
    }
    return kept + "</player>";
}

std::string CamelToSnakeCase(std::string_view input) {
    std::string result;
    for (const char c : input) {
        // Each capital gets its own underscore, so "UIRoot" gives "u_i_root"; the leading one is
        // dropped at the end.
        if (c >= 'A' && c <= 'Z') result += '_';
        result += c;
    }
    return ToLower(std::string_view(result).substr(result.starts_with('_') ? 1 : 0));
}

std::string LowerToUpperCase(std::string_view input) {
    auto words = Split(input, ' ');
    for (std::string& word : words) {
        if (word != ToUpper(word)) word = ToUpper(word.substr(0, 1)) + ToLower(word.substr(1));
    }
    return Join(words, " ");
}

std::string DateTimeToString(std::optional<DateTime> dateTime, std::string_view defaultString) {
    if (!dateTime) return std::string(defaultString);
    return Format("{0}/{1}/{2}", dateTime->Year(), dateTime->Month(), dateTime->Day());
}

std::string IntToTimeSpan(int time, char seperateChar) {
    const auto span = TimeSpan::FromMinutes(time);
    // Hours() is only the part below a day: 1500 minutes are 25 hours and give "01:00".
    return Format("{0:00}{1}{2:00}", span.Hours(), seperateChar, span.Minutes());
}

std::string FloatToTimeSpan(float time, char seperateChar) { return IntToTimeSpan(TruncateToInt(time), seperateChar); }

}  // namespace BaseFrame
