/*
 * Converts kilograms and metres into the units chosen in the shared settings, and builds display
 * text from them. The string methods go through ToWeight, ToFishLength or ToDistance, which read
 * the unit from Settings on every call, so a changed unit shows from the next call on. The label
 * is read from the same settings, which keeps number and unit in step. Fish lengths and distances
 * share one converter but have separate unit choices.
 */
#include "kit/FishUnitTool.h"

#include "engine/core/Format.h"
#include "engine/core/PerRun.h"
#include "engine/core/Text.h"

namespace Lurewick {

using namespace Engine;

namespace {

constexpr const char* TwoDecimals = "0.##";
constexpr const char* OneDecimal = "0.#";

/// Halves go to the even neighbour.
float Scaled(float value, float factor) {
    // Multiplying by 100 before rounding and dividing after it keeps two decimals: 1.234 kg in
    // pounds is about 2.7205, then 272.05, 272 and 2.72.
    return static_cast<float>(std::nearbyint(static_cast<double>(value * factor) * 100) / 100);
}

std::string InColor(const std::string& unit, Color color) {
    // Channels are clamped first, so that each fits the two hex digits of the tag; 1 becomes 255
    // and FF, and 1.5 gives the same.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("<Color=#{0:X2}{1:X2}{2:X2}{3:X2}>{4}</Color>", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a), unit);
}

}  // namespace

FishUnitTool::Units& FishUnitTool::Settings() { return PerRun<Units>(); }

std::string FishUnitTool::ToWeightUnit() { return ToLower(EnumName(Settings().WeightUnit)); }

std::string FishUnitTool::ToFishLengthUnit() { return ToLower(EnumName(Settings().FishLengthUnit)); }

std::string FishUnitTool::ToDistanceUnit() { return ToLower(EnumName(Settings().DistanceUnit)); }

float FishUnitTool::WeightUnitConverter(float kg, WeightUnit unit) {
    switch (unit) {
        case WeightUnit::Kg: return Scaled(kg, 1);
        case WeightUnit::Lbs: return Scaled(kg, 2.204623f);
    }
    // Reached only by a value that is no named unit, such as an integer cast to the enum.
    throw std::out_of_range("unit");
}

float FishUnitTool::LengthUnitConverter(float meter, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Cm: return Scaled(meter, 100);
        case LengthUnit::Ft: return Scaled(meter, 3.28084f);
        case LengthUnit::M: return Scaled(meter, 1);
        case LengthUnit::Yd: return Scaled(meter, 1.093613f);
    }
    throw std::out_of_range("unit");
}

float FishUnitTool::ToWeight(float kg) { return WeightUnitConverter(kg, Settings().WeightUnit); }

float FishUnitTool::ToFishLength(float meter) { return LengthUnitConverter(meter, Settings().FishLengthUnit); }

float FishUnitTool::ToDistance(float meter) { return LengthUnitConverter(meter, Settings().DistanceUnit); }

std::string FishUnitTool::ToWeightString(float kg, bool includeUnit) {
    return FormatValue(ToWeight(kg), TwoDecimals) + (includeUnit ? ToWeightUnit() : "");
}

std::string FishUnitTool::ToWeightString(float kg, Color unitColor) {
    // Passing false selects the bool overload, which leaves the unit out, so that only the
    // coloured one follows the number.
    return ToWeightString(kg, false) + InColor(ToWeightUnit(), unitColor);
}

std::string FishUnitTool::ToFishLengthString(float meter, bool includeUnit) {
    return FormatValue(ToFishLength(meter), TwoDecimals) + (includeUnit ? ToFishLengthUnit() : "");
}

std::string FishUnitTool::ToFishLengthString(float meter, Color unitColor) {
    return ToFishLengthString(meter, false) + InColor(ToFishLengthUnit(), unitColor);
}

std::string FishUnitTool::ToDistanceString(float meter, bool includeUnit) {
    return FormatValue(ToDistance(meter), OneDecimal) + (includeUnit ? ToDistanceUnit() : "");
}

std::string FishUnitTool::ToDistanceString(float meter, Color unitColor) {
    return ToDistanceString(meter, false) + InColor(ToDistanceUnit(), unitColor);
}

}  // namespace Lurewick
