#pragma once

#include <utility>

#include "BaseFrame/Namespace.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"

namespace Lurewick::Fighting {

/// The water in front of the boat in which the hooked fish moves: a trapezoid that widens with the distance.
class FishingArea : public Component {
    COMPONENT(FishingArea);

public:
    struct Settings {
        /// Of the lure's flight.
        float Gravity = 9.8f;
        FIELDS(Gravity);
    };

    /// Offsets from the area's position; x is the half width at that edge.
    Vector3 near{0}, far{0};
    Vector3 lureArrivePosition{0};
    Ref<Camera> MagnifyingClassCamera;

    float Distance() const { return glm::distance(near, far); }
    Vector3 NearWorldPosition() const { return GetTransform()->Position() + Vector3(0, near.y, near.z); }
    Vector3 LureArriveWorldPosition() const { return GetTransform()->Position() + lureArrivePosition; }

    /// Recomputes the shape and hands it to the fight.
    void UpdateArea();
    /// The nearest position inside, and whether it had to be moved sideways.
    std::pair<Vector3, bool> Clamp(Vector3 position) const;

private:
    float _moveRatio = 0;
};

}  // namespace Lurewick::Fighting
