/*
 * Timer and damage helpers for the fight's systems; a restart disposes the old timer before
 * storing the new one.
 */
#include "state/fight/FightSystem.h"

#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {

void FightSystem::RestartRepeating(Subscription& timer, float seconds, std::function<void()> tick) {
    timer.Dispose();
    timer = Timer::Every(seconds, seconds, this, tick);
    // The first tick may end the timer again.
    tick();
}

void FightSystem::RestartOnce(Subscription& timer, float seconds, std::function<void()> action) {
    timer.Dispose();
    timer = Timer::After(seconds, this, std::move(action));
}

// The flag is captured by reference, so it must outlive the timer.
void FightSystem::RestartShake(Subscription& timer, bool& direction) {
    constexpr float ShakeSeconds = 0.1f;
    RestartRepeating(timer, ShakeSeconds, [&direction] { direction = !direction; });
}

// Any surplus is dropped: with 1000 HP, hits of 200 and 100 return true once and leave 0, not 50.
bool FightSystem::ReachesQuarter(int& total, int damage) const {
    total += damage;
    if (total < _vm.Fish.HpMax * 0.25f) return false;
    total = 0;
    return true;
}

}  // namespace Lurewick::Fighting
