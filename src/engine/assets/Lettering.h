#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Engine {

/// One line of bold words in a drawing, in the drawing's units (y is down).
struct Lettering {
    std::string Words;
    std::string Language;
    /// On the baseline.
    Vector2 Origin{};
    float Size = 16;
    /// How much of the line lies left of the origin, from 0 to 1.
    float Anchor = 0;
    /// A wider line is set smaller; 0 for no limit.
    float MaxWidth = 0;

    /// The letters' shapes as SVG path data.
    std::string ToPath() const;
};

}  // namespace Engine
