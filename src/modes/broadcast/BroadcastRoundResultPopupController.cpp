/*
 * Presents the end of a broadcast round: first the golden badge, then the counted-up numbers, then
 * the items and buttons, which accept clicks as the last step. Everything about the round is read
 * from the view model's selected round, never from the push parameters. From here the player can
 * go home, to the round selection, on to the next round or into the same one again; that last way
 * needs the server's consent before the fighting page is reset and this popup closes.
 */
#include "MasterData/TextTables.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "fighting/states/FightingPageController.h"
#include "kit/ViewKit.h"
#include "modes/result/RoundResultDetails.h"
#include "modes/result/RoundResultPopupController.h"
#include "online/TimeTool.h"
#include "state/BuffEffectionViewModel.h"
#include "state/DontShowRepeatService.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// The result of a broadcast round, with the ways home, to the round selection and into the same round again.
class BroadcastRoundResultPopupController : public RoundResultPopupController {
    COMPONENT(BroadcastRoundResultPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void SetRewards() override;
    Task<> PageDirectionAsync() override;

    // Dereferences the selection unchecked, so a round must be selected for as long as this popup
    // is up.
    const BroadcastRoundModel& Round() const { return *_episodeVm->SelectedRoundModel; }
    bool NeedsFailureGuide() const;
    void Home_Click() { FlowNavigationHelper::GoBackHome(TransitionType::LoadingPage); }
    void SelectRound_Click();
    void HelpButton_Click();
    void Retry_Click();
    Task<> RetryProcess();
    void NextRound_Click();
    void ShowStoryMission();

    Ref<RoundResultGoldenBadgeDetail> roundResultGoldenBadgeDetail;
    Ref<RoundResultConditionDetail> roundResultConditionDetail;
    Ref<Behaviour> guideBehavior;
    Ref<Button> homeButton, selectRoundButton, retryButton, helpButton;
    Ref<Text> energyAmountLabel;
    Inject<EpisodeViewModel> _episodeVm;
};

DESCRIBE(BroadcastRoundResultPopupController, RoundResultPopupController) {
    BIND(roundResultGoldenBadgeDetail, roundResultConditionDetail, guideBehavior, homeButton, selectRoundButton,
         retryButton, helpButton, energyAmountLabel);
    HANDLERS(NextRound_Click, ShowStoryMission);
}

void BroadcastRoundResultPopupController::OnCreate() {
    RoundResultPopupController::OnCreate();
    OnClick(homeButton, this, Fx::fx_btn_main, &Self::Home_Click);
    OnClick(selectRoundButton, this, Fx::fx_btn_main, &Self::SelectRound_Click);
    OnClick(retryButton, this, Fx::fx_btn_main, &Self::Retry_Click);
    OnClick(helpButton, this, Fx::fx_btn_check, &Self::HelpButton_Click);
    // The newcomer's guide ends with the way to the story.
    guideBehavior->Event("ShowStoryMission").Subscribe(this, [this] { ShowStoryMission(); });
}

void BroadcastRoundResultPopupController::OnPush(Parameters parameters) {
    RoundResultPopupController::OnPush(parameters);
    // A level-up on this very screen brings energy.
    PlayerVm->Energy().Subscribe(UntilPopped(), [this](int energy) {
        // Runs again at each change of energy, so the cost of a retry is always set against the
        // current balance.
        energyAmountLabel->SetText(CurrencyTool::ToColorString(Round().Data->RequriredEnergyAmount, energy));
    });
    selectRoundButton->SetActive(Round().IsCleared());
}

void BroadcastRoundResultPopupController::OnPop() {
    RoundResultPopupController::OnPop();
    // Undoes what PageDirectionAsync turned on, so that the next push does not begin with the
    // guide already running.
    guideBehavior->SetEnabled(false);
    SetActiveSafe(guideBehavior, false);
}

void BroadcastRoundResultPopupController::SetRewards() {
    SetRoundRewards(_episodeVm->RewardBox);
    SetEventInfo();
}

Task<> BroadcastRoundResultPopupController::PageDirectionAsync() {
    // DirectionAsync is given no token, so the wait for it is tied to the popup's own token here.
    co_await WithCancellation(roundResultGoldenBadgeDetail->DirectionAsync(), Token());
    co_await CountUpAsync();
    // Read once and kept across the wait below, so that the guide and the failure popup are
    // decided on the same answer: a guided player gets the guide and not the popup.
    const bool isGuided = TreeVariables::Global().IsTrue("ready_tutorial6");
    if (isGuided) SetActiveSafe(guideBehavior, true);
    co_await ShowItemsAndButtonsAsync();

    // The guide's object may already be showing, but its behaviour starts only now that the items
    // and buttons are in place.
    guideBehavior->SetEnabled(true);
    if (!isGuided && NeedsFailureGuide()) FlowNavigationHelper::PushPopup(Popup::BroadcastRoundFailure);
    buttonCanvasGroup->SetInteractable(true);
    if (!Round().IsCleared()) _episodeVm->IsShopRecommendPop = true;
}

bool BroadcastRoundResultPopupController::NeedsFailureGuide() const {
    const bool dismissedToday = TimeTool::IsOverDay(Resolve<DontShowRepeatService>().IsRoundFailurePopupCloseDate());
    // The round's record and this attempt are both asked. A player who cleared the round earlier
    // and fails it now does not get the guide, since IsCleared() is already true.
    return !dismissedToday && !Round().IsCleared() && !_episodeVm->Analytics.IsClear();
}

void BroadcastRoundResultPopupController::SelectRound_Click() {
    FlowNavigationHelper::ChangePage(Page::Broadcast, {{"short_cut", Round().Data->Index}},
                                     TransitionType::LoadingPage);
}

void BroadcastRoundResultPopupController::HelpButton_Click() {
    using MasterData::Guide;
    const auto guides = Guide::Manager.FindAll(
        [](const Guide* row) { return row->LocationType == MasterData::LocationType::BroadcastRoundResult; });
    FlowNavigationHelper::PushPopup(Popup::Guide, {{"guides", guides}});
}

void BroadcastRoundResultPopupController::Retry_Click() {
    using State = EpisodeViewModel::SinglePlayableState;
    // The check comes before any request: a full inventory and a lack of energy are each answered
    // with an offer or a message, and only Avail goes on to the server.
    const State state = _episodeVm->CheckSinglePlayEnterState(Round().Data->RequriredEnergyAmount);
    if (state == State::Avail) {
        RetryProcess();
    } else if (state == State::FullGear) {
        OfferInventoryRoom();
    } else if (state == State::NotEnoughEnergy) {
        FlowNavigationHelper::PushPopup(Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                                                         {"explain", LocalizeHelper::FromSystemMessage("SSC000057")},
                                                         {"ok", true}});
    }
}

Task<> BroadcastRoundResultPopupController::RetryProcess() {
    // Off while the request is under way, so that a second click cannot begin the round twice.
    retryButton->SetInteractable(false);
    const auto request = _episodeVm->RequestCampaignStageBegin();
    co_await request;
    // This comes before the error check, so that the player can try again after a failed request.
    retryButton->SetInteractable(true);
    if (request.IsError()) co_return;
    BuffVm->CheckEndBuffes();
    MissionVm->RequestAllMissionUpdate();
    // The popup does not close itself here but leaves that to whoever runs the callback. The
    // callback may run later, so it holds a Ref and tests it in case the popup is gone by then.
    Broker::Publish(Fighting::FightingPageController::ResetControllerMessage{[popup = Ref(this)] {
        if (popup) popup->OnClickClose();
    }});
}

void BroadcastRoundResultPopupController::NextRound_Click() {
    // Relies on consecutive rounds having consecutive indices: from the round with Index 12 the
    // shortcut leads to 13.
    FlowNavigationHelper::ChangePage(Page::FishingReady, {{"short_cut", Round().Data->Index + 1}},
                                     TransitionType::LoadingPage);
}

void BroadcastRoundResultPopupController::ShowStoryMission() {
    FlowNavigationHelper::PushPopup(Popup::MissionNotification, {{"tutorial_story_mission", true}});
}

}  // namespace Lurewick
