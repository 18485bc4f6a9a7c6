/*
 * Readies a round and starts it in one of two modes, a normal fight or a continuity run over
 * several fish. OnPrepareAsync settles the selected round first, because Row, the panels and the
 * energy price all read it. After that _isNormalMode decides which panel shows, what the start
 * costs and which request is sent; when it changes, ConvertBottomSideDetail must run to bring the
 * view into line. The start button checks gear room and energy before it commits to a request.
 */
#include "MasterData/FishTables.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/broadcast/FishingReadyDetails.h"
#include "screens/gear/EquipmentDetail.h"
#include "screens/home/Recommendations.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/event/EventViewModel.h"
#include "state/fight/FightingTypes.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// The last screen before a broadcast round; it also starts continuity runs.
/// Parameter "short_cut": a round's index, -1 for the latest open round, or 0 for the selected one.
class FishingReadyPageController : public PageController {
    COMPONENT(FishingReadyPageController);

public:
    std::string GetNavigationName() override { return LocalizeHelper::FromUI(IsEpisode() ? "SUI000046" : "SUI000451"); }

private:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnForeground(const std::string& viewName) override;
    void OnHid() override;
    void OnPop() override;

    // There is no null check, so a round must be selected before anything here calls this.
    const MasterData::EpisodeRound* Row() const { return _episodeVm->SelectedRoundModel->Data; }
    bool IsEpisode() const { return Row()->Type == MasterData::WorldType::Episode; }
    int RequiredEnergy() const;
    void UpdateEnergyLabel();
    void UpdateStatus();
    void UpdateRoundState();
    void CheckEpisodeRewardEvent();
    void CheckcontinuityToggleState();
    void ConvertBottomSideDetail();
    void OnClickToggleLock();
    Task<> OnToggleChangeContinuity(bool on);
    void ChangePlayMode();
    void OnClickStartFishing();
    Task<> StartRound();
    void StartContinuityRun();

    Ref<Button> startButton, toggleLockButton;
    Ref<Text> energyAmountLabel, alertRoundStateLabel;
    Ref<Toggle> continuityToggle;
    Ref<GameObject> toggleBoxObj, alertRoundStateObj, episodeRewardEventObj;
    Ref<ReadyPageEquipmentDetail> pageEquipmentDetail;
    Ref<FishingReadySupporterDetail> supporterDetail;
    Ref<FishingReadyInfoDetail> infoDetail;
    Ref<FishingReadyGoalFishDetail> goalFishDetail;
    Ref<FishingReadyContinuityDetail> continuityDetail;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<StatusViewModel> _statusVm;
    Inject<MissionViewModel> _missionVm;
    // Kept apart from the toggle's own state, because a refused switch leaves the toggle on for a
    // while as the mode stays normal.
    bool _isNormalMode = true;
};

DESCRIBE(FishingReadyPageController, PageController) {
    BIND(startButton, energyAmountLabel, continuityToggle, toggleBoxObj, toggleLockButton, alertRoundStateObj,
         alertRoundStateLabel, episodeRewardEventObj, pageEquipmentDetail, supporterDetail, infoDetail, goalFishDetail,
         continuityDetail);
}

void FishingReadyPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(startButton, this, Fx::fx_btn_main, &Self::OnClickStartFishing);
    toggleLockButton->OnClick.Subscribe(this, [this] { OnClickToggleLock(); });
    continuityToggle->OnValueChanged.Subscribe(this, [this](bool on) { OnToggleChangeContinuity(on); });
}

Task<> FishingReadyPageController::OnPrepareAsync(Parameters parameters) {
    // The round is set before the first await, since the goal fish is taken from Row. Without the
    // parameter the default 0 leaves the selection as it is.
    if (const int shortCut = parameters.GetValueOrDefault("short_cut", 0); shortCut > 0) {
        _episodeVm->SetRound(_episodeVm->GetRound(shortCut));
    } else if (shortCut == -1) {
        _episodeVm->SetRound(_episodeVm->PlayableLastRoundModel());
    }
    _statusVm->SetMyUserStatus();
    co_await goalFishDetail->PrepareAsync(Row()->GoalFishIndex);
    co_await pageEquipmentDetail->ShowEquipment(MasterData::WorldType::Episode);
    co_await PageController::OnPrepareAsync(parameters);
}

void FishingReadyPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // The page may be one that was used for another round.
    _isNormalMode = true;
    // Without notify, so that the reset does not run the toggle's handler with its sound and mode
    // change.
    continuityToggle->SetIsOnWithoutNotify(false);
    continuityToggle->SetActive(IsEpisode());
    // The price of a continuity run is per fish, so a new count means a new price.
    continuityDetail->ContinuityCount.Subscribe(UntilPopped(), [this] { UpdateEnergyLabel(); });
    // Skip(1) passes over the first value; the calls below draw the first state themselves.
    _playerVm->Energy().Skip(1).Subscribe(UntilPopped(), [this] { UpdateEnergyLabel(); });
    Resolve<ItemViewModel>().SelectedEquipment.Skip(1).Subscribe(UntilPopped(), [this] { UpdateStatus(); });
    UpdateStatus();
    ConvertBottomSideDetail();
    CheckEpisodeRewardEvent();
    CheckcontinuityToggleState();
    AudioHelper::PlaySelectedMcBgm();
}

void FishingReadyPageController::OnShow() {
    PageController::OnShow();
    UpdateStatus();
    ConvertBottomSideDetail();
    // The flag goes first; the offer then keeps to what the player has already been shown.
    if (std::exchange(_episodeVm->IsShopRecommendPop, false) &&
        Recommendations::IsDue(MasterData::OccurCondition::Broadcast)) {
        Recommendations::OfferContinuousProduct();
    }
}

// Gear, supporters and unlocks may have changed on the page above, so they are drawn again. Unlike
// OnPush this leaves the mode and the toggle's setting alone, and a chosen continuity run survives
// the visit.
void FishingReadyPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    UpdateStatus();
    pageEquipmentDetail->UpdateForeground();
    supporterDetail->SetEquippedSupporters();
    ConvertBottomSideDetail();
    CheckcontinuityToggleState();
    CheckEpisodeRewardEvent();
    AudioHelper::PlaySelectedMcBgm();
}

void FishingReadyPageController::OnHid() {
    PageController::OnHid();
    // The fish is only hidden here, and its DeInitialize waits for OnPop, because
    // ConvertBottomSideDetail can show it again when the page returns.
    goalFishDetail->Hide();
    pageEquipmentDetail->DeInitialize();
}

void FishingReadyPageController::OnPop() {
    PageController::OnPop();
    goalFishDetail->DeInitialize();
    _missionVm->RequestProgressMission();
}

int FishingReadyPageController::RequiredEnergy() const {
    if (_isNormalMode) return Row()->RequriredEnergyAmount;
    // The repeat table holds a price per fish under the round's own index: at 6 energy and a count
    // of 4 the run costs 24.
    return MasterData::RepeatFishing::Manager.GetItemByIndex(Row()->Index)->RequriredEnergyAmount *
           continuityDetail->ContinuityCount.Value();
}

void FishingReadyPageController::UpdateEnergyLabel() {
    energyAmountLabel->SetText(CurrencyTool::ToColorString(RequiredEnergy(), _playerVm->Energy().Value()));
}

void FishingReadyPageController::UpdateStatus() {
    // The order matters: CheckState weighs the round against the status set here, and
    // UpdateRoundState reads the AlertState that CheckState leaves.
    _statusVm->SetMyUserStatus();
    infoDetail->CheckState();
    UpdateRoundState();
}

void FishingReadyPageController::UpdateRoundState() {
    const ReadyPageAlertState alert = infoDetail->AlertState;
    alertRoundStateObj->SetActive(_isNormalMode && alert != ReadyPageAlertState::None);
    alertRoundStateLabel->SetText(ReadyFitnessDetail::WarningText(alert));
}

void FishingReadyPageController::CheckEpisodeRewardEvent() {
    episodeRewardEventObj->SetActive(Resolve<EventViewModel>().IsAvailEvent(MasterData::HomeEventType::EpisodeReward));
}

void FishingReadyPageController::CheckcontinuityToggleState() {
    const bool isUnlocked = _episodeVm->IsAllClearedEpisode(_episodeVm->GetEpisode(1)->ArrayNumber + 1);
    // One flag drives all three, so the lock button, whose click explains the condition, stands in
    // for the toggle while that is locked.
    continuityToggle->SetInteractable(isUnlocked);
    toggleBoxObj->SetActive(isUnlocked);
    toggleLockButton->SetActive(!isUnlocked);
}

void FishingReadyPageController::OnClickToggleLock() {
    Resolve<HeadlineController>().AddHeadline(Format(LocalizeHelper::FromSystemMessage("SSC000051"),
                                                     LocalizeHelper::FromName(Row()->NameTerm),
                                                     EpisodeViewModel::NumberOfRound));
}

Task<> FishingReadyPageController::OnToggleChangeContinuity(bool on) {
    if (Pushed) AudioHelper::Play(Fx::fx_btn_check);
    // A round without a perfect clear is refused for continuity: the message shows and the method
    // ends with _isNormalMode untouched.
    if (on && !EpisodeViewModel::IsPerfectClear(_episodeVm->SelectedRoundModel)) {
        co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                             {"explain", LocalizeHelper::FromSystemMessage("SSE000011")}});
        // Off again as the player would turn it: the toggle sounds as the message closes, and the mode stays.
        continuityToggle->SetIsOn(false);
        co_return;
    }
    // The argument asks for continuity and _isNormalMode says the opposite, so equal values mean
    // that a switch is due. Turned on in normal mode, true equals true and the mode flips. Turned
    // off in normal mode, false differs from true and nothing flips, which the forced
    // SetIsOn(false) above relies on.
    if (_isNormalMode == on) ChangePlayMode();
    ConvertBottomSideDetail();
}

void FishingReadyPageController::ChangePlayMode() { _isNormalMode = !_isNormalMode; }

void FishingReadyPageController::ConvertBottomSideDetail() {
    _isNormalMode ? continuityDetail->Hide() : continuityDetail->Show();
    _isNormalMode ? goalFishDetail->Show() : goalFishDetail->Hide();
    // A continuity run needs a count above 0, which SetCount cannot give once no fish are left for
    // the day.
    startButton->SetInteractable(_isNormalMode || continuityDetail->ContinuityCount.Value() > 0);
    UpdateRoundState();
    UpdateEnergyLabel();
}

void FishingReadyPageController::OnClickStartFishing() {
    using State = EpisodeViewModel::SinglePlayableState;
    // One check serves both modes, because RequiredEnergy already takes the mode into account.
    // Either refusal opens a popup and sends no request, so the player has to press start again.
    const State state = _episodeVm->CheckSinglePlayEnterState(RequiredEnergy());
    if (state == State::FullGear) {
        OfferInventoryRoom();
    } else if (state == State::NotEnoughEnergy) {
        FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync(LocalizeHelper::FromUI("SUI000134"),
                                                                    LocalizeHelper::FromSystemMessage("SSQ000000"));
    } else if (_isNormalMode) {
        StartRound();
    } else {
        StartContinuityRun();
    }
}

Task<> FishingReadyPageController::StartRound() {
    const auto request = _episodeVm->RequestCampaignStageBegin();
    co_await request;
    // On an error the music goes on and the page stays.
    if (request.IsError()) co_return;
    _missionVm->RequestCompletedMission();
    AudioHelper::StopSelectedMcBgm();

    // Captures nothing, so the copy kept in the finish callback stays valid after this coroutine
    // has ended.
    const auto openFight = [](bool closeCurrent, TransitionType transition) {
        FlowNavigationHelper::PushPage(Page::FightingBroadcast, {{"mode", FightingMode::Broadcast}}, closeCurrent,
                                       transition);
    };
    // When IsShowEpisodeDialog holds, the fight opens at once over this page. Otherwise the
    // direction page comes first, and its finish callback opens the fight with closeCurrent true,
    // so that the direction page gives way to it.
    if (EpisodeViewModel::IsShowEpisodeDialog(_episodeVm->SelectedRoundModel))
        co_return openFight(false, TransitionType::LoadingPage);
    // The loading transition is spent here, so the later step to the fight uses none.
    FlowNavigationHelper::PushPage(
        Page::EpisodeDirection,
        {{"fish_info", _episodeVm->GetSelectedEpisodeRoundGoalFishData()},
         {"finish", std::function<void()>([openFight] { openFight(true, TransitionType::None); })},
         {"preload_key", FlowNavigationHelper::ToPageTemplateName(Page::FightingBroadcast)}},
        false, TransitionType::LoadingPage);
}

void FishingReadyPageController::StartContinuityRun() {
    // The page changes only when the request succeeds; after a failure the ready page stays.
    _episodeVm->RequestContinuityFishingStart(Row()->Index, continuityDetail->ContinuityCount.Value())
        .OnSuccess(this, [] { FlowNavigationHelper::ChangePage(Page::ContinuityFishing); });
}

}  // namespace Lurewick
