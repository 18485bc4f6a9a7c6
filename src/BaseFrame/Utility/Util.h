#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseFrame/Namespace.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

/// Random draws in the forms that the designers use, and other small helpers.
namespace BaseFrame::Util {

/// From [min, max).
inline int RandomRange(int min, int max) { return Random::Range(min, max); }
/// From [min, max].
inline float RandomRange(float min, float max) { return Random::Range(min, max); }
/// A multiple of `unit`, below the last one that `max` reaches.
float RandomRange(float min, float max, float unit);
int RandomRange(int min, int max, int unit);
/// A fair coin for an even `unit`.
bool RandomBool(int unit = 1000);
/// A chance of `value` out of `unit`.
bool RandomBoolValue(int value, int unit);
/// Draws a whole percentage, so a fraction counts as the next whole one.
bool RandomPercentage(float percent);
/// An index, drawn by relative weights; 0 when all are 0.
int RandomPercentageList(std::span<const float> percents);
int RandomPerTenThousandSignList(std::span<const int> percents);
int RandomPerTenThousandSignList(std::span<const float> percents);
/// An index, drawn by whole weights; 0 when all are 0.
int ChoiceIndex(std::span<const int> rates);

template <class List>
auto Choice(const List& values) {
    return Random::Pick(values);
}

/// The value and its index.
template <class T>
std::pair<T, int> Choice(std::span<const int> rates, const std::vector<T>& values) {
    const int index = ChoiceIndex(rates);
    return {values.at(index), index};
}

/// Rounds down.
int FloatToInt(float value);
std::string PercentValueToString(float value);
/// `colorCode` has no "#".
std::string CombineTextWithColorCode(std::string_view colorCode, std::string_view text);
/// Reads "yyyy-MM-ddTHH:mm:ss.fffZ"; any other text counts as the earliest date.
DateTime UniversalToLocalDateTime(std::string_view utc);

/// Game time all but stops; frames and unscaled timers go on.
void PauseTime();
void ResumeTime();

/// False when the text holds a lone Hangul consonant or vowel.
bool CheckHangul(std::string_view input);
/// Only the space counts.
bool ExistSpecialChar(std::string_view input);

}  // namespace BaseFrame::Util
