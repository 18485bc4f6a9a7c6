/*
 * Maps progress between 0 and 1 onto an easing curve. Each family is written once, in its In form,
 * and Eased derives Out and InOut by mirroring it. The ends are settled beforehand, because a
 * curve such as Expo gives 2^-10 rather than 0 at the start.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

namespace Engine {
namespace {

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Form { In, Out, InOut };
constexpr int FormCount = 3;

/// A ball dropped at 0 that comes to rest at 1, in four arcs.
float Bounces(float t) {
    constexpr float Span = 2.75f;
    const auto arc = [t](float peak, float height) { return (t * Span - peak) * (t * Span - peak) + height; };
    // Neighbouring arcs meet at 1: where t * Span is 2, both 0.5² + 0.75 and 0.25² + 0.9375 give
    // 1.
    if (t < 1 / Span) return arc(0, 0);
    if (t < 2 / Span) return arc(1.5f, 0.75f);
    if (t < 2.5f / Span) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float EaseIn(Family family, float t) {
    constexpr float Overshoot = 1.70158f;  // ten per cent
    constexpr float SpringPeriod = 0.3f;
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * Pi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / SpringPeriod);
        case Family::Back: return t * t * ((Overshoot + 1) * t - Overshoot);
        case Family::Bounce: return 1 - Bounces(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Relies on the order of the enum: OutQuad lies 4 places after InSine, so 4 / 3 picks family
    // 1, Quad, and 4 % 3 picks form 1, Out.
    const int curve = ToInt(ease) - ToInt(Ease::InSine);
    const auto family = static_cast<Family>(curve / FormCount);
    switch (static_cast<Form>(curve % FormCount)) {
        case Form::In: return EaseIn(family, t);
        case Form::Out: return 1 - EaseIn(family, 1 - t);
        // For Quad at 0.75 this is 1 - 0.5² / 2 = 0.875.
        case Form::InOut: return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
    }
    return t;
}

}  // namespace Engine
