/*
 * Connects a group of skill buttons to the fight. A push resets the supporters' data, subscribes
 * to the fish's hit points and to the ultimate Ironwall Defense, and then gives each button its
 * supporter. A click comes back through OnClickSkill, which spends gauge points, starts the
 * skill's view, applies its effect by category and plays its sounds. Showing and hiding run as
 * cascades that share one cancellation source, so a newly started one ends the one before it.
 */
#include "fighting/controls/SkillButtonGroupController.h"

#include "MasterData/SupporterTables.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingSkillButtonController.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "fighting/controls/SkillGaugeBarController.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

using enum MasterData::SkillType;
using MasterData::SupporterCategory;

constexpr float CascadeSeconds = 0.1f;
constexpr int IronwallRefund = 2;
constexpr float IronwallRefundDelay = 1;

// Each list is in the order of the voices' numbers.
constexpr std::array AttackSkills{ShadowSamurai, LuxuryPersonality, GiantDesire, MasterNag};
constexpr std::array TeamSkills{BuffAdditionalDamage, BuffTensionUpValueDecrease, BuffAttackUp,
                                BuffPullingCorrectionUp};
constexpr std::array ProSkills{TripleHit,       Wave,    PowerTime,       Vortex,       FastAttackSpeed,
                               IronwallDefense, PowerOn, ReleasingAttack, ProSelfEsteem};

// The voice number is the skill's place in the list plus one: GiantDesire is third in
// AttackSkills, so 3 goes into the pattern. A skill that is not in the list plays nothing, which
// lets callers try several lists in turn. Reordering a list changes the voices.
void PlayVoice(std::span<const MasterData::SkillType> skills, MasterData::SkillType type, std::string_view pattern) {
    const auto found = std::ranges::find(skills, type);
    if (found != skills.end()) AudioHelper::Play(ParseEnum<Voice>(Format(pattern, found - skills.begin() + 1)));
}

}  // namespace

DESCRIBE(SkillButtonGroupController, SubViewController) { BIND(skillButton); }

void SkillButtonGroupController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // SetupButtons reads NpcDataList, so the reset has to come before it.
    _fightingVm->ActiveSkillData.ResetNpc(Resolve<SupporterViewModel>());
    // Hit points are reduced to a yes or no first, so a drop from 50 to 40 starts nothing; at 0 or
    // below the buttons leave.
    _fightingVm->Fish.Hp.Map([](int hp) { return hp < 1; }).Distinct().Subscribe(UntilPopped(), [this](bool exhausted) {
        if (exhausted) HideAsync();
    });
    _fightingVm->ActiveSkillData.SkillIronwallDefenseIsUltimate.Subscribe(
        UntilPopped(), [this](bool active) { AddSkillPointFromIronwallDefense(active); });
    SetupButtons();
}

void SkillButtonGroupController::SetupButtons() {
    // Unloading after the loop would throw away the templates that the loop has just preloaded.
    _fightingSkillController->UnloadTemplates();
    for (std::size_t slot = 0; slot < skillButton.size(); ++slot) {
        // The list must have an entry for each button, including supporters without a skill: their
        // SkillRow is null, and only the preload is skipped for them.
        const NpcData& npc = _fightingVm->ActiveSkillData.NpcDataList.at(slot);
        skillButton[slot]->Push({{"npc_data", npc}, {"group", Ref(this)}});
        if (npc.SkillRow) _fightingSkillController->PreloadSkillTemplateList({npc.SkillRow->Index}, false);
    }
}

void SkillButtonGroupController::OnPop() {
    SubViewController::OnPop();
    for (const auto& button : skillButton) button->Pop();
}

void SkillButtonGroupController::OnHid() {
    SubViewController::OnHid();
    // Cancels a cascade that is still waiting between buttons, which could otherwise go on
    // changing them after the group is hidden.
    _cascade.Renew(this);
    for (const auto& button : skillButton) button->Hide();
}

Task<> SkillButtonGroupController::ShowEntryAsync() {
    if (Activated) co_return;
    const CancellationToken token = _cascade.Renew(this);
    Show();
    for (const auto& button : skillButton) {
        button->ShowEntry();
        co_await Delay(CascadeSeconds, token);
    }
}

Task<> SkillButtonGroupController::HideAsync() {
    if (!Activated) co_return;
    // Stops an entry cascade still under way, so that it cannot bring in further buttons while
    // this one takes them out.
    const CancellationToken token = _cascade.Renew(this);
    for (const auto& button : skillButton) {
        button->Hide();
        co_await Delay(CascadeSeconds, token);
    }
    // The group goes last; hiding it earlier would cut off the buttons' one by one exit.
    Hide();
}

// The data must have both a skill row and a supporter, since both are dereferenced here. Whether
// the gauge can pay is for the caller to check.
void SkillButtonGroupController::OnClickSkill(const NpcData& npcData, bool isUltimate) {
    const MasterData::Skill* skill = npcData.SkillRow;
    // The fraction is dropped, so a cost of 2.5 spends and counts 2 points.
    const int cost = TruncateToInt(skill->NeedCost);
    _fightingVm->Skill.AddSkillGaugePoint(-cost);
    _fightingVm->AddUseSkillPointCount(cost);
    _fightingSkillController->UseSkill(npcData.Supporter->Type, skill->Index, false);

    if (skill->SupporterCategory == SupporterCategory::Pro) {
        _fightingVm->ActiveSkillData.AddActiveSkill(skill, false, isUltimate);
        _fightingVm->Fish.DealOptionDamage(MasterData::OptionType::AdditionalAttackByProSkillUse);
    } else {
        UseMcSkill(npcData);
    }
    PlayButtonSound(npcData.Supporter->Type);
    PlaySkillSound(skill->SkillType, skill->SupporterCategory, isUltimate);
}

void SkillButtonGroupController::UseMcSkill(const NpcData& npcData) {
    if (McSkillsAreBuffs(_fightingVm->Mode)) {
        _fightingVm->ActiveSkillData.AddActiveSkillForMcBuff(npcData.SkillRow);
    } else if (auto* anglers = TryResolve<AnglerFishingController>()) {
        anglers->UseSkillByPlayer(npcData);
    }
    if (_fightingVm->Mode == FightingMode::Match) SkillUseReported.Emit(npcData.SkillRow->SkillType);
    _fightingVm->AddUseMcSkillCount(1);
}

/// The ultimate form of the defence pays for itself.
void SkillButtonGroupController::AddSkillPointFromIronwallDefense(bool active) {
    if (!active) return;
    _fightingVm->ActiveSkillData.StopActiveSkill(IronwallDefense);
    // The balls should start from the button that holds this skill, so it is looked up by type;
    // slots without a skill are passed over.
    for (const auto& button : skillButton) {
        const MasterData::Skill* skill = button->GetNpcData().SkillRow;
        if (!skill || skill->SkillType != IronwallDefense) continue;
        // Two balls bring one point each. The timer and the launch both belong to the current
        // push, so a pop ends them.
        Timer::After(IronwallRefundDelay, UntilPopped(), [this, button] {
            _fightingVm->skillGaugeBarController->CoLaunchBalls(button->GetTransform(), IronwallRefund)
                .Start(UntilPopped());
        });
    }
}

void SkillButtonGroupController::PlayButtonSound(SupporterType supporterType) {
    // Relies on Mc1 to Mc4 being consecutive in the enum, with no other supporter between them.
    const bool isMc = supporterType >= SupporterType::Mc1 && supporterType <= SupporterType::Mc4;
    AudioHelper::Play(isMc ? Fx::fx_btn_skill_mc : Fx::fx_btn_skill_pro);
}

// The two lists share no skill, so at most one of these calls plays a voice.
void SkillButtonGroupController::PlayMcSkillSound(SkillType skillType) {
    PlayVoice(AttackSkills, skillType, "voice_skill_mc{0:00}_broadcast");
    PlayVoice(TeamSkills, skillType, "voice_skill_mc{0:00}_cooperation");
}

void SkillButtonGroupController::PlayProSkillSound(SkillType skillType, bool isUltimate) {
    PlayVoice(ProSkills, skillType, isUltimate ? "voice_skill_pro{0:00}_02" : "voice_skill_pro{0:00}_01");
}

void SkillButtonGroupController::PlaySkillSound(SkillType skillType, SupporterCategory category, bool isUltimate) {
    category == SupporterCategory::Mc ? PlayMcSkillSound(skillType) : PlayProSkillSound(skillType, isUltimate);
}

}  // namespace Lurewick::Fighting
