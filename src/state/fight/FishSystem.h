#pragma once

#include "MasterData/Enums.h"
#include "engine/core/Math.h"
#include "state/fight/FightSystem.h"

namespace Lurewick::Fighting {

struct AttackResult {
    int Damage = 0;
    int ExtraDamage = 0;
};

/// The fish's side of a catch: its hit points, its distance along the line and its mood.
class FishSystem : public FightSystem {
public:
    using FightSystem::FightSystem;

    /// The fishing area calls this whenever it is laid out, with world positions.
    void SetAreaBounds(Vector3 lureArrivePosition, float areaDistance, Vector3 nearPosition);
    /// Prepares the view model's bitten fish.
    void Start();
    /// Stops the other systems' scoring.
    void Stop();

    bool IsExhausted() const { return Hp.Value() < 1; }
    float GetNormalizedHp() const { return HpMax > 0 ? static_cast<float>(Hp.Value()) / HpMax : 0; }
    /// Scene units to a unit of distance.
    float DistanceRatio() const;

    /// One reel attack.
    AttackResult TakeToDamage(bool isStrike, bool isStrikeDamage, bool isSkillReleasingAttack, bool isHookingBonus);
    /// Damage that also feeds the event, strike and skill scores.
    void TakeToDamage2(int damage);
    /// Damage that does not.
    void SetFishDamage(int damage);
    /// That, with a number flying from the fish.
    void DealDamage(int damage, DamageType type);
    /// The blow of a gear option, whose value is its share of the angler's attack. Nothing without that option.
    void DealOptionDamage(MasterData::OptionType option);
    void RestoreHp(int addHp);
    void RestoreHpPercentForMax(int addRate) { RestoreHp(static_cast<int>(std::int64_t{addRate} * HpMax / 100)); }

    /// One frame of movement.
    void CalculateDistance(bool isPress);
    void AddDistanceValue(float value) { SetDistanceValue(Distance.Value() + value); }
    void SetDistanceValue(float value);

    /// An exhausted fish can only be Tired.
    void SetStatus(FishStatus status);
    void EndStatus(FishStatus endStatus);

    ReactiveProperty<int> Hp;
    int HpMax = 0;
    ReactiveProperty<float> Distance;
    /// 1 when the whole line has run out.
    ReactiveProperty<float> NormalizedDistance;
    ReactiveProperty<FishStatus> Status{FishStatus::Normal};
    bool DistanceLocked = false;
    Vector3 LureArrivePosition{0};
    Vector3 FightingStartPosition{0};

    // The tutorial scripts its fight with these.
    std::function<int(int damage, bool isStrikeDamage, bool isHookingBonus)> HookingDamage;
    std::function<float(float distance, bool isFar)> HookingDistance;
    std::function<int(int hp)> HookingHp;

private:
    float AttackMultiplier() const;
    float RawDamage(bool isStrikeHit, bool isSkillReleasingAttack) const;
    float ExtraDamage(float rawDamage, bool isSkillReleasingAttack) const;
    float PullRate() const;
    float EscapeRate() const;
    void Exhaust();

    float _distanceMax = 0;
    float _areaDistance = 0;
    Vector3 _areaStartPosition{0};
    int _startDistance = 0;
};

}  // namespace Lurewick::Fighting
