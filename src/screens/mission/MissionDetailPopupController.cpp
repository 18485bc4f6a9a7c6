/*
 * Fills a popup for one mission. Each push first resets the widgets to a plain state, then picks a
 * branch by the runtime type of "model"; the branch sets heading, detail, rewards, the client's
 * lines and finally the buttons. What a button does is kept as a stored closure, so the click
 * handlers are subscribed once and the state decides what they run. States that choose no button
 * of their own keep the confirm button from the reset. The advertisement button also depends on a
 * cool-down that may outlast a push.
 */
#include "screens/mission/MissionDetailPopupController.h"

#include "BaseFrame/UI/Bars.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/MissionTables.h"
#include "MasterData/ShopTables.h"
#include "kit/ColorHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/TimeTool.h"
#include "screens/home/ShortcutService.h"
#include "screens/mission/MissionDialogueBox.h"
#include "screens/mission/MissionRewards.h"
#include "screens/reward/RewardCells.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/mission/MissionHelper.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace ColorHelper;
using namespace LocalizeHelper;
using MasterData::Shortcut;
using enum MissionStatus;

DESCRIBE(MissionDetailPopupController, PopupController) {
    BIND(titleText, detailTitleText, detailDescriptionText, detailObject, notAcceptMissionObject, targetProgressBar,
         itemCellControllers, dialogueBox);
    BIND(topActionButton, topActionButtonText, topAdsImage, topAdsEffectObject, bottomActionButton,
         bottomActionButtonText, bottomActionButtonArrowImage);
}

void MissionDetailPopupController::OnCreate() {
    PopupController::OnCreate();
    // The handler runs a local copy, because an action may set a new one for the same button,
    // which would destroy the closure while it is still running. The test also covers a button
    // that has no action yet.
    topActionButton->OnClick.Subscribe(this, [this] {
        if (const Action action = _topButtonAction) action();
    });
    OnClick(bottomActionButton, this, Fx::fx_btn_sub, [this] {
        if (const Action action = _bottomButtonAction) action();
    });
}

void MissionDetailPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    dialogueBox->Clear();
    // These defaults must come before the model is read. The branches only switch things on, so a
    // top button or advertisement image from the last mission would otherwise stay visible.
    topActionButton->SetActive(false);
    topAdsImage->SetActive(false);
    StopAdsEffect();
    SetConfirmButton();

    const auto model = parameters.GetValue<MissionStatusModelPtr>("model");
    // The arrow stands until a line is typed; a client with nothing more to say in this state hides it.
    if (model) dialogueBox->SetArrowActive(true);
    // Casting a null pointer gives null, so a push without a model falls through all three
    // branches and keeps the confirm button.
    if (const auto story = std::dynamic_pointer_cast<StoryMissionModel>(model)) {
        SetStoryMissionModel(story);
    } else if (const auto accidental = std::dynamic_pointer_cast<AccidentalMissionModel>(model)) {
        if (accidental->Row) SetAccidentalMissionModel(accidental);
    } else if (const auto tutorial = std::dynamic_pointer_cast<TutorialMissionModel>(model)) {
        SetTutorialMissionModel(tutorial);
    }
    // A tutorial mission has no heading, and an empty band would read as a title that failed to load.
    titleText->GetTransform()->Parent()->GetGameObject()->SetActive(!titleText->GetText().empty());
}

void MissionDetailPopupController::OnPop() {
    PopupController::OnPop();
    // The pulse on the advertisement image loops forever, so nothing but this call would end it
    // after the popup has gone.
    StopAdsEffect();
    dialogueBox->Clear();
}

void MissionDetailPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

// What all kinds show

template <class MissionModel>
void MissionDetailPopupController::SetDetail(const MissionModel& model, bool isOpen, const std::string& nameTerm) {
    detailObject->SetActive(isOpen);
    notAcceptMissionObject->SetActive(!isOpen);
    // The parameters are set ahead of the name and description lookups below; keep that order,
    // since the terms are resolved as soon as they are asked for.
    MissionHelper::SetTermParams(model.Row);
    detailTitleText->SetText(isOpen ? FromName(nameTerm) : "...");
    detailDescriptionText->SetText(FromDescription(model.Row->DescriptionTerm));
    targetProgressBar->SetInitializedValue(model.TargetValue, model.NowProgressValue.Value());
}

/// As many as there are cells for.
void MissionDetailPopupController::SetRewardItems(int packageIndex, std::optional<int> supporterExp) {
    const auto items = MissionRewards::ItemsOf(packageIndex);
    for (std::size_t position = 0; position < itemCellControllers.size(); ++position) {
        ItemCellController& cell = *itemCellControllers[position];
        // The optional counts as 0 or 1 here. Without a value, the cells past the items are
        // inactive, which is what keeps the dereference below from reaching an empty optional.
        cell.SetActive(position < items.size() + supporterExp.has_value());
        if (position < items.size()) {
            cell.SetIcon(items[position]->ItemIndex, items[position]->RewardAmounts, items[position]->Type);
        } else if (cell.IsActiveSelf()) {
            cell.SetSupporterExpIcon(*supporterExp);
        }
    }
}

// Story

void MissionDetailPopupController::SetStoryMissionModel(const StoryMissionModelPtr& model) {
    const MasterData::StoryMission* row = model->Row;
    titleText->SetText(Format("#{0}", model->MissionNumber));
    SetDetail(*model, !model->IsNone(), row->MissionNameTerm);
    SetRewardItems(row->PackageIndex, row->SupportExpAmounts);
    // Ready plays the whole offer, while Progress repeats only its last line as a reminder. The
    // default takes in the remaining states, None among them, and plays the lines for a mission
    // that cannot be taken.
    switch (model->Status) {
        case Ready: dialogueBox->Play(row->BeforeAcceptDialogueEvent); break;
        case Progress:
            // Hidden here as well as by the typing, because a group without lines never starts to
            // type and would leave the arrow from OnPush standing.
            dialogueBox->SetArrowActive(false);
            dialogueBox->PlayLastLine(row->BeforeAcceptDialogueEvent);
            break;
        case Complete: dialogueBox->Play(row->CompletedDialogueEvent); break;
        default:
            dialogueBox->SetArrowActive(false);
            dialogueBox->Play(row->UnableDialogueEvent);
            break;
    }
    SetStoryMissionButton(model);
}

void MissionDetailPopupController::SetStoryMissionButton(const StoryMissionModelPtr& model) {
    const MasterData::StoryMission* row = model->Row;
    // The closure copies the shared pointer, so the model lives as long as the button can still
    // use it.
    if (model->IsReady())
        return SetBottomButton("SUI000354", ConfirmColor, [=, this] { AcceptStoryMissionActionAsync(model); });
    if (model->IsComplete()) {
        return SetBottomButton("SUI000006", RewardColor, [=, this] { CompleteStoryMissionActionAsync(model); });
    }
    // Order matters: a state other than Progress leaves the confirm button alone, and a true
    // result from the fishing check means that the blocked button is already in place.
    if (!model->IsProgress() || BlockWhileContinuityFishing(row->Shortcut)) return;

    if (row->Shortcut == Shortcut::ReadyFishing) {
        // Only ReadyFishing aims at a particular round. If that round is closed, the round index
        // that comes back with the answer supplies the name and number for the message.
        if (const auto [isOpen, roundIndex] = Resolve<EpisodeViewModel>().IsPossibleToMoveRound(row->ShortcutValue);
            !isOpen) {
            const auto* round = MasterData::EpisodeRound::Manager.GetItemByIndex(roundIndex);
            return SetBlockedButton(Format(FromSystemMessage("SSE000017"), FromName(round->NameTerm), round->Round));
        }
    }
    SetShortcutButton(row->Shortcut, row->ShortcutValue);
}

// Accidental

void MissionDetailPopupController::SetAccidentalMissionModel(const AccidentalMissionModelPtr& model) {
    titleText->SetText(FromName(model->Row->TitleTerm));
    SetDetail(*model, true, model->Row->NameTerm);
    SetRewardItems(model->Row->PackageIndex);
    SetAccidentalMissionDialog(*model);
    SetAccidentalMissionButton(model);
}

// A Ready mission is turned down with a fixed line while another accidental one is in progress.
// That line is set at once, with the portrait given separately, because it does not come from a
// dialogue group. In state None nothing is said.
void MissionDetailPopupController::SetAccidentalMissionDialog(const AccidentalMissionModel& model) {
    const MasterData::AccidentalMission* row = model.Row;
    if (model.IsReady() && _missionVm->HasProgressAccidentalMission()) {
        dialogueBox->SetNpcPortrait(row->PortraitName, MasterData::Emotion::Basic);
        dialogueBox->SetNpcDialog(FromName(row->ClientNameTerm), FromDescription("SDE_ACCIDENTAL_UNABLE"));
    } else if (model.IsReady()) {
        dialogueBox->Play(row->AcceptDialogueEvent);
    } else if (model.IsProgress()) {
        dialogueBox->PlayLastLine(row->AcceptDialogueEvent);
    } else if (!model.IsNone()) {
        dialogueBox->Play(row->CompletedDialogueEvent);
    }
}

void MissionDetailPopupController::SetAccidentalMissionButton(const AccidentalMissionModelPtr& model) {
    const MasterData::AccidentalMission* row = model->Row;
    if (model->IsReady()) {
        SetBottomButton("SUI000354", ConfirmColor, [=, this] { AcceptAccidentalMissionActionAsync(model); });
        // Must follow SetBottomButton, which makes the button interactable again. The offer stays
        // visible but cannot be accepted while another accidental mission is in progress or waits
        // to be claimed.
        bottomActionButton->SetInteractable(!_missionVm->HasProgressAccidentalMission() &&
                                            !_missionVm->HasCompleteAccidentalMission());
        _topButtonAction = [=, this] { AdsViewAction(model); };
        SetAdsButton();
    } else if (model->IsProgress()) {
        // The shortcut is set only when the check returned false; otherwise it would overwrite the
        // blocked button the check has just put there.
        if (!BlockWhileContinuityFishing(row->Shortcut)) SetShortcutButton(row->Shortcut, row->ShortcutValue);
        _topButtonAction = [=, this] { GiveUpActionAsync(model); };
        SetTopButton(FromUI("SUI000369"), AccidentalMissionGiveUpButtonColor, true);
    } else if (model->IsComplete()) {
        SetBottomButton("SUI000006", RewardColor, [=, this] { CompleteAccidentalMissionActionAsync(model, false); });
    }
}

// Tutorial

void MissionDetailPopupController::SetTutorialMissionModel(const TutorialMissionModelPtr& model) {
    const MasterData::TutorialMission* row = model->Row;
    titleText->SetText({});
    // A tutorial mission that is still Ready has not been accepted, so its detail stays closed.
    SetDetail(*model, !model->IsReady(), row->NameTerm);
    SetRewardItems(row->PackageIndex);
    switch (model->Status) {
        case Ready:
            dialogueBox->SetArrowActive(false);
            dialogueBox->Play(row->ReadyDialogueEventId);
            break;
        case Progress: dialogueBox->Play(row->AcceptDialogueEventId); break;
        case Complete: dialogueBox->Play(row->CompleteDialogueEventId); break;
        // Reached once the mission is past Complete, or in any other state without a case above.
        default: dialogueBox->Play(row->RewardDialogueEventId); break;
    }
    SetTutorialMissionButton(model);
}

void MissionDetailPopupController::SetTutorialMissionButton(const TutorialMissionModelPtr& model) {
    const MasterData::TutorialMission* row = model->Row;
    if (model->IsProgress()) {
        const bool isOwnProfile = row->Shortcut == Shortcut::MyInfo;
        // The profile shortcut needs a player's serial number, which differs from player to
        // player, so the signed-in player's own number replaces the value in the row. Other
        // shortcuts pass the row's value unchanged.
        SetShortcutButton(row->Shortcut,
                          isOwnProfile ? Resolve<PlayerViewModel>().UserSerialNumber : row->ShortcutValue);
    } else if (model->IsComplete()) {
        SetBottomButton("SUI000006", RewardColor, [=, this] { CompleteTutorialMissionActionAsync(model); });
    }
}

// The two buttons

void MissionDetailPopupController::SetBottomButton(const char* term, Color color, Action action, bool hasArrow) {
    bottomActionButton->SetInteractable(true);
    bottomActionButton->TargetGraphic()->SetColor(color);
    bottomActionButtonText->SetText(FromUI(term));
    bottomActionButtonArrowImage->SetActive(hasArrow);
    _bottomButtonAction = std::move(action);
}

void MissionDetailPopupController::SetConfirmButton(const char* term) {
    SetBottomButton(term, ConfirmColor, [] { FlowNavigationHelper::Pop(); });
}

void MissionDetailPopupController::SetShortcutButton(Shortcut shortcut, std::int64_t value) {
    // A mission that leads nowhere still needs a working button, so it gets a confirm button with
    // another caption, which just pops the popup.
    if (shortcut == Shortcut::None) return SetConfirmButton("SUI000308");
    SetBottomButton(
        "SUI000355", ShortcutColor, [=] { Resolve<ShortcutService>().PushShortcut(shortcut, value); }, true);
}

void MissionDetailPopupController::SetBlockedButton(std::string reason) {
    // Only the colour is that of a disabled button. It stays interactable, because the tap is what
    // brings up the reason.
    SetBottomButton("SUI000355", DisabledColor, [=] { Resolve<HeadlineController>().AddHeadline(reason); }, true);
}

// More than a test: when it returns true it has already replaced the bottom button, so the caller
// must not set another. Shortcuts that do not lead to fishing return false before the episode
// state is asked.
bool MissionDetailPopupController::BlockWhileContinuityFishing(Shortcut shortcut) {
    const bool leadsToFishing =
        shortcut == Shortcut::OverseaFishing || shortcut == Shortcut::ReadyFishing || shortcut == Shortcut::Broadcast;
    if (!leadsToFishing || !Resolve<EpisodeViewModel>().IsInProgressContinuityFishing()) return false;
    SetBlockedButton(FromUI("SUI000473"));
    return true;
}

// Leaves the action alone; callers store _topButtonAction themselves.
void MissionDetailPopupController::SetTopButton(std::string caption, Color color, bool isInteractable) {
    topActionButton->SetActive(true);
    topActionButton->SetInteractable(isInteractable);
    topActionButton->TargetGraphic()->SetColor(color);
    topActionButtonText->SetText(std::move(caption));
}

/// Joins the advertisement's cool-down if that is running.
void MissionDetailPopupController::SetAdsButton() {
    topAdsImage->SetActive(true);
    const std::string coolDown = AdvertisementsModel::TimeCheckKey(MasterData::AdType::AccidentalMission);
    // With no cool-down registered the button is ready at once. Otherwise it is shown disabled,
    // the first callback writes the remaining time into its caption, and the second makes it ready
    // when the time is up.
    if (!TimeCheckHelper::HasTimeCheckEvent(coolDown)) return SetAdsViewReady();
    // The caption stays empty until the countdown's next tick.
    SetTopButton({}, AdvertisementsInActiveColor, false);
    TimeCheckHelper::AddTimeCheckEvent(
        coolDown, UntilPopped(), [this](double seconds) { SetAdsViewCoolTimeString(seconds); },
        [this] { SetAdsViewReady(); });
}

void MissionDetailPopupController::SetAdsViewCoolTimeString(double seconds) {
    topActionButtonText->SetText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)));
}

void MissionDetailPopupController::SetAdsViewReady() {
    SetTopButton(FromUI("SUI000587"), AdvertisementsActiveColor, true);
    // Clears any earlier pulse first, so that two never run on the same image and the new one
    // starts from scale 1. The effect object is switched on afterwards because this call switches
    // it off.
    StopAdsEffect();
    topAdsEffectObject->SetActive(true);
    PunchScale(topAdsImage, {0.1f, 0.1f, 1}, 1.5f, 6, 1).SetEase(Ease::OutBack).SetLoops(LoopForever);
}

void MissionDetailPopupController::StopAdsEffect() {
    topAdsEffectObject->SetActive(false);
    // Killing a tween leaves the image at whatever scale it had reached. The reset has to come
    // second, or a tween still running could overwrite it.
    KillTweens(topAdsImage);
    topAdsImage->SetLocalScale(Vector3(1));
}

}  // namespace Lurewick
