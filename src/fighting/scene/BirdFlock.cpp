/*
 * Reads what each bird is doing from its animator's current state and keeps no record of its own.
 */
#include "fighting/scene/BirdFlock.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentType.h"

namespace Lurewick::Fighting {
namespace {

constexpr auto Perched = "Perched", Landing = "Land", FlyingOff = "FlyOff";

}  // namespace

DESCRIBE(BirdFlock, Component) { BIND(birds); }

void BirdFlock::ScareAll() {
    for (const auto& bird : birds) {
        const std::string state = bird->CurrentState();
        // Birds already leaving are passed over, so a second scare does not restart their flight.
        if (state == Perched || state == Landing) bird->Play(FlyingOff);
    }
}

int BirdFlock::LandedCount() const {
    return int(std::ranges::count_if(birds, [](const Ref<Animator>& bird) { return bird->CurrentState() == Perched; }));
}

}  // namespace Lurewick::Fighting
