#pragma once

#include "engine/core/Enum.h"

namespace Engine {

/// After Linear, each family of curves comes in the three forms In, Out and InOut.
NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// Exactly 0 at or below 0 and exactly 1 at or above 1; in between, Elastic and Back overshoot.
float Eased(Ease ease, float t);

}  // namespace Engine
