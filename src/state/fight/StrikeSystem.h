#pragma once

#include "state/fight/FightSystem.h"

namespace Lurewick::Fighting {

/// Strike mode. A score fills with time and damage and then confuses the fish for a few seconds, in which the angler
/// can bring the tension up to the strike gauge and ride it upwards for extra damage and skill points.
class StrikeSystem : public FightSystem {
public:
    using FightSystem::FightSystem;

    void Reinit();
    void StartStrikeScoreFromTime();
    void AddScoreFromDamage(int damage);
    void AddScore(int score);
    void ForceActiveStrike();
    void ActiveStrike();
    void ResetStrikeValue();
    void ResetStrikeScore() { _strikeScore = 0; }
    /// Opens or closes the damage window.
    void SetStrikeDamage(bool newValue);
    void DisposeAll();

    void SetStrikeGaugeValue(float value);
    void AddStrikeGaugeValue(float value) { SetStrikeGaugeValue(_gaugeValue + value); }
    float GetStrikeGaugeValue() const { return _gaugeValue; }
    bool IsMaxStrikeGaugeValue() const;
    /// Of line 1, 2 or 3; 0 below that.
    static int GetSkillPointForStrikePointLine(int index);
    void SetActiveStrikePointLine(int index);

    ReactiveProperty<float> GaugeNormalized;
    /// The highest point line that the gauge has reached, 0 to 3.
    ReactiveProperty<int> StrikePointLineIndex;
    ReactiveProperty<bool> Active;
    ReactiveProperty<bool> IsStrikeDamage;
    /// The tension has been below the gauge during this strike, so the window may open.
    bool IsStrikeCheckable = false;
    /// True during this fish's first damage window.
    ReactiveProperty<bool> ViewBiteFishInfo;
    bool isFirstStrikeForMe = false;
    bool isFirstStrikeForRival = false;
    /// In a match, when the first strike on a goal fish ends: the other players are to be told.
    Signal GoalFishRevealed;

    // For the tutorial.
    bool ScoreLocked = false;
    std::function<float()> HookingStrikeDuration;

private:
    void EndStrike();

    float _gaugeValue = 0;
    int _strikeScore = 0;
    float _maxStrikeScore = 0;
    int _fishDamageForStrikeScore = 0;
    Subscription _scoreTimer;
    Subscription _durationTimer;
};

}  // namespace Lurewick::Fighting
