#pragma once

#include "state/fight/FightSystem.h"

namespace Lurewick::Fighting {

/// What holding and releasing the reel does to one fish, frame by frame: tension, distance and the timed attacks.
/// Each attack is published as a DamageMessage.
class ReelWork : public FightSystem {
public:
    using FightSystem::FightSystem;

    void Down() { _reelPressingDurationTime = 0; }
    void Up() { _reelReleasingDurationTime = 0; }
    /// One frame with the reel held, or not.
    void Press();
    void Release();

    void TakeToDamage(bool isStrike, bool isStrikeDamage, bool isHookingBonus);
    /// Seconds between two attacks with the reel held.
    float AttackInterval() const;

    /// The reel does not move a fish that is still warming up.
    bool SkipDistance = true;
    /// An attack has hurt the fish.
    Signal FishHit;
    /// An attack with the reel released, and the second blow that it deals when it reaches the fish.
    Subject<int> ReleasingAttackLaunched;

private:
    float SpeedBonus() const;

    float _reelPressingDurationTime = 0;
    float _reelReleasingDurationTime = 0;
};

}  // namespace Lurewick::Fighting
