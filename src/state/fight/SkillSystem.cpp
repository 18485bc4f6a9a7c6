/*
 * Keeps the skill gauge between 0 and its maximum and decides what may charge it. The timer and
 * the damage from the fish system both pass through Charge, which the tutorial can lock, and then
 * through AddSkillGaugeValue, which refuses gains while a skill or an exhausted fish forbids them.
 * Every accepted change ends in SetSkillGaugeValue.
 */
#include "state/fight/SkillSystem.h"

#include "MasterData/Constants.h"
#include "MasterData/GearTables.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::OptionType;

// At 2 every three seconds, time alone needs 300 seconds to fill a gauge of 200.
constexpr float TimeChargeSeconds = 3;
constexpr float TimeCharge = 2;
constexpr float QuarterCharge = 2;
constexpr float MostHealthBonus = 30;

}  // namespace

void SkillSystem::SetSkill() {
    _isActiveSkill = false;
    InitSkillValue();
}

void SkillSystem::InitSkillValue() {
    SetSkillGaugeValue(0);
    _fishDamageForSkillValue = 0;
}

void SkillSystem::SetSkillGaugeValue(float value) {
    _gaugeValue = Clamp(value, 0, MAX_SKILL_VALUE);
    GaugeNormalized.Set(_gaugeValue / MAX_SKILL_VALUE);
    if (_vm.Mode == FightingMode::Match) GaugeReported.Emit(TruncateToInt(_gaugeValue));
}

void SkillSystem::AddSkillGaugeValue(float value) {
    // A change of 0 does nothing, so it sends no report in a match either.
    if (value < 0 || (value > 0 && CheckIncreasable())) SetSkillGaugeValue(_gaugeValue + value);
}

bool SkillSystem::CheckIncreasable() const {
    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    return !_isActiveSkill && !_vm.Fish.IsExhausted() && !skills.SkillGiantDesire.Value() &&
           !skills.SkillMasterNag.Value();
}

void SkillSystem::StartSkillValueFromTime() {
    RestartRepeating(_chargeTimer, TimeChargeSeconds, [this] { Charge(TimeCharge); });
}

void SkillSystem::AddDamageForValue(int damage) {
    if (ReachesQuarter(_fishDamageForSkillValue, damage)) Charge(QuarterCharge);
    // A hit that reaches a quarter charges twice.
    Charge(AttackCharge());
}

float SkillSystem::AttackCharge() const {
    // A flat amount in the damage window, without the bonuses below.
    if (_vm.Strike.IsStrikeDamage.Value()) return _vm.Rod->StrikeStateSkillChargeValue;
    // Only the health part is limited: 45 health and an option of 10 make 30 + 10 = 40 percent.
    const float percent = std::min(MostHealthBonus, _vm.GetTotalAbility(OptionType::HealthIncrease)) +
                          _vm.Option(OptionType::SkillGaugeChargeIncrease);
    const bool trailing = _vm.Analytics.Ranking == FightingAnalytics::LastPlace;
    const float catchUp = trailing ? MasterData::Constants::ADDITIONAL_SKILL_CHARGE_INCREASE : 0;
    return _vm.Rod->NormalStateSkillChargeValue * (1 + 0.01f * percent + catchUp);
}

void SkillSystem::Charge(float value) {
    if (!ScoreLocked) AddSkillGaugeValue(value);
}

}  // namespace Lurewick::Fighting
