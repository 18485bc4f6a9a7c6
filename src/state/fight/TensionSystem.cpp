/*
 * Moves the line tension while the reel is held or released, and fails the fight when it stays at
 * either end too long. Reinit centres and locks the tension, and Start unlocks it and begins the
 * frame check. During a strike the tension system also drives the strike gauge: it opens the
 * damage window on contact and then lifts both together. The frame check is separate from the
 * movement and only reads the resulting value.
 */
#include "state/fight/TensionSystem.h"

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "engine/core/Random.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::OptionType;
using namespace MasterData::Constants;
using namespace MasterData::Defines;

constexpr float LowWarning = 0.1f;
constexpr float HighWarning = 0.9f;
constexpr float CorrectionDelaySeconds = 5;
// Units of tension a second, as are the other rates here.
constexpr float ExhaustedFallRate = -200;
constexpr float TieUpEndBoost = 4;
constexpr int TouchesPerRestore = 100;
constexpr int RestorePercent = 20;

float ShakeRate(bool upward) { return TENSION_TIEUP_BASE_VALUE * (upward ? TESION_SHAKE_VALUE : -TESION_SHAKE_VALUE); }

}  // namespace

void TensionSystem::Reinit() {
    SetTensionValue(TENSION_MAX_VALUE / 2);
    Warning.SetAndNotify(false);
    HighTensionTouchCount = 0;
    Locked = true;
    LockHighTensionTouchCount = false;
}

void TensionSystem::Start() {
    Locked = false;
    // A second Start keeps the running check and the time already held at an end.
    if (!_meterCheck.IsActive()) {
        _holdMilliseconds = 0;
        _meterCheck = Timer::EachFrame(this, [this] { CheckTensionMeter(); });
    }
    // Until this fires, the previous correction stays in use; then a new one is drawn from 0.9
    // upwards.
    RestartOnce(_correctionTimer, CorrectionDelaySeconds,
                [this] { _randomCorrectionValue = Random::Range(9, 12) * 0.1f; });
}

void TensionSystem::Stop() {
    _exhaustedTimer.Dispose();
    Warning.Set(false);
    StopCheckTensionMeter();
    _correctionTimer.Dispose();
}

void TensionSystem::SetTensionValue(float value) {
    // Clamped after the hook, so a scripted value cannot leave the range either.
    _value = Clamp(HookingTension ? HookingTension(value) : value, 0, TENSION_MAX_VALUE);
    Normalized.Set(_value / TENSION_MAX_VALUE);
}

float TensionSystem::CalculateTensionDelta() const {
    const BiteFishInfo& fish = _vm.BittenFish();
    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    const float t = Normalized.Value();
    // Above 0.3 the rise slows: the factor is 0.825 at half tension and 0.65 at full.
    const float easing = t > 0.3f ? 1 - 0.35f * t : 1;
    // Strength 21 against a fish of 10 gives 0.8. However strong the angler is, 0.7 remains; a
    // stronger fish can push the factor above 1.
    const float muscle =
        std::max(0.7f, 1 - 0.01f * (_vm.GetTotalAbility(OptionType::StrengthIncrease) + 9 - fish.Fish->Strength));
    // A whole quotient on purpose: a fish below the angler's level adds nothing to the rod's own rise.
    const int levelRatio = (fish.FishLevel + 50) / (_vm.PlayerAccount->Level + 50);
    const float strengthRatio = (_vm.FishEvent.FishStrength + fish.Strength + 50) / (_vm.PlayerStrength + 50);
    const float pull = _randomCorrectionValue * 50 * strengthRatio * levelRatio + _vm.Rod->TensionUpBaseValue;
    return (1 - skills.SkillValueOnlyBuffTensionUpValueDecrease) * muscle *
           (1 + skills.SkillValueOnlyTension - _vm.Option(OptionType::TensionUpValueDecrease)) * easing *
           (1 + _vm.FishEvent.TensionUp) * pull;
}

void TensionSystem::TensionUp() {
    if (Locked) return;
    if (_vm.Fish.IsExhausted()) return AddTensionValue(ShakeRate(_exhaustedEventShakeFactor) * Time::Delta());
    // Comes before the rise, because RiseRate asks whether the window is open in this very frame.
    if (_vm.Strike.Active.Value()) FollowStrikeGauge();
    AddTensionValue(RiseRate() * Time::Delta());
}

/// The damage window opens when the tension reaches the strike gauge from below.
void TensionSystem::FollowStrikeGauge() {
    StrikeSystem& strike = _vm.Strike;
    const float gauge = strike.GaugeNormalized.Value();
    // Once the tension has been seen below the gauge, this holds until the strike is reset.
    // Without it, a strike that began above the gauge would open its window at once.
    if (!strike.IsStrikeCheckable) strike.IsStrikeCheckable = Normalized.Value() < gauge;
    if (!strike.IsStrikeCheckable) return;
    strike.SetStrikeDamage(gauge <= Normalized.Value());
    // Puts the tension exactly on the gauge, removing any overshoot from the frame that made
    // contact.
    if (strike.IsStrikeDamage.Value()) SetTensionValue(strike.GetStrikeGaugeValue());
}

float TensionSystem::RiseWithStrikeGauge() {
    const float draw = Random::Range(84, 90) * 0.5f;
    // At the top point line both the gauge and the tension stand still.
    if (_vm.Strike.IsMaxStrikeGaugeValue()) return 0;
    const float rate = draw + _vm.Rod->Grade;
    _vm.Strike.AddStrikeGaugeValue(rate * Time::Delta());
    // The caller raises the tension by the same rate. If the two differed, the tension could fall
    // behind the gauge and shut the window.
    return rate;
}

float TensionSystem::RiseRate() {
    const FishEventSystem& event = _vm.FishEvent;
    // The order decides which rule wins: this skill over the strike window, the window over a
    // tie-up event, and that over the normal rise.
    if (_vm.ActiveSkillData.SkillLuxuryPersonality.Value()) return ShakeRate(_vm.ActiveSkillData.IsTensionShake);
    if (_vm.Strike.Active.Value() && _vm.Strike.IsStrikeDamage.Value()) return RiseWithStrikeGauge();
    if (event.TensionTieUp) return ShakeRate(event.IsTensionTieUpShake);
    return CalculateTensionDelta() * (event.IsTensionTieUpEndBuff ? TieUpEndBoost : 1);
}

void TensionSystem::TensionDown() {
    if (Locked) return;
    if (_vm.Fish.IsExhausted()) return AddTensionValue(ExhaustedFallRate * Time::Delta());
    const float t = Normalized.Value();
    const float skill =
        std::min(1.3f, 1 + 0.01f * (_vm.GetTotalAbility(OptionType::DexterityIncrease) - _vm.BittenFish().FishLevel));
    // The fall reuses the rise and steepens with the tension: the last two terms give 1 at the
    // bottom, about 2.7 at half and 20 at full. As t stays at or below 1, the divisor never drops
    // under 0.1.
    const float rate = -skill * CalculateTensionDelta() * _vm.Rod->TensionDownRateValue *
                       (1 + _vm.FishEvent.TensionDown + _vm.Option(OptionType::TensionDownValueIncrease)) * (t + 1) /
                       (1 - 0.9f * t);
    AddTensionValue(rate * Time::Delta());
}

void TensionSystem::CheckTensionMeter() {
    const float t = Normalized.Value();
    Warning.Set(t <= LowWarning || t >= HighWarning);
    if (t <= 0) {
        Hold(TENSION_FAILURE_MIN_MILLISECOND, FightingFailureType::LowTension);
    } else if (t >= 1) {
        CountHighTensionTouch();
        Hold(TENSION_FAILURE_MAX_MILLISECOND, FightingFailureType::HighTension);
    } else if (t > LowWarning && t < HighWarning) {
        // Only the middle band forgives: a short dip inside a warning band keeps the time.
        LockHighTensionTouchCount = false;
        _holdMilliseconds = 0;
    }
}

void TensionSystem::CountHighTensionTouch() {
    // One stay at full tension counts once, however many frames it lasts; the middle band must be
    // reached before the next one counts.
    if (std::exchange(LockHighTensionTouchCount, true)) return;
    // The 100th touch, and each hundredth after it, gives a fish of 1000 HP back 200.
    if (++HighTensionTouchCount % TouchesPerRestore == 0) _vm.Fish.RestoreHpPercentForMax(RestorePercent);
}

void TensionSystem::Hold(int limitMilliseconds, FightingFailureType failure) {
    // Each frame is cut to whole milliseconds, so 0.0167 seconds counts as 16. Both ends of the
    // meter share this count.
    _holdMilliseconds += TruncateToInt(Time::Delta() * 1000);
    if (_holdMilliseconds <= limitMilliseconds) return;
    // Starting over keeps the failure from being set again on the next frame.
    _holdMilliseconds = 0;
    _vm.Failure.Set(failure);
}

}  // namespace Lurewick::Fighting
