/*
 * Works out what each blow takes from the fish and how far the fish moves along the line each
 * frame. Start reads the bounds that SetAreaBounds stored, so the area must be laid out first. A
 * reel attack enters at TakeToDamage, which rolls the damage and passes it on to be scored; that
 * and the other blows end in SetFishDamage, which exhausts the fish when its HP falls to 0.
 * Movement takes a pull or an escape rate, and both depend on the share of HP left.
 */
#include "state/fight/FishSystem.h"

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "engine/core/Random.h"
#include "engine/reactive/Broker.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::OptionType;
using namespace MasterData::Constants;

// Added to the fish's level for its starting distance, and the least starting distance that
// DistanceRatio will divide by.
constexpr int BaseStartDistance = 45;
/// The fish may swim this many times its starting distance inside the area.
constexpr float AreaSpan = 1.5f;
constexpr float HpGrowthPerLanding = 0.1f;
constexpr float BaseAttackMultiplier = 1.3f;
constexpr float MostAbilityBonus = 1.3f;

struct RodClass {
    /// One hit takes at most the fish's HP divided by this.
    float capDivisor;
    // A value of 3 lets a hit vary by up to about 3 percent either way.
    int spreadPercent;
};
/// Small, Medium, Large, Special.
constexpr std::array<RodClass, 4> RodClasses{{{MAX_DAMAGE_RATIO_SMALL, 1},
                                              {MAX_DAMAGE_RATIO_MEDIUM, 3},
                                              {MAX_DAMAGE_RATIO_LARGE, 1},
                                              {MAX_DAMAGE_RATIO_SPECIAL, 10}}};

/// How the fish moves while it has at least that share of its HP. The bonuses add to its dexterity.
struct HpBand {
    float leastHp;
    float pullBonus;
    float escapeBonus;
    // Multiplies the dexterity and its bonus together, so a healthy fish flees much faster than a
    // weak one.
    float escapeFactor;
};
// Highest share first, because BandOf takes the first band that fits: at 0.6 of its HP the fish
// gets the 0.5 band. Below 0.05 no band fits.
constexpr std::array<HpBand, 5> HpBands{
    {{0.9f, 2.5f, 2, 3}, {0.75f, 3, 2.5f, 3}, {0.5f, 3.5f, 2.5f, 2}, {0.3f, 3, 2, 1}, {0.05f, 2.5f, 1, 1}}};

/// Null for a fish at its last gasp.
const HpBand* BandOf(float hp) {
    const auto band = std::ranges::find_if(HpBands, [hp](const HpBand& band) { return hp >= band.leastHp; });
    return band == HpBands.end() ? nullptr : &*band;
}

}  // namespace

void FishSystem::SetAreaBounds(Vector3 lureArrivePosition, float areaDistance, Vector3 nearPosition) {
    LureArrivePosition = lureArrivePosition;
    _areaDistance = areaDistance;
    _areaStartPosition = nearPosition;
}

void FishSystem::Start() {
    const BiteFishInfo& fish = _vm.BittenFish();
    const int baseHp = _vm.Mode == FightingMode::Match ? fish.Hp : fish.Fish->Hp;
    // With 1000 HP in both places and two earlier successes, the fish starts with 1000 + 200 =
    // 1200.
    HpMax = fish.Hp + TruncateToInt(baseHp * HpGrowthPerLanding * _vm.NumberOfSuccessCount);
    Hp.Set(HpMax);
    _distanceMax = _vm.LineLength;
    // Hp has to be set by now: SetStatus would refuse Normal while the HP of an exhausted fish was
    // still in place.
    SetStatus(FishStatus::Normal);
    // Two thirds of the area's depth from its near edge: a depth of 30 puts the fish 20 units in.
    FightingStartPosition = _areaStartPosition + Vector3(0, 0, _areaDistance / AreaSpan);
    _startDistance = fish.FishLevel + BaseStartDistance;
    // Clamped to the line length set above. A level 15 fish asks for 60, but on a line of 50 it
    // starts at 50, while DistanceRatio still reckons with 60.
    SetDistanceValue(_startDistance);
    _vm.FishEvent.Reinit();
    DistanceLocked = false;
}

void FishSystem::Stop() {
    _vm.FishEvent.DisposeAll();
    _vm.Strike.DisposeAll();
    _vm.Skill.DisposeAll();
}

float FishSystem::DistanceRatio() const {
    // An area of 135 and a starting distance of 60 give 135 / 90 = 1.5. The lower bound keeps the
    // divisor above zero before Start has run.
    return _areaDistance / (std::max(_startDistance, BaseStartDistance) * AreaSpan);
}

float FishSystem::AttackMultiplier() const {
    return _vm.ConsumableAttackUp() + _vm.Option(OptionType::AttackUp) + BaseAttackMultiplier +
           _vm.ActiveSkillData.SkillValueOnlyBuffAttackUp;
}

float FishSystem::RawDamage(bool isStrikeHit, bool isSkillReleasingAttack) const {
    const BiteFishInfo& fish = _vm.BittenFish();
    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    // Whole steps that begin at one: 0 or 1 attacks so far give 1, 2 or 3 give 2.
    const int attackSteps = _vm.RodAttackCount() / 2 + 1;
    // The larger of the two growths counts, not their sum, and an attack with the reel released
    // gets neither.
    const float growth =
        isSkillReleasingAttack
            ? 1
            : std::max(_vm.Option(OptionType::IncreaseAttackByAttackTimes) * attackSteps + 1,
                       _vm.Option(OptionType::IncreaseAttackBySkillCosts) * (_vm.UseSkillPointCount() + 1) + 1);
    const float strikePercent =
        _vm.RodValueStrikeDamageRate + _vm.Option(OptionType::StrikeDamageUp) + skills.SkillValueOnlyPowerOn;
    const float strike = isStrikeHit ? 1 + strikePercent * 0.01f : 1;
    // Added after the strike and skill factors, so they do not magnify it, but the muscle factor
    // still does.
    const int luck = Random::Range(0, 10);
    // Strength 21 against a fish of 10 gives 1 + 0.01 * 20 = 1.2. Only the upper end is limited.
    const float muscle = std::min(
        1 + 0.01f * (_vm.GetTotalAbility(OptionType::StrengthIncrease) + 9 - fish.Fish->Strength), MostAbilityBonus);
    const float levelRatio = (_vm.PlayerAccount->Level + 50.0f) / (fish.FishLevel + 50.0f);
    // A defence of 100 halves the blow that a defence of 0 would allow.
    const float blow = levelRatio * growth * (AttackMultiplier() * _vm.RodValueAttack * 55) / (fish.Defence + 100);
    return (blow * strike * (1 + skills.SkillValueOnlyDamage) + luck) * muscle;
}

/// The first of three kinds that gives anything.
float FishSystem::ExtraDamage(float rawDamage, bool isSkillReleasingAttack) const {
    // An attack with the reel released skips the first two kinds and can only gain from the last
    // one.
    if (!isSkillReleasingAttack) {
        const int pointSteps = _vm.UseSkillPointCount() + 1;
        const float share = _vm.Option(OptionType::AdditionalAttackBySkillCosts) * pointSteps +
                            _vm.ActiveSkillData.SkillValueOnlyBuffAdditionalDamage;
        if (const float ofAttack = share * AttackMultiplier() * _vm.RodValueAttack; ofAttack != 0) return ofAttack;

        const int attackSteps = _vm.RodAttackCount() / 5 + 1;
        const float rate = std::max(_vm.Option(OptionType::AdditionalDamageByAttackTimes) * attackSteps,
                                    _vm.Option(OptionType::AdditionalDamageBySkillCosts) * pointSteps);
        // Rounded down before the test: 30 raw damage at a rate of 0.02 is 0.6, which becomes 0
        // and falls through to the last kind.
        if (const float ofDamage = std::floor(rawDamage * rate); ofDamage != 0) return ofDamage;
    }
    return _vm.Option(OptionType::AdditionalDamageByMcSkillUse) * HpMax * (_vm.UseMcSkillCount() + 1);
}

AttackResult FishSystem::TakeToDamage(bool isStrike, bool isStrikeDamage, bool isSkillReleasingAttack,
                                      bool isHookingBonus) {
    if (_vm.ActiveSkillData.SkillMasterNag.Value()) return {};
    // Counts the attack itself, even if it turns out to do no damage.
    _vm.FishEvent.AddScore(1);

    // The rod types count from 1 and the table from 0; a type outside the table makes at() throw.
    const RodClass& rod = RodClasses.at(ToInt(_vm.Rod->Type) - 1);
    const float raw = RawDamage(isStrike && isStrikeDamage, isSkillReleasingAttack);
    const int extra = TruncateToInt(ExtraDamage(raw, isSkillReleasingAttack));
    // With 1000 HP and a divisor of 20, no roll passes 50 here. The limit uses the full HP, so it
    // does not shrink as the fish weakens.
    int damage = IsExhausted() ? 0 : std::min(FloorToInt(raw), FloorToInt(HpMax / rod.capDivisor));
    // Whole division, so a hit of 1 becomes 0 and skips everything below.
    if (_vm.ActiveSkillData.SkillLuxuryPersonality.Value()) damage /= 2;
    if (damage > 0) {
        const float spread = Random::Range(-10 * rod.spreadPercent, 10 * rod.spreadPercent) * 0.1f;
        // Applied after the limit, so a hit may end slightly above it. Rounding goes down: 50 at
        // -3.3 percent is -1.65, which takes off 2.
        damage += FloorToInt(spread / 100 * damage);
        if (HookingDamage) damage = HookingDamage(damage, isStrikeDamage, isHookingBonus);
        // The extra joins only here, free of the limit, the halving, the spread and the tutorial's
        // hook.
        TakeToDamage2(damage + extra);
    }
    return {damage, extra};
}

void FishSystem::TakeToDamage2(int damage) {
    // Scores come before the HP loss. The blow that exhausts the fish can then still charge the
    // skill gauge, and Exhaust clears any strike that the same blow set off.
    if (damage > 0) {
        _vm.FishEvent.AddScoreFromDamage(damage);
        _vm.Strike.AddScoreFromDamage(damage);
        _vm.Skill.AddDamageForValue(damage);
    }
    SetFishDamage(damage);
}

void FishSystem::SetFishDamage(int damage) {
    const int hp = Hp.Value() - damage;
    Hp.SetAndNotify(Clamp(HookingHp ? HookingHp(hp) : hp, 0, HpMax));
    // Runs again for every later blow while the HP stays at 0, so the steps in Exhaust must bear
    // repetition.
    if (IsExhausted()) Exhaust();
}

void FishSystem::DealDamage(int damage, DamageType type) {
    SetFishDamage(damage);
    Broker::Publish(DamageMessage{damage, type});
}

void FishSystem::DealOptionDamage(OptionType option) {
    const float share = _vm.Option(option);
    if (share <= 0) return;
    const float attackUp = _vm.Option(OptionType::AttackUp);
    // The reel's blow and the pro skill's add the same three terms in different orders, which floats tell apart.
    const float multiplier = option == OptionType::AdditionalAttackByProSkillUse
                                 ? attackUp + BaseAttackMultiplier + _vm.ConsumableAttackUp()
                                 : _vm.ConsumableAttackUp() + attackUp + BaseAttackMultiplier;
    // Unlike AttackMultiplier, this leaves out the active skill's attack buff.
    DealDamage(TruncateToInt(multiplier * _vm.RodValueAttack * share), DamageType::Option);
}

void FishSystem::Exhaust() {
    SetStatus(FishStatus::Tired);
    _vm.FishEvent.ResetEventValue();
    Stop();
    // Stop has just dropped the timer that would have ended a running strike, so the strike is
    // closed by hand.
    _vm.Strike.ResetStrikeValue();
    _vm.ActiveSkillData.StopActiveSkill(MasterData::SkillType::Vortex);
}

void FishSystem::RestoreHp(int addHp) {
    Hp.SetAndNotify(Clamp(Hp.Value() + addHp, 0, HpMax));
    // Reports the amount asked for, not the amount gained: adding 200 at 950 of 1000 HP still
    // shows 200.
    if (addHp >= 1) Broker::Publish(DamageMessage{addHp, DamageType::RestoreHp});
}

float FishSystem::PullRate() const {
    const BiteFishInfo& fish = _vm.BittenFish();
    // Negative rates bring the fish closer. An exhausted level 20 fish comes in at 50 a second,
    // whatever the gear.
    if (IsExhausted()) return -(fish.FishLevel + 30.0f);

    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    const float muscle =
        std::min((_vm.GetTotalAbility(OptionType::StrengthIncrease) - fish.FishLevel) * 0.01f + 1, MostAbilityBonus);
    const float rod = _vm.Rod->PullingCorrectionValue + skills.SkillValueOnlyBuffPullingCorrectionUp;
    const float boost = skills.SkillValueOnlyDistance + (_vm.Strike.Active.Value() ? 1.3f : 1) +
                        _vm.Option(OptionType::PullingDistanceUp) * 0.01f;
    const HpBand* band = BandOf(GetNormalizedHp());
    // With dexterity 10 and every factor at 1, a fish at 0.8 of its HP moves at -13. At its last
    // gasp the rod adds to the boost instead of multiplying it: -2 * 13 * 2 = -52.
    const float rate = band ? -muscle * (fish.Dexterity + band->pullBonus) * rod * boost
                            : -2 * muscle * (fish.Dexterity + 3) * (boost + rod);
    // The sign flips: while this skill runs, pulling drives the fish away at half the speed.
    return skills.SkillLuxuryPersonality.Value() ? rate * -0.5f : rate;
}

float FishSystem::EscapeRate() const {
    const BiteFishInfo& fish = _vm.BittenFish();
    // An exhausted fish drifts closer even with the reel released.
    if (IsExhausted()) return -0.1f * fish.Dexterity * (1 + _vm.FishEvent.DistanceUp);

    const float slack =
        std::min(1 - (_vm.GetTotalAbility(OptionType::DexterityIncrease) - fish.FishLevel) * 0.01f, MostAbilityBonus);
    const float urge = 1 + _vm.FishEvent.DistanceUp - _vm.Option(OptionType::EscapeDistanceUp) * 0.01f;
    const HpBand* band = BandOf(GetNormalizedHp());
    if (!band) return slack * fish.Dexterity * urge;
    // For dexterity 10 the band part is 12 * 3 = 36 at 0.95 of the HP, but only 12 * 1 = 12 at
    // 0.4.
    return slack * (fish.Dexterity + band->escapeBonus) * band->escapeFactor * _vm.Rod->ReleaseCorrectionValue * urge;
}

void FishSystem::CalculateDistance(bool isPress) {
    if (!DistanceLocked) AddDistanceValue((isPress ? PullRate() : EscapeRate()) * Time::Delta());
}

void FishSystem::SetDistanceValue(float value) {
    // The hook sees the unclamped distance and whether it lies farther out than the current one.
    if (HookingDistance) value = HookingDistance(value, value > Distance.Value());
    value = Clamp(value, 0, _distanceMax);
    Distance.Set(value);
    NormalizedDistance.Set(_distanceMax > 0 ? value / _distanceMax : 0);
}

void FishSystem::SetStatus(FishStatus status) {
    if (!IsExhausted() || status == FishStatus::Tired) Status.Set(status);
}

void FishSystem::EndStatus(FishStatus endStatus) {
    // A fit of anger that ends late must not wipe out a confusion that has since replaced it.
    const bool stillAngry = endStatus == FishStatus::Angry && Status.Value() == FishStatus::Angry;
    if (stillAngry || endStatus == FishStatus::Confusion) SetStatus(FishStatus::Normal);
}

}  // namespace Lurewick::Fighting
