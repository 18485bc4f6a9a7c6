#pragma once

#include "state/fight/FightSystem.h"

namespace Lurewick::MasterData {
struct EventGroup;
}

namespace Lurewick::Fighting {

/// Makes the fish fight back: a score grows with time and attacks, and at the tables' thresholds an event may start.
class FishEventSystem : public FightSystem {
public:
    using FightSystem::FightSystem;

    void Reinit();
    void StartFishEventScoreFromTime();
    void AddScoreFromDamage(int damage);
    void AddScore(int newValue);
    void ResetEventScore() { _fishEventScore = 0; }

    /// Ends the running event's effect.
    void ResetEventValue();
    /// That, with its timers and its after-effect.
    void StopFishEvent();
    void DisposeActiveFishEvent();
    void DisposeAll();
    bool IsFishEvent() const { return _isFishEvent; }

    bool IsActive = false;
    /// The tutorial keeps events off with this, across the fish that it hooks.
    bool Suppressed = false;
    bool IsReelPress = false;
    /// When an event makes the fish leap.
    Signal JumpRequested;

    // What the running event does; neutral between events.
    float FishStrength = 1;
    float TensionUp = 0;
    float TensionDown = 0;
    float DistanceUp = 0;
    bool TensionTieUp = false;
    bool IsTensionTieUpShake = false;
    /// For a second after a tie-up that ended with the reel held.
    bool IsTensionTieUpEndBuff = false;

private:
    bool CanScore() const;
    bool ScoreResets() const;
    const MasterData::EventGroup* DrawEvent() const;
    bool CheckFishEvent();
    void Apply(const MasterData::EventGroup& event, float value);

    int _fishEventScore = 0;
    int _fishDamageForEventScore = 0;
    int _fishEventCorrectionValue = 0;
    bool _isFishEvent = false;
    Subscription _scoreTimer;
    Subscription _durationTimer;
    Subscription _shakeTimer;
    Subscription _endBuffTimer;
};

}  // namespace Lurewick::Fighting
