/*
 * Starts, times and ends the skills that act on a fight. AddActiveSkill lists a timed skill with
 * its own timer and hands it to StartEffect, which raises the flag and value found through the
 * Effects table; StopActiveSkill takes it off the list and lowers them again. MC buffs use the
 * same table but a separate list without timers, so they end through StopActiveMcBuffSkill or
 * InitMcBuffSkillData. Effects on the strike, the gauge and the fish go through _vm.
 */
#include "state/fight/ActiveSkillSystem.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "kit/AudioHelper.h"
#include "state/fight/FightingViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::Skill;
using MasterData::SkillType;
using MasterData::SupporterCategory;
using System = ActiveSkillSystem;

constexpr float VortexTickSeconds = 0.3f;
constexpr float SufferPercent = 30;
constexpr float SufferDelaySeconds = 2;

// Pointers to members let one table drive the switching of all skills. A null value marks a skill
// that has a flag but no number.
struct Effect {
    ReactiveProperty<bool> System::* flag;
    float System::* value = nullptr;
};

/// In the order of SkillType, from ShadowSamurai on.
constexpr std::array<Effect, 17> Effects{{
    {&System::SkillShadowSamurai, &System::SkillValueOnlyTension},
    {&System::SkillLuxuryPersonality},
    {&System::SkillGiantDesire},
    {&System::SkillProSelfEsteem, &System::SkillValueOnlyDistance},
    {&System::SkillWave, &System::SkillValueOnlyDamage},
    {&System::SkillFastAttackSpeed, &System::SkillValueOnlyAttackSpeed},
    {&System::SkillMasterNag},
    {&System::SkillPowerTime, &System::SkillValueOnlyStrikeAddTime},
    {&System::SkillVorTex},
    {&System::SkillIronwallDefense},
    {&System::SkillPowerOn, &System::SkillValueOnlyPowerOn},
    {&System::SkillReleaseingAttack, &System::SkillValueOnlyReleaseAttackDamageRate},
    {&System::SkillTripleHit, &System::SkillValueOnlyTripleHitDamageRatePerOne},
    {&System::SkillBuffAdditionalDamage, &System::SkillValueOnlyBuffAdditionalDamage},
    {&System::SkillBuffTensionUpValueDecrease, &System::SkillValueOnlyBuffTensionUpValueDecrease},
    {&System::SkillBuffAttackUp, &System::SkillValueOnlyBuffAttackUp},
    {&System::SkillBuffPullingCorrectionUp, &System::SkillValueOnlyBuffPullingCorrectionUp},
}};

// ShadowSamurai is 1 and takes entry 0, TripleHit is 13 and takes entry 12. A number outside the
// table makes at() throw.
const Effect& EffectOf(SkillType type) { return Effects.at(ToInt(type) - 1); }
bool IsOrdinary(SkillType type) { return type >= SkillType::ShadowSamurai && type <= SkillType::TripleHit; }
bool IsBuff(SkillType type) { return type > SkillType::TripleHit && type <= SkillType::BuffPullingCorrectionUp; }

void SetHittedSound() {
    if (!AudioHelper::CheckPlayingOtherFxNarrator(Fx::fx_narrator_suffer)) AudioHelper::Play(Fx::fx_narrator_suffer);
}

NpcData NpcOf(const std::shared_ptr<SupporterModel>& slot, FightingMode mode) {
    if (!slot || slot->SlotState != SupporterSlotState::Equipped) return {};
    const MasterData::Supporter* row = slot->Data.at(0);
    // In the modes where MC skills are buffs, the MC brings the skill of CorpSkillIndex; a pro
    // keeps SkillIndex.
    const bool buffs = McSkillsAreBuffs(mode) && row->Category == SupporterCategory::Mc;
    return {row, Skill::Manager.GetItemByIndex(buffs ? row->CorpSkillIndex : row->SkillIndex)};
}

}  // namespace

ReactiveProperty<bool>& ActiveSkillSystem::FlagOf(SkillType skillType) { return this->*EffectOf(skillType).flag; }

float* ActiveSkillSystem::ValueOf(SkillType skillType) {
    const auto member = EffectOf(skillType).value;
    return member ? &(this->*member) : nullptr;
}

void ActiveSkillSystem::SwitchOn(SkillType skillType, float value) {
    // The value is written before the flag is raised, so that whoever reacts to the flag reads the
    // new number.
    if (float* field = ValueOf(skillType)) *field = value;
    FlagOf(skillType).Set(true);
}

void ActiveSkillSystem::SwitchOff(SkillType skillType) {
    // These repeating timers are separate from the one that limits the skill's duration; left
    // running, they would go on working after the flag is down.
    if (skillType == SkillType::LuxuryPersonality) _shakeTimer.Dispose();
    if (skillType == SkillType::Vortex) _vortexTimer.Dispose();
    if (float* field = ValueOf(skillType)) *field = 0;
    FlagOf(skillType).Set(false);
    if (skillType == SkillType::IronwallDefense) SkillIronwallDefenseIsUltimate.Set(false);
}

void ActiveSkillSystem::Reinit() {
    // A timer left from the last cast would end a skill of the same type too early in the new one.
    for (const ActiveSkillData& running : std::exchange(_activatedSkills, {})) running.timer.Dispose();
    for (const SkillType type : EnumValues<SkillType>()) {
        // SwitchOff is called directly, as StopActiveSkill would leave PowerTime and
        // IronwallDefense on while they wait for use.
        if (IsOrdinary(type)) SwitchOff(type);
    }
    IsActiveSkillDefence.Set(false);
    IsHittedSkill.Set(false);
    PowerTimeReserved = false;
    IsTensionShake = false;
}

void ActiveSkillSystem::InitMcBuffSkillData() {
    for (const SkillType type : EnumValues<SkillType>()) {
        if (IsBuff(type)) SwitchOff(type);
    }
    _activatedMcBuffSkills.clear();
    IsCalledMcBuffSkill.Set(false);
}

// Needs _vm.Mode to be set already, since NpcOf chooses the MC's skill by it. Pros beyond the
// second are ignored.
void ActiveSkillSystem::ResetNpc(const SupporterViewModel& supporterVm) {
    const auto pros = supporterVm.GetEquipPro();
    NpcDataList = {NpcOf(supporterVm.GetEquipMc(), _vm.Mode)};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        NpcDataList.push_back(NpcOf(slot < pros.size() ? pros[slot] : nullptr, _vm.Mode));
    }
}

void ActiveSkillSystem::AddActiveSkill(const Skill* skillRow, bool fromAi, bool isUltimate) {
    if (fromAi && (SkillIronwallDefense.Value() || _vm.Strike.IsStrikeDamage.Value())) {
        return IsActiveSkillDefence.Set(true);
    }
    StopSameGroupActiveSkill(skillRow->SkillType);
    if (isUltimate) skillRow = Skill::Manager.GetItemByIndex(skillRow->UltimateSkillId);
    _vm.FishEvent.StopFishEvent();

    const SkillType type = skillRow->SkillType;
    if (skillRow->Duration > 0) {
        // A repeated skill starts its time anew. With the old timer still running, a 10 second
        // skill cast again after 6 seconds would end 4 seconds later.
        Remove(type);
        _activatedSkills.push_back(
            {skillRow, Timer::After(skillRow->Duration, this, [this, type] { StopActiveSkill(type); })});
    }
    if (fromAi) {
        IsHittedSkill.Set(true);
        if (Util::RandomPercentage(SufferPercent)) Timer::After(SufferDelaySeconds, this, SetHittedSound);
    }
    // Comes after the skill is listed, so that a stop during StartEffect finds the entry.
    if (IsOrdinary(type)) StartEffect(*skillRow, isUltimate);
}

void ActiveSkillSystem::StartEffect(const Skill& row, bool isUltimate) {
    const SkillType type = row.SkillType;
    float value = row.Value;
    switch (type) {
        case SkillType::LuxuryPersonality:
            _vm.Strike.ResetStrikeValue();
            _vm.Strike.ResetStrikeScore();
            RestartShake(_shakeTimer, IsTensionShake);
            break;
        case SkillType::ReleasingAttack: value = value / 100; break;
        // The percentage is spread over three hits: 240 becomes 2.4 and then 0.8 per hit.
        case SkillType::TripleHit: value = value / 100 / 3; break;
        default: break;
    }
    // The flag goes up before the follow-up steps. Raised after them, it would switch a Vortex
    // back on that its first blow had just stopped.
    SwitchOn(type, value);
    switch (type) {
        case SkillType::GiantDesire: _vm.Skill.AddSkillGaugePoint(-TruncateToInt(value)); break;
        case SkillType::PowerTime: PowerTimeReserved = true; break;
        case SkillType::IronwallDefense: SkillIronwallDefenseIsUltimate.Set(isUltimate); break;
        case SkillType::PowerOn: _vm.Strike.ForceActiveStrike(); break;
        // Its first blow may exhaust the fish, which stops the skill.
        case SkillType::Vortex:
            RestartRepeating(_vortexTimer, VortexTickSeconds, [this, value] { SetSkillVortexDamage(value); });
            break;
        default: break;
    }
}

void ActiveSkillSystem::SetSkillVortexDamage(float value) {
    if (_vm.Fish.IsExhausted()) return;
    // A share of the rod's attack per tick, cut to a whole number: 15 percent of 33 is 4.95 and
    // deals 4.
    _vm.Fish.DealDamage(TruncateToInt(value / 100 * _vm.RodValueAttack), DamageType::Normal);
}

void ActiveSkillSystem::AddActiveSkillForMcBuff(const Skill* skillRow) {
    const SkillType type = skillRow->SkillType;
    if (skillRow->Duration > 0) {
        IsCalledMcBuffSkill.Set(true);
        McBuffStarted.Emit(skillRow);
        if (!std::ranges::count(_activatedMcBuffSkills, type)) _activatedMcBuffSkills.push_back(type);
    }
    if (IsBuff(type)) SwitchOn(type, skillRow->Value);
}

bool ActiveSkillSystem::Remove(SkillType skillType) {
    // Takes away just the entry and its timer; the flag and value are left to the caller, because
    // PowerTime and IronwallDefense can outlast their entry.
    return std::erase_if(_activatedSkills, [skillType](const ActiveSkillData& running) {
        if (running.SkillRow->SkillType == skillType) running.timer.Dispose();
        return running.SkillRow->SkillType == skillType;
    });
}

void ActiveSkillSystem::StopActiveSkill(SkillType skillType) {
    // These two are not ended by a timer but by the controls, once they have been used up.
    const bool waitsForUse = skillType == SkillType::PowerTime || skillType == SkillType::IronwallDefense;
    // For IronwallDefense the first call removes the entry and leaves the flag up; a second call
    // finds no entry and lowers it. PowerTime does the same, but stays on while PowerTimeReserved
    // is set.
    if (Remove(skillType)) {
        if (IsOrdinary(skillType) && !waitsForUse) SwitchOff(skillType);
    } else if (waitsForUse && !(skillType == SkillType::PowerTime && PowerTimeReserved)) {
        SwitchOff(skillType);
    }
}

void ActiveSkillSystem::StopActiveMcBuffSkill(SkillType skillType) {
    // A buff started without a duration is not listed, so this call leaves it on.
    if (std::erase(_activatedMcBuffSkills, skillType) && IsBuff(skillType)) SwitchOff(skillType);
}

void ActiveSkillSystem::StopSameGroupActiveSkill(SkillType skillType) {
    const Skill* row = MasterData::TableExtension::GetSkill(Skill::Manager, skillType);
    if (!row || row->Group == MasterData::SkillGroup::None) return;
    for (const ActiveSkillData& running : _activatedSkills) {
        // Has to return at once, because StopActiveSkill erases from the list that this loop
        // walks.
        if (running.SkillRow->Group == row->Group) return StopActiveSkill(running.SkillRow->SkillType);
    }
}

void ActiveSkillSystem::StopActiveMcSkillFromStrikeDamage() {
    if (McSkillsAreBuffs(_vm.Mode)) return;
    bool stoppedAny = false;
    // A copy is walked because StopActiveSkill erases from the original.
    for (const ActiveSkillData& running : std::vector(_activatedSkills)) {
        if (running.SkillRow->SupporterCategory != SupporterCategory::Mc) continue;
        StopActiveSkill(running.SkillRow->SkillType);
        stoppedAny = true;
    }
    if (stoppedAny) IsActiveSkillDefence.Set(true);
}

bool ActiveSkillSystem::ExistActiveSkill(SkillType skillType) const {
    return std::ranges::any_of(
        _activatedSkills, [&](const ActiveSkillData& running) { return running.SkillRow->SkillType == skillType; });
}

bool ActiveSkillSystem::HasAnyActiveMcSkillFromAi() const {
    // An entry does not record who cast it, so an MC skill counts as a rival's when its type
    // differs from the own one. Without an own MC that type is None, and each running MC skill
    // counts.
    return std::ranges::any_of(_activatedSkills, [own = GetMyMcSkillType()](const ActiveSkillData& running) {
        return running.SkillRow->SupporterCategory == SupporterCategory::Mc && running.SkillRow->SkillType != own;
    });
}

bool ActiveSkillSystem::HasAnyActiveProSkill() const {
    return std::ranges::any_of(_activatedSkills, [](const ActiveSkillData& running) {
        return running.SkillRow->SupporterCategory == SupporterCategory::Pro;
    });
}

SkillType ActiveSkillSystem::GetMyMcSkillType() const {
    for (const NpcData& npc : NpcDataList) {
        if (npc.SkillRow && npc.SkillRow->SupporterCategory == SupporterCategory::Mc) return npc.SkillRow->SkillType;
    }
    return SkillType::None;
}

}  // namespace Lurewick::Fighting
