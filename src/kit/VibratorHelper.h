#pragma once

#include "MasterData/Enums.h"

namespace Lurewick {

/// The game's vibration patterns. Each first cancels what is running; the ticking ones go on until Cancel.
class VibratorHelper {
public:
    static void Initialize(bool active);
    static void SetActive(bool active);
    static void Cancel();

    static void Casting() { Pulse(30); }
    static void CastingResultNice() { Pulse(30); }
    static void CastingResultPerfect() { Pulse(30); }
    static void HookingReady() { Pulse(100); }
    static void HookingFail() { Pulse(500); }
    static void Hit() { Tick(500, 100); }
    static void ReelPress(MasterData::FishType rodType);
    static void Strike() { Tick(100, 30); }
    static void LandingDrag() { Tick(100, 30); }
    static void TensionUp(float rate);
    static void Damage(bool isAdditive) { Pulse(isAdditive ? 300 : 100); }
    static void PowerSkill() { Pulse(500); }
    static void Yanking() { Pulse(250); }
    static void FailureFighting() { Pulse(500); }
    static void FailureHighTension() { Pulse(500); }
    static void FailureLowTension() { Pulse(250); }
    static void LandingFishJump() { Pulse(1000); }
    static void LandingFishTouch() { Pulse(100); }

private:
    static void Pulse(int milliseconds);
    static void Tick(int pauseMilliseconds, int tickMilliseconds);
};

}  // namespace Lurewick
