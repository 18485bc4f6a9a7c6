/*
 * Declares the unit choices and the static conversions from metres and kilograms to numbers and
 * labels for the player. The two converters take the unit as an argument, while the other
 * conversions and the texts depend on the current choice in Settings.
 */
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace Lurewick {

// The enumerator names double as the displayed labels, in lower case, so renaming Lbs changes the
// text on screen.
NAMED_ENUM(WeightUnit, Kg, Lbs);
NAMED_ENUM(LengthUnit, Cm, Ft, M, Yd);

/// Turns metres and kilograms into the units and texts that the player sees. Values are rounded to two decimals.
class FishUnitTool {
public:
    struct Units {
        // The field hides the enum of the same name inside this struct, hence the qualified type.
        Lurewick::WeightUnit WeightUnit = Lurewick::WeightUnit::Kg;
        LengthUnit FishLengthUnit = LengthUnit::Cm;
        LengthUnit DistanceUnit = LengthUnit::M;
    };
    static Units& Settings();

    // "kg", "cm", "m".
    static std::string ToWeightUnit();
    static std::string ToFishLengthUnit();
    static std::string ToDistanceUnit();

    static float WeightUnitConverter(float kg, WeightUnit unit);
    static float LengthUnitConverter(float meter, LengthUnit unit);
    static float ToWeight(float kg);
    static float ToFishLength(float meter);
    static float ToDistance(float meter);

    static std::string ToWeightString(float kg, bool includeUnit = true);
    static std::string ToWeightString(float kg, Engine::Color unitColor);
    static std::string ToFishLengthString(float meter, bool includeUnit = true);
    static std::string ToFishLengthString(float meter, Engine::Color unitColor);
    static std::string ToDistanceString(float meter, bool includeUnit = true);
    static std::string ToDistanceString(float meter, Engine::Color unitColor);
};

}  // namespace Lurewick
