/*
 * Unlocks the supporters that wait in the view model and presents them in two steps, an opening
 * animation and then one introduction after another. The popup starts the animation, changes the
 * models while it plays, and waits for a broker message that the clip's handler publishes. It then
 * hands the queue of indices to the detail view, whose confirm button moves through it and finally
 * pops the popup. The waiting list in the view model is cleared only when the popup is popped,
 * because the tutorial flag is still derived from it there.
 */
#include <deque>

#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/animation/Animator.h"
#include "engine/behaviour/Behaviour.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "screens/supporter/SupporterScreens.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using MasterData::Supporter;

/// The opening animation, whose clip calls SetUnlockDirectionEnd.
class UnlockSupporterDirectionSubController : public SubViewController {
    COMPONENT(UnlockSupporterDirectionSubController);

public:
    struct DirectionEndMessage {};

    void Show() override {
        SubViewController::Show();
        AudioHelper::Play(Fx::fx_ui_supporter_event);
        directionAnimator->SetEnabled(true);
        directionAnimator->Play(DirectionAnimationName, 0);
    }

private:
    static constexpr const char* DirectionAnimationName = "Relationship";

    void OnPop() override {
        SubViewController::OnPop();
        directionAnimator->SetEnabled(false);
    }
    // No code here calls this; the clip reaches it through the HANDLERS entry below, so a new name
    // has to be changed in the clip as well.
    void SetUnlockDirectionEnd() { Broker::Publish(DirectionEndMessage{}); }

    Ref<Animator> directionAnimator;
};

DESCRIBE(UnlockSupporterDirectionSubController, SubViewController) {
    BIND(directionAnimator);
    HANDLERS(SetUnlockDirectionEnd);
}

/// Introduces the supporters of the parameter "queue" in turn, and closes the popup after the last.
class UnlockSupporterDetailSubController : public SubViewController {
    COMPONENT(UnlockSupporterDetailSubController);

    static constexpr const char* ResultAnimationName = "Relationship_result";

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnPop() override;

    void Confirm_Click();
    Routine Introduce(SupporterModelPtr model);
    void ShowProfile(const Supporter* row);
    void ShowAbilities(const SupporterModelPtr& model);

    Ref<Animator> supporterDetailAnimator;
    Ref<Image> npcImage, npcTagImage, skillIconImage;
    Ref<Text> npcDialogText, npcNameText, npcTitleText, npcTagText, npcAbilityText, skillNameText, skillcostText,
        skillContentText, confirmText;
    std::vector<Ref<Text>> npcOptionTexts;
    Ref<Button> confirmButton;
    // Indices still to be introduced. The supporter on screen has already been taken out.
    std::deque<int> _supporterQueue;
};

DESCRIBE(UnlockSupporterDetailSubController, SubViewController) {
    BIND(supporterDetailAnimator, npcImage, npcDialogText, npcNameText, npcTitleText, npcTagImage, npcTagText,
         npcAbilityText, npcOptionTexts, skillNameText, skillIconImage, skillcostText, skillContentText, confirmButton,
         confirmText);
}

void UnlockSupporterDetailSubController::OnCreate() {
    SubViewController::OnCreate();
    OnClick(confirmButton, this, Fx::fx_btn_sub, &Self::Confirm_Click);
}

void UnlockSupporterDetailSubController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _supporterQueue = parameters.GetValue<std::deque<int>>("queue");
}

void UnlockSupporterDetailSubController::OnShow() {
    SubViewController::OnShow();
    // The first introduction runs through the same path as a tap. An empty queue therefore closes
    // the popup at once.
    Confirm_Click();
}

/// The introduction before goes on: a supporter asked past before its greeting still says it.
void UnlockSupporterDetailSubController::Confirm_Click() {
    // Tested before the next index is taken, so the button stays for the last supporter and its
    // tap closes the popup. With two queued, showing the view introduces the first, one tap the
    // second, and the next tap hides the button and pops.
    confirmButton->SetActive(!_supporterQueue.empty());
    if (_supporterQueue.empty()) {
        FlowNavigationHelper::Pop();
        return;
    }
    // Introduce uses the model without a null check. This holds because UnlockSupporters queues
    // only indices for which a model was found.
    const SupporterModelPtr model = Resolve<SupporterViewModel>().GetModelBySupporterIndex(_supporterQueue.front());
    _supporterQueue.pop_front();
    StartRoutine(Introduce(model));
}

// The model is taken by value, so the coroutine keeps its own pointer across the waits, after the
// local in Confirm_Click is gone.
Routine UnlockSupporterDetailSubController::Introduce(SupporterModelPtr model) {
    constexpr float VoiceDelay = 1.5f;
    // The profile is read from the first row of Data, which must therefore not be empty.
    ShowProfile(model->Data.front());
    ShowAbilities(model);
    // The current supporter has left the queue already, so three supporters show "(2)", then
    // "(1)", then no number.
    const int waiting = static_cast<int>(_supporterQueue.size());
    confirmText->SetText(LocalizeHelper::FromUI("SUI000031") + (waiting > 0 ? Format("({0})", waiting) : ""));

    co_await NextFrame();
    supporterDetailAnimator->SetEnabled(true);
    supporterDetailAnimator->Play(ResultAnimationName, 0);

    // The greeting comes 1.5 seconds after the animation starts. A supporter without such a voice
    // stays silent.
    co_await Delay(VoiceDelay);
    if (const Voice voice = SupporterSoundHelper::GetSupporterGetVoice(model->Type); voice != Voice::None)
        AudioHelper::Play(voice);
}

void UnlockSupporterDetailSubController::ShowProfile(const Supporter* row) {
    const bool isPro = row->Category == MasterData::SupporterCategory::Pro;
    ResourcesLoadHelper::LoadNpcPortraitAsync(row->PortraitName, npcImage);
    npcDialogText->SetText(LocalizeHelper::FromDescription(row->CharacteristicTerm));
    npcNameText->SetText(LocalizeHelper::FromName(row->NameTerm));
    npcTitleText->SetText(LocalizeHelper::FromDescription(row->TitleTerm));
    npcTagImage->SetColor(isPro ? ColorHelper::ProTagColor : ColorHelper::McTagColor);
    npcTagText->SetText(LocalizeHelper::FromUI(isPro ? "SUI000087" : "SUI000086"));

    // SkillIndex must name a row of the skill table, since the result is read straight away.
    const MasterData::Skill* skill = MasterData::Skill::Manager.GetItemByIndex(row->SkillIndex);
    ResourcesLoadHelper::LoadSkillIconAsync(skill->IconName, skillIconImage);
    skillNameText->SetText(LocalizeHelper::FromName(skill->NameTerm));
    skillcostText->SetText(Format("{0}", skill->NeedCost));
    skillContentText->SetText(LocalizeHelper::FromDescription(skill->DescriptionTerm));
}

void UnlockSupporterDetailSubController::ShowAbilities(const SupporterModelPtr& model) {
    const auto stats = SupporterViewModel::GetModelStatusStrings(model);
    // There is one label for at most two stats: none gives an empty text, one stands alone, two
    // are joined by a slash, and further ones are left out.
    npcAbilityText->SetText(stats.empty() ? "" : stats.size() == 1 ? stats[0] : stats[0] + " / " + stats[1]);
    const auto options = SupporterViewModel::GetModelOptionString(model);
    // Runs over the labels and not the options, so that spare labels are blanked and keep nothing
    // from the supporter shown before. Options beyond the last label are not shown.
    for (std::size_t i = 0; i < npcOptionTexts.size(); ++i)
        npcOptionTexts[i]->SetText(i < options.size() ? options[i] : "");
}

void UnlockSupporterDetailSubController::OnPop() {
    SubViewController::OnPop();
    // Ends introductions that still wait, so no greeting sounds after the popup has gone.
    StopAllRoutines();
    ResourcesLoadHelper::ReleaseSprite(skillIconImage);
    ResourcesLoadHelper::ReleaseSprite(npcImage);
    _supporterQueue.clear();
    supporterDetailAnimator->SetEnabled(false);
    confirmButton->SetActive(false);
}

/// Makes the supporters that wait in the view model the player's own, and presents them.
class SupporterUnlockDirectionPopupController : public PopupController {
    COMPONENT(SupporterUnlockDirectionPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    Task<> OnTransitionCompleteAsync() override;
    void OnPop() override;

    std::deque<int> UnlockSupporters();
    void SetTutorial() const;

    Ref<UnlockSupporterDirectionSubController> directionSubController;
    Ref<UnlockSupporterDetailSubController> resultSubController;
    Inject<SupporterViewModel> _supporterVm;
    Inject<MissionViewModel> _missionVm;
    // Set by the end message and polled in OnTransitionCompleteAsync.
    bool _unlockDirectionEnd = false;
};

DESCRIBE(SupporterUnlockDirectionPopupController, PopupController) {
    BIND(directionSubController, resultSubController);
}

void SupporterUnlockDirectionPopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
}

void SupporterUnlockDirectionPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // Cleared on each push, or the value left by an earlier opening would end the wait at once.
    // The subscription is made here, before the animation is started, so that its end message
    // cannot be missed.
    _unlockDirectionEnd = false;
    Broker::Receive<UnlockSupporterDirectionSubController::DirectionEndMessage>().Subscribe(
        UntilPopped(), [this] { _unlockDirectionEnd = true; });
}

Task<> SupporterUnlockDirectionPopupController::OnTransitionCompleteAsync() {
    constexpr float BreathSeconds = 0.3f;
    directionSubController->PushAndShow();
    // The models change while the animation plays, not after it, so the unlock does not depend on
    // the clip reaching its end.
    const std::deque<int> queue = UnlockSupporters();
    co_await WaitUntil([this] { return _unlockDirectionEnd; }, Token());
    co_await Delay(BreathSeconds, Token());
    // Only hidden here; OnPop pops this view, and with that its animator is switched off.
    directionSubController->Hide();
    resultSubController->PushAndShow({{"queue", queue}});
}

/// One who is owned already is introduced again, and keeps level and slot.
std::deque<int> SupporterUnlockDirectionPopupController::UnlockSupporters() {
    std::deque<int> queue;
    int gained = 0;
    for (const int index : _supporterVm->GetReadyToUnlockSupporterList()) {
        const SupporterModelPtr model = _supporterVm->GetModelBySupporterIndex(index);
        if (!model) continue;
        queue.push_back(index);
        // The index is queued before this test, so an owned supporter is introduced but not
        // counted. With one locked and one owned supporter waiting, the queue holds two and gained
        // is 1.
        if (model->SlotState != SupporterSlotState::Locked) continue;
        model->SlotState = SupporterSlotState::New;
        model->ChangeLevel(1);
        // Comes after the slot state and level are set, because the mission view model is handed
        // the model itself.
        _missionVm->AddMissionProgressBySupporter(model);
        ++gained;
    }
    // The general unlock mission gets one report with the total, while the one above is made for
    // each supporter.
    if (gained > 0) _missionVm->AddMissionProgress(MasterData::MissionType::UnlockSupporter, gained);
    _missionVm->RequestAllMissionUpdate();
    return queue;
}

void SupporterUnlockDirectionPopupController::SetTutorial() const {
    for (const int index : _supporterVm->GetReadyToUnlockSupporterList()) {
        const Supporter* row = Supporter::Manager.TryGet(index);
        // The flag depends only on Mc1 being in the waiting list, so it is also set when Mc1 was
        // owned before.
        if (row && row->Type == MasterData::SupporterType::Mc1) TreeVariables::Global().Set("reward_mc1", true);
    }
}

void SupporterUnlockDirectionPopupController::OnPop() {
    // Before the base, in which whoever waits for this popup goes on and may queue the next supporter.
    SetTutorial();
    // Must follow SetTutorial, which reads this list.
    _supporterVm->ClearReadyToUnlockSupporterList();
    directionSubController->PopAndHide();
    resultSubController->PopAndHide();
    PopupController::OnPop();
}

}  // namespace Lurewick
