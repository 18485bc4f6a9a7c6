#pragma once

#include "MasterData/Enums.h"
#include "state/NpcData.h"
#include "state/fight/FightSystem.h"

namespace Lurewick {
class SupporterViewModel;
}

namespace Lurewick::Fighting {

/// The skills that act on the angler's fight: the own pros' skills, the MC skills that rivals throw, and the MC buffs
/// of the modes played together. Each has a flag, and most a value that the other systems read.
class ActiveSkillSystem : public FightSystem {
public:
    using SkillType = MasterData::SkillType;
    using FightSystem::FightSystem;

    /// For each cast; the MC buffs stay on.
    void Reinit();
    void InitMcBuffSkillData();
    /// Fills NpcDataList with the MC and the two pros; an empty slot gives an empty entry.
    void ResetNpc(const SupporterViewModel& supporterVm);

    void AddActiveSkill(const MasterData::Skill* skillRow, bool fromAi, bool isUltimate);
    void AddActiveSkillForMcBuff(const MasterData::Skill* skillRow);
    void StopActiveSkill(SkillType skillType);
    void StopActiveMcBuffSkill(SkillType skillType);
    void StopSameGroupActiveSkill(SkillType skillType);
    /// The strike damage window shakes off the rivals' skills.
    void StopActiveMcSkillFromStrikeDamage();

    bool ExistActiveSkill(SkillType skillType) const;
    bool HasAnyActiveMcSkillFromAi() const;
    bool HasAnyActiveProSkill() const;
    SkillType GetMyMcSkillType() const;
    /// The flag of any type but None.
    ReactiveProperty<bool>& FlagOf(SkillType skillType);

    ReactiveProperty<bool> SkillShadowSamurai, SkillLuxuryPersonality, SkillGiantDesire, SkillMasterNag;
    ReactiveProperty<bool> SkillProSelfEsteem, SkillWave, SkillFastAttackSpeed, SkillPowerTime, SkillVorTex;
    ReactiveProperty<bool> SkillIronwallDefense, SkillIronwallDefenseIsUltimate;
    ReactiveProperty<bool> SkillPowerOn, SkillReleaseingAttack, SkillTripleHit;
    ReactiveProperty<bool> SkillBuffAdditionalDamage, SkillBuffTensionUpValueDecrease, SkillBuffAttackUp,
        SkillBuffPullingCorrectionUp;

    float SkillValueOnlyDamage = 0;
    float SkillValueOnlyTension = 0;
    float SkillValueOnlyDistance = 0;
    float SkillValueOnlyAttackSpeed = 0;
    float SkillValueOnlyStrikeAddTime = 0;
    float SkillValueOnlyReleaseAttackDamageRate = 0;
    float SkillValueOnlyTripleHitDamageRatePerOne = 0;
    float SkillValueOnlyPowerOn = 0;
    float SkillValueOnlyBuffAdditionalDamage = 0;
    float SkillValueOnlyBuffTensionUpValueDecrease = 0;
    float SkillValueOnlyBuffAttackUp = 0;
    float SkillValueOnlyBuffPullingCorrectionUp = 0;

    // Raised here; whoever shows them lowers them again.
    ReactiveProperty<bool> IsActiveSkillDefence, IsCalledMcBuffSkill, IsHittedSkill;
    /// A timed MC buff has begun. The buff panel counts its time and stops it.
    Subject<const MasterData::Skill*> McBuffStarted;

    bool IsTensionShake = false;
    /// A PowerTime skill waits for the next strike.
    bool PowerTimeReserved = false;
    std::vector<NpcData> NpcDataList;

private:
    /// A running skill that has a duration.
    struct ActiveSkillData {
        const MasterData::Skill* SkillRow;
        Subscription timer;
    };

    float* ValueOf(SkillType skillType);
    void SwitchOn(SkillType skillType, float value);
    void SwitchOff(SkillType skillType);
    void StartEffect(const MasterData::Skill& row, bool isUltimate);
    /// Forgets the running skill of that type; false when there is none.
    bool Remove(SkillType skillType);
    void SetSkillVortexDamage(float value);

    std::vector<ActiveSkillData> _activatedSkills;
    std::vector<SkillType> _activatedMcBuffSkills;
    Subscription _shakeTimer;
    Subscription _vortexTimer;
};

}  // namespace Lurewick::Fighting
