/*
 * Runs the strike from its score to its end. Time and damage raise the score until it reaches the
 * rod's limit; the strike then confuses the fish and starts a timer that closes it again.
 * Meanwhile the tension system opens and shuts the damage window through SetStrikeDamage and
 * pushes the strike gauge upwards. Reinit must run after the rod is set, or the limit keeps its
 * earlier value.
 */
#include "state/fight/StrikeSystem.h"

#include "MasterData/Constants.h"
#include "MasterData/GearTables.h"
#include "engine/core/Random.h"
#include "kit/AudioHelper.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::Defines::TENSION_MAX_VALUE;

// Below the first point line, so each fish begins at index 0.
constexpr float StartGauge = 600;
// Must stay in ascending order for the upper_bound search, and in step with the rewards below.
constexpr std::array PointLines{700.0f, 800.0f, 900.0f};
// Gauge amounts, not points: at 20 a point they are worth 2, 3 and 4.
constexpr std::array SkillForPointLine{40, 60, 80};
constexpr float TimeScoreSeconds = 3;
constexpr int QuarterScore = 3;
constexpr int AttackScore = 2;

void StopWindowSounds() {
    AudioHelper::Stop(Fx::fx_ui_striking_push);
    AudioHelper::Stop(Fx::fx_ui_count);
}

}  // namespace

void StrikeSystem::Reinit() {
    // The tension gauge also calls this when it is hidden, which may be before any rod is set.
    if (_vm.Rod) _maxStrikeScore = _vm.Rod->MaxStrikeGauge - _vm.Option(MasterData::OptionType::MaxStirkeGaugeDecrease);
    ResetStrikeValue();
    _fishDamageForStrikeScore = 0;
    _strikeScore = 0;
    StrikePointLineIndex.Set(0);
    isFirstStrikeForMe = false;
    isFirstStrikeForRival = false;
    ViewBiteFishInfo.Set(false);
    SetStrikeGaugeValue(StartGauge);
}

void StrikeSystem::StartStrikeScoreFromTime() {
    RestartRepeating(_scoreTimer, TimeScoreSeconds, [this] { AddScore(1); });
}

void StrikeSystem::AddScoreFromDamage(int damage) {
    // If this starts the strike, the score for the attack below is ignored, because nothing is
    // added while a strike is active.
    if (ReachesQuarter(_fishDamageForStrikeScore, damage)) AddScore(QuarterScore);
    AddScore(AttackScore);
}

void StrikeSystem::AddScore(int score) {
    if (Active.Value() || ScoreLocked) return;
    _strikeScore += score;
    if (_strikeScore >= _maxStrikeScore) ForceActiveStrike();
}

void StrikeSystem::ForceActiveStrike() {
    ResetStrikeScore();
    ActiveStrike();
}

void StrikeSystem::ActiveStrike() {
    Active.Set(true);
    _vm.Fish.SetStatus(FishStatus::Confusion);
    _vm.ActiveSkillData.PowerTimeReserved = false;
    const float duration = Random::Range(3.0f, 3.5f) + _vm.ActiveSkillData.SkillValueOnlyStrikeAddTime;
    // The tutorial's duration replaces the whole sum, including the seconds that a skill adds.
    RestartOnce(_durationTimer, HookingStrikeDuration ? HookingStrikeDuration() : duration, [this] { EndStrike(); });
    _vm.FishEvent.StopFishEvent();
    AudioHelper::Play(Fx::fx_ui_noti_slide02);
}

void StrikeSystem::EndStrike() {
    _vm.Fish.EndStatus(FishStatus::Confusion);
    ResetStrikeValue();
    if (_vm.Mode == FightingMode::Match && !isFirstStrikeForRival && _vm.BiteFishInfo && _vm.BiteFishInfo->IsGoalFish) {
        // Kept until Reinit, so later strikes on the same fish reveal nothing more.
        isFirstStrikeForRival = true;
        GoalFishRevealed.Emit();
    }
}

void StrikeSystem::ResetStrikeValue() {
    Active.Set(false);
    IsStrikeDamage.Set(false);
    // The next strike must see the tension below the gauge again before its window can open.
    IsStrikeCheckable = false;
    StopWindowSounds();
}

void StrikeSystem::SetStrikeDamage(bool newValue) {
    // The tension system calls this frame after frame, so the sounds react only to a change.
    if (newValue && !IsStrikeDamage.Value()) {
        AudioHelper::Play(Fx::fx_ui_striking_contact);
        AudioHelper::Play(Fx::fx_ui_striking_push);
        AudioHelper::Play(Fx::fx_ui_count);
    } else if (!newValue && IsStrikeDamage.Value()) {
        StopWindowSounds();
    }
    IsStrikeDamage.Set(newValue);
    if (!newValue) {
        // The exchange marks the first window as used. Later calls while it stays open leave the
        // view as it is.
        ViewBiteFishInfo.Set(false);
    } else if (!std::exchange(isFirstStrikeForMe, true)) {
        ViewBiteFishInfo.Set(true);
    }
}

void StrikeSystem::DisposeAll() {
    _scoreTimer.Dispose();
    _durationTimer.Dispose();
}

void StrikeSystem::SetStrikeGaugeValue(float value) {
    _gaugeValue = Clamp(value, 0, TENSION_MAX_VALUE);
    GaugeNormalized.Set(_gaugeValue / TENSION_MAX_VALUE);
    // Counts the lines at or below the gauge: 699 gives 0, 700 gives 1 and 900 gives 3.
    StrikePointLineIndex.Set(static_cast<int>(std::ranges::upper_bound(PointLines, _gaugeValue) - PointLines.begin()));
}

bool StrikeSystem::IsMaxStrikeGaugeValue() const { return _gaugeValue >= PointLines.back(); }

int StrikeSystem::GetSkillPointForStrikePointLine(int index) {
    return index < 1 ? 0 : SkillForPointLine.at(index - 1) / SkillSystem::GAUGE_STEP_VALUE;
}

void StrikeSystem::SetActiveStrikePointLine(int index) {
    // Goes straight to the gauge, so the tutorial's lock on charging does not hold it back, but
    // the other bars on gains still do.
    if (index > 0) _vm.Skill.AddSkillGaugeValue(SkillForPointLine.at(index - 1));
}

}  // namespace Lurewick::Fighting
