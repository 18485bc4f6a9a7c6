/*
 * Drives one supporter's skill button: greyed while the gauge is short, ready when it suffices,
 * and running after a click. Changes of the gauge and the fight state go through
 * SetEnableSkillButton, which also rolls whether a pro's skill becomes its ultimate form. A click
 * hands the skill to the group and marks the button as running, which blocks further updates.
 * EndSkill lifts that, after the duration or, for skills that wait to be used, when their flag
 * clears. Hiding the button keeps an unused ultimate for its return.
 */
#include "fighting/controls/FightingSkillButtonController.h"

#include "MasterData/Constants.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/AttributionHelper.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::SkillType;

// Chances are counted in ten-thousandths, so 700 means 7 percent.
constexpr int RateUnit = 10000;
constexpr float BaseUltimateRate = MasterData::Constants::ULTIMATE_SKILL_RATE;
constexpr float WaitingScale = 0.9f;
// Converts the normalized gauge into the points in which NeedCost is given.
constexpr int GaugePoints = SkillSystem::MAX_SKILL_VALUE / SkillSystem::GAUGE_STEP_VALUE;

/// A pro's last stat is the chance of the ultimate form.
float UltimateRateOf(const MasterData::Supporter& supporter) {
    if (supporter.Category != MasterData::SupporterCategory::Pro || supporter.StatIndex.empty()) return 0;
    const MasterData::Option* stat = MasterData::Option::Manager.TryGet(supporter.StatIndex.back());
    return stat ? stat->Value : 0;
}

}  // namespace

DESCRIBE(FightingSkillButtonController, SubViewController) {
    BIND(openObject, lockObject, activeEffect, activeEffectUltimate, activeReadySign, activeReadyEffectUltimate);
    BIND(skillImage, mainButton, textSkillPoint, tweenAnimation, skillMasterNagAnimator);
}

void FightingSkillButtonController::OnCreate() {
    SubViewController::OnCreate();
    mainButton->OnClick.Subscribe(this, [this] { OnClickSkill(); });
}

void FightingSkillButtonController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _npcData = parameters.GetValue<NpcData>("npc_data");
    _group = parameters.GetValue<Ref<SkillButtonGroupController>>("group");
    isContinueState = isUltimate = false;
    _supporterUltimateRate = skillApplyDuration = 0;
    // Runs after isUltimate is cleared, because the look set by Unlock depends on it.
    Unlock(_npcData.SkillRow != nullptr);
    SetInteractable(false);
    if (_npcData.SkillRow) WatchSkill();
    _fightingVm->ActiveSkillData.SkillMasterNag.Subscribe(
        UntilPopped(), [this](bool active) { SetActiveSkillEffect_MasterNag(active); });
}

void FightingSkillButtonController::WatchSkill() {
    SetSkillIcon(false);
    textSkillPoint->SetText(FormatValue(_npcData.SkillRow->NeedCost));
    _supporterUltimateRate = UltimateRateOf(*_npcData.Supporter);

    // Distinct lets through only changes between affordable and not, so a gauge that merely keeps
    // rising does not roll for the ultimate again.
    _fightingVm->Skill.GaugeNormalized.Map([this](float) { return CheckEnableSkillCost(); })
        .Distinct()
        .Subscribe(UntilPopped(), [this](bool affordable) { SetEnableSkillButton(affordable); });
    _fsm->CurrentState.Subscribe(UntilPopped(), [this](FightingState state) {
        // Entering Play makes the button clickable without a new roll.
        if (state == FightingState::Play) RefreshState();
    });
    if (!WaitsForUse()) return;
    // These skills have no end timer; the cleared flag is what ends them.
    _fightingVm->ActiveSkillData.FlagOf(_npcData.SkillRow->SkillType).Subscribe(UntilPopped(), [this](bool isReserved) {
        if (!isReserved) EndSkill();
    });
}

void FightingSkillButtonController::OnPop() {
    SubViewController::OnPop();
    ResourcesLoadHelper::ReleaseSprite(skillImage);
    // The sprite has been released, so the name must go too, or SetSkillIcon would take the same
    // icon for loaded on the next push.
    _iconName.clear();
    SetInteractable(false);
    HideActiveEffects();
}

void FightingSkillButtonController::OnHid() {
    SubViewController::OnHid();
    isContinueState = true;
    _skillEnd.Dispose();
    // A duration above zero means the skill was in use, so its ultimate form is spent. This has to
    // be read before DisableActiveEffect sets the duration to zero.
    if (skillApplyDuration > 0) isUltimate = false;
    DisableActiveEffect(isUltimate);
    activeReadyEffectUltimate->SetActive(false);
}

void FightingSkillButtonController::Unlock(bool active) {
    openObject->SetActive(active);
    lockObject->SetActive(!active);
    SetReadyLook(false);
}

void FightingSkillButtonController::ShowEntry() {
    Show();
    RefreshState();
    // Played last, as RefreshState may start "Activate" or "Rest" on the same animation.
    tweenAnimation->Play(EnumName(SkillButtonState::Entry));
}

void FightingSkillButtonController::RefreshState() {
    if (!_npcData.SkillRow) return;
    isContinueState = true;
    SetEnableSkillButton(CheckEnableSkillCost());
}

bool FightingSkillButtonController::IsProSkill() const { return _npcData.SkillRowUltimate != nullptr; }

bool FightingSkillButtonController::WaitsForUse() const {
    const SkillType type = _npcData.SkillRow->SkillType;
    return type == SkillType::PowerTime || type == SkillType::IronwallDefense;
}

bool FightingSkillButtonController::IsSkillRunning() const {
    return skillApplyDuration > 0 ||
           (WaitsForUse() && _fightingVm->ActiveSkillData.FlagOf(_npcData.SkillRow->SkillType).Value());
}

bool FightingSkillButtonController::CheckEnableSkillCost() const {
    // If the gauge had 10 points, 0.35 would be worth 3.5: enough for a cost of 3 but not for 4.
    // Needs a SkillRow, which callers check first.
    return _npcData.SkillRow->NeedCost <= _fightingVm->Skill.GaugeNormalized.Value() * GaugePoints;
}

void FightingSkillButtonController::SetEnableSkillButton(bool newValue) {
    // While the skill runs, gauge changes must neither grey the button nor roll again; EndSkill
    // catches up afterwards.
    if (IsSkillRunning()) return;
    if (IsProSkill() && newValue && !isContinueState) {
        const float gearRate = _fightingVm->Option(MasterData::OptionType::IncreaseUltimateSkillRate);
        // Reached only with a SkillRowUltimate, so a true isUltimate implies that the row exists;
        // SetSkillIcon and OnClickSkill rely on this. Rates adding up to 700 win in about 7 of 100
        // rolls.
        isUltimate = _supporterUltimateRate + BaseUltimateRate + gearRate > Random::Range(0, RateUnit);
    }
    SetSkillIcon(newValue && isUltimate);
    // The flag spares one update from the roll and is used up here.
    isContinueState = false;
    // Outside Play the button may look ready, yet it cannot be pressed.
    SetInteractable(newValue && _fsm->CurrentState.Value() == FightingState::Play);
    SetReadyLook(newValue);
}

void FightingSkillButtonController::SetReadyLook(bool ready) {
    activeReadySign->SetActive(ready);
    activeReadyEffectUltimate->SetActive(ready && isUltimate);
    skillImage->SetPaint(ready ? Paint::Normal : Paint::Grey);
    const float scale = ready ? 1 : WaitingScale;
    GetTransform()->SetLocalScale({scale, scale, 1});
    tweenAnimation->Play(ready ? EnumName(SkillButtonState::Activate) : "Rest");
    if (!ready) HideActiveEffects();
}

void FightingSkillButtonController::SetInteractable(bool newValue) { mainButton->SetInteractable(newValue); }

void FightingSkillButtonController::SetSkillIcon(bool activeUltimate) {
    if (!_npcData.SkillRow) return;
    const std::string& name = (activeUltimate ? _npcData.SkillRowUltimate : _npcData.SkillRow)->IconName;
    // Loads only when the name changes, since this runs on every update of the button.
    if (std::exchange(_iconName, name) != name) ResourcesLoadHelper::LoadSkillIconAsync(name, skillImage);
}

void FightingSkillButtonController::OnClickSkill() {
    if (!_npcData.SkillRow || _fsm->CurrentState.Value() != FightingState::Play) return;
    if (_fightingVm->ActiveSkillData.SkillMasterNag.Value()) return;

    // Copied because the calls below can change the gauge or hide the button, and with that
    // isUltimate.
    const bool ultimate = isUltimate;
    _group->OnClickSkill(_npcData, ultimate);
    _group->onEnterSkill.Emit(_npcData.Supporter->Type);
    if (!Resolve<TutorialViewModel>().IsAllCompleted()) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::Skill);
    }
    // The skill's first blow may have finished the fish, and so hidden the button.
    if (!Activated) return;

    (ultimate ? activeEffectUltimate : activeEffect)->SetActive(true);
    // If using the skill brought the gauge below its cost, the button has just been greyed; a
    // running skill is shown in full colour.
    skillImage->SetPaint(Paint::Normal);
    // From here IsSkillRunning holds for any duration above zero.
    skillApplyDuration = (ultimate ? _npcData.SkillRowUltimate : _npcData.SkillRow)->Duration;
    SetInteractable(false);
    if (!WaitsForUse()) _skillEnd = Timer::After(skillApplyDuration, UntilPopped(), [this] { EndSkill(); });
}

void FightingSkillButtonController::EndSkill() {
    // Sets the duration back to zero first, as SetEnableSkillButton returns at once for a running
    // skill.
    DisableActiveEffect(false);
    SetEnableSkillButton(CheckEnableSkillCost());
}

void FightingSkillButtonController::DisableActiveEffect(bool ultimate) {
    skillApplyDuration = 0;
    SetSkillIcon(ultimate);
    HideActiveEffects();
    // OnHid comes through here as well, so listeners can receive an exit without a preceding
    // enter. The checks cover a button that has no group or supporter.
    if (_group && _npcData.Supporter) _group->onExitSkill.Emit(_npcData.Supporter->Type);
}

void FightingSkillButtonController::HideActiveEffects() {
    activeEffect->SetActive(false);
    activeEffectUltimate->SetActive(false);
}

void FightingSkillButtonController::SetActiveSkillEffect_MasterNag(bool active) {
    if (active && _npcData.SkillRow) {
        skillMasterNagAnimator->SetActive(true);
        skillMasterNagAnimator->Play("SE_203000301_1_Start");
    } else if (_fsm->CurrentState.Value() == FightingState::Entry) {
        skillMasterNagAnimator->SetActive(false);
    } else if (skillMasterNagAnimator->IsActiveSelf()) {
        skillMasterNagAnimator->Play("SE_203000301_1_End");
    }
}

}  // namespace Lurewick::Fighting
