#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

/// The light that a colour gives, as contrast is reckoned: 0 for black to 1 for white.
inline float Luminance(const Color& color) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

/// From 1 for two equal colours to 21 for black on white.
inline float Contrast(const Color& a, const Color& b) {
    const float first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

}  // namespace Engine
