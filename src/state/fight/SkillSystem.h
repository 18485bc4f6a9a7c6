#pragma once

#include "state/fight/FightSystem.h"

namespace Lurewick::Fighting {

/// The skill gauge: time and attacks charge it, and skills spend it in whole points. It lasts for the whole round.
class SkillSystem : public FightSystem {
public:
    static constexpr int MAX_SKILL_VALUE = 200;
    static constexpr int GAUGE_STEP_VALUE = 20;

    using FightSystem::FightSystem;

    /// At the start of a round.
    void SetSkill();
    void InitSkillValue();
    void SetSkillGaugeValue(float value);
    /// A gain counts only while the gauge may grow; a loss always does.
    void AddSkillGaugeValue(float value);
    void AddSkillGaugePoint(int skillPoint) { AddSkillGaugeValue(skillPoint * GAUGE_STEP_VALUE); }
    bool CheckIncreasable() const;
    int GetSkillPoint() const { return static_cast<int>(_gaugeValue) / GAUGE_STEP_VALUE; }
    void SetSkillActive(bool active) { _isActiveSkill = active; }
    void StartSkillValueFromTime();
    void AddDamageForValue(int damage);
    void DisposeAll() { _chargeTimer.Dispose(); }

    ReactiveProperty<float> GaugeNormalized;
    /// In a match, the whole gauge value each time that it is set: the other players are to be told.
    Subject<int> GaugeReported;
    /// For the tutorial: neither time nor attacks charge the gauge.
    bool ScoreLocked = false;

private:
    float AttackCharge() const;
    void Charge(float value);

    float _gaugeValue = 0;
    bool _isActiveSkill = false;
    int _fishDamageForSkillValue = 0;
    Subscription _chargeTimer;
};

}  // namespace Lurewick::Fighting
