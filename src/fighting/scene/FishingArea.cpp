/*
 * Holds a position inside the trapezoid of water. UpdateArea has to run first, and again when near
 * or far change, because Clamp uses the ratio it stores.
 */
#include "fighting/scene/FishingArea.h"

#include "engine/scene/ComponentType.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {

DESCRIBE(FishingArea, Component) { BIND(near, far, lureArrivePosition, MagnifyingClassCamera); }

void FishingArea::UpdateArea() {
    _moveRatio = Distance() > 0 ? (far.x - near.x) / Distance() : 0;
    if (auto* fightingVm = TryResolve<FightingViewModel>()) {
        fightingVm->Fish.SetAreaBounds(LureArriveWorldPosition(), Distance(), NearWorldPosition());
    }
}

std::pair<Vector3, bool> FishingArea::Clamp(Vector3 position) const {
    const Vector3 local = position - NearWorldPosition();
    const float depth = Engine::Clamp(local.z, 0, far.z - near.z);
    const float halfWidth = near.x + depth * _moveRatio;
    const float x = Engine::Clamp(local.x, -halfWidth, halfWidth);
    // Height passes through unchanged, and the flag stays false when just the depth was clamped.
    return {Vector3(x, local.y, depth) + NearWorldPosition(), x != local.x};
}

}  // namespace Lurewick::Fighting
