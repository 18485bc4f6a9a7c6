/*
 * Turns each frame of holding or releasing the reel into tension, movement and timed attacks on
 * the fish. Press and Release each keep their own clock; when it reaches the interval, it restarts
 * and one attack goes to the fish system, which returns the damage. Attacks with the reel held are
 * announced here as a hit or a miss, while released ones hand a second blow to whoever listens.
 */
#include "state/fight/ReelWork.h"

#include "MasterData/GearTables.h"
#include "engine/reactive/Broker.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::OptionType;

/// A reel of this speed attacks once a second.
constexpr float UnitSpeed = 100;
constexpr int AttacksPerOptionAttack = 5;

}  // namespace

float ReelWork::SpeedBonus() const {
    return _vm.ActiveSkillData.SkillValueOnlyAttackSpeed + 1 + _vm.Option(OptionType::AttackSpeedUp);
}

float ReelWork::AttackInterval() const {
    if (_vm.Strike.IsStrikeDamage.Value()) {
        // In the damage window only the rod's strike speed and its option count; dexterity, growth
        // and SpeedBonus do not.
        return UnitSpeed / (_vm.Rod->StrikeStateAttackSpeed * (_vm.Option(OptionType::StrikeAttackSpeedUp) + 1));
    }
    const int attackSteps = _vm.RodAttackCount() / 2 + 1;
    const float growth =
        std::max(_vm.Option(OptionType::IncreaseSpeedByAttackTimes) * attackSteps + 1,
                 _vm.Option(OptionType::IncreaseSpeedBySkillCosts) * (_vm.UseSkillPointCount() + 1) + 1);
    const float speed = _vm.RodValueRollingReelSpeed + _vm.GetTotalAbility(OptionType::DexterityIncrease);
    // A reel speed of 80 plus 20 dexterity gives one second; a SpeedBonus of 1.25 cuts that to
    // 0.8.
    return UnitSpeed / (growth * speed * SpeedBonus());
}

void ReelWork::Press() {
    _reelPressingDurationTime += Time::Delta();
    _vm.Tension.TensionUp();
    if (!SkipDistance) {
        _vm.Fish.CalculateDistance(true);
        _vm.FishEvent.IsReelPress = true;
    }
    _vm.SetReelPress(true);
    // The interval is worked out afresh each frame, so a strike window or a speed skill takes
    // effect in the middle of a wait.
    if (_reelPressingDurationTime < AttackInterval()) return;

    // Time beyond the interval is dropped, so a slow frame still brings one attack at most.
    _reelPressingDurationTime = 0;
    TakeToDamage(_vm.Strike.Active.Value(), _vm.Strike.IsStrikeDamage.Value(), false);
    // Counted after the blow, whose growth thus rests on earlier attacks, and counted even on a
    // miss.
    _vm.AddRodAttackCount(1);
    if (_vm.RodAttackCount() % AttacksPerOptionAttack == 0) {
        _vm.Fish.DealOptionDamage(OptionType::AdditionalAttackChanceByAttackTimes);
    }
}

void ReelWork::Release() {
    _vm.Tension.TensionDown();
    if (!SkipDistance) _vm.Fish.CalculateDistance(false);
    _vm.FishEvent.IsReelPress = false;
    _vm.SetReelPress(false);

    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    if (!skills.SkillReleaseingAttack.Value()) return;
    _reelReleasingDurationTime += Time::Delta();
    // Neither dexterity, growth nor the strike speed shortens this wait.
    if (_reelReleasingDurationTime < UnitSpeed / (_vm.RodValueRollingReelSpeed * SpeedBonus())) return;

    _reelReleasingDurationTime = 0;
    if (_vm.Fish.IsExhausted()) return;
    const AttackResult attack =
        _vm.Fish.TakeToDamage(_vm.Strike.Active.Value(), _vm.Strike.IsStrikeDamage.Value(), true, false);
    // The first blow has already landed. The second is a share of it without the extra damage: a
    // rate of 0.5 on 41 sends 20.
    ReleasingAttackLaunched.Emit(TruncateToInt(skills.SkillValueOnlyReleaseAttackDamageRate * attack.Damage));
}

void ReelWork::TakeToDamage(bool isStrike, bool isStrikeDamage, bool isHookingBonus) {
    // An exhausted fish yields neither a hit nor a miss.
    if (_vm.Fish.IsExhausted()) return;
    const auto [damage, addValue] = _vm.Fish.TakeToDamage(isStrike, isStrikeDamage, false, isHookingBonus);
    if (damage == 0) Broker::Publish(DamageMessage{0, DamageType::Miss});
    if (damage < 1) return;

    FishHit.Emit();
    const bool isHeavy = isStrikeDamage || _vm.ActiveSkillData.SkillValueOnlyDamage > 0;
    Broker::Publish(DamageMessage{damage, isHeavy ? DamageType::Strike : DamageType::Normal, addValue});
}

}  // namespace Lurewick::Fighting
