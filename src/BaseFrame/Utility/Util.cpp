/*
 * Draws random values and converts small ones for display. The weighted draws all end in IndexAt,
 * which walks the running total of the weights; they differ in whether the point is fractional or
 * whole. The stepped ranges share RandomMultiple, which draws how many units to take. Only the
 * pause functions change anything outside, namely the global time scale.
 */
#include "BaseFrame/Utility/Util.h"

#include <numeric>

#include "engine/async/Time.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace BaseFrame::Util {
namespace {

/// Not 0, so that whatever divides by the frame time still may.
constexpr float PausedTimeScale = 0.00001f;

template <class Weight>
int IndexAt(std::span<const Weight> weights, double point) {
    double total = 0;
    for (int i = 0; i < std::ssize(weights); ++i) {
        total += weights[i];
        // The strict comparison keeps a weight of 0 from being drawn: for weights 10, 0, 30 a
        // point of 10 passes both index 0 and 1 and gives 2.
        if (point < total) return i;
    }
    // Reached when no total exceeds the point, as with an empty list or weights that are all 0.
    return 0;
}

template <class Weight>
int DrawIndex(std::span<const Weight> weights) {
    return IndexAt(weights, Random::NextDouble() * std::accumulate(weights.begin(), weights.end(), 0.0));
}

int RandomMultiple(float min, float max, float unit) {
    return Random::Range(FloorToInt(min / unit), FloorToInt(max / unit));
}

}  // namespace

float RandomRange(float min, float max, float unit) {
    // From 0 to 10 in units of 5 the multiple is 0 or 1, so the result is 0 or 5.
    return static_cast<float>(RandomMultiple(min, max, unit)) * unit;
}

int RandomRange(int min, int max, int unit) {
    return unit * RandomMultiple(static_cast<float>(min), static_cast<float>(max), static_cast<float>(unit));
}

bool RandomBool(int unit) { return Random::Range(0, unit) % 2 == 0; }
bool RandomBoolValue(int value, int unit) { return Random::Range(0, unit) < value; }
// 12.5 accepts the draws 0 to 12, which is 13 in 100.
bool RandomPercentage(float percent) { return static_cast<float>(Random::Range(0, 100)) < percent; }
int RandomPercentageList(std::span<const float> percents) { return DrawIndex(percents); }
int RandomPerTenThousandSignList(std::span<const int> percents) { return DrawIndex(percents); }
int RandomPerTenThousandSignList(std::span<const float> percents) { return DrawIndex(percents); }

int ChoiceIndex(std::span<const int> rates) {
    // Weights 1 and 3 draw from 0 to 3: 0 gives index 0, the other three give index 1.
    return IndexAt(rates, Random::Range(0, TruncateToInt(std::accumulate(rates.begin(), rates.end(), 0.0))));
}

int FloatToInt(float value) { return FloorToInt(value); }
std::string PercentValueToString(float value) { return std::to_string(FloatToInt(value)); }

std::string CombineTextWithColorCode(std::string_view colorCode, std::string_view text) {
    return fmt::format("<color=#{}>{}</color>", colorCode, text);
}

DateTime UniversalToLocalDateTime(std::string_view utc) {
    const auto parsed = DateTime::TryParse(utc);
    // Written back and compared, so that a looser form that TryParse accepts, such as one without
    // milliseconds, is refused.
    const bool exact = parsed && parsed->ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'") == utc;
    return (exact ? *parsed : DateTime::MinValue()) + WallClock::ZoneOffset();
}

void PauseTime() { Time::SetScale(PausedTimeScale); }
// Sets 1, whatever the scale was before the pause.
void ResumeTime() { Time::SetScale(1); }

bool CheckHangul(std::string_view input) {
    constexpr char32_t FirstJamo = 0x3130, LastJamo = 0x318F;
    // Compared as whole code points, since each letter takes several bytes in UTF-8. A full
    // syllable such as 가 (0xAC00) lies outside the range and passes; a lone ㄱ (0x3131) does not.
    return std::ranges::none_of(ToUtf32(input), [](char32_t c) { return c >= FirstJamo && c <= LastJamo; });
}

bool ExistSpecialChar(std::string_view input) { return Contains(input, " "); }

}  // namespace BaseFrame::Util
