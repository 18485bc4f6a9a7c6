#pragma once

#include "state/fight/FightSystem.h"

namespace Lurewick::Fighting {

/// The tension of the line, from 0 to 1000: it rises while the reel is held and falls while it is not. Staying at
/// either end loses the fish.
class TensionSystem : public FightSystem {
public:
    using FightSystem::FightSystem;

    /// Half tension, locked.
    void Reinit();
    void Start();
    void Stop();
    /// One frame of reeling, or of releasing.
    void TensionUp();
    void TensionDown();
    void SetTensionValue(float value);
    void AddTensionValue(float value) { SetTensionValue(_value + value); }
    /// From now on the exhausted fish only makes the tension swing.
    void SetExhaustedEvent() { RestartShake(_exhaustedTimer, _exhaustedEventShakeFactor); }
    void StopCheckTensionMeter() { _meterCheck.Dispose(); }
    /// The plain rise a second.
    float CalculateTensionDelta() const;

    ReactiveProperty<float> Normalized;
    ReactiveProperty<bool> Warning;
    bool Locked = false;
    int HighTensionTouchCount = 0;
    bool LockHighTensionTouchCount = false;
    /// The tutorial's say on a new value, before it is clamped.
    std::function<float(float value)> HookingTension;

private:
    void FollowStrikeGauge();
    float RiseWithStrikeGauge();
    float RiseRate();
    void CheckTensionMeter();
    void CountHighTensionTouch();
    void Hold(int limitMilliseconds, FightingFailureType failure);

    float _value = 0;
    float _randomCorrectionValue = 0;
    bool _exhaustedEventShakeFactor = false;
    int _holdMilliseconds = 0;
    Subscription _meterCheck;
    Subscription _exhaustedTimer;
    Subscription _correctionTimer;
};

}  // namespace Lurewick::Fighting
