#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "state/fight/FightingTypes.h"

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

/// One of the fight's six systems. They read each other through the view model that owns them, and tell the scene and
/// the controls what happens through events, so that the simulation runs without either.
class FightSystem : public Object {
public:
    explicit FightSystem(FightingViewModel& vm) : _vm(vm) {}

protected:
    /// Replaces the timer by one that ticks at once and then at that interval.
    void RestartRepeating(Subscription& timer, float seconds, std::function<void()> tick);
    void RestartOnce(Subscription& timer, float seconds, std::function<void()> action);
    /// Flips the flag ten times a second.
    void RestartShake(Subscription& timer, bool& direction);
    /// Adds the damage to the total; true, and the total cleared, each time that reaches a quarter of the fish's HP.
    bool ReachesQuarter(int& total, int damage) const;

    FightingViewModel& _vm;
};

}  // namespace Lurewick::Fighting
