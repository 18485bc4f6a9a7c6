/*
 * Drives the page of a continuity run: it lists the fish, counts the time down and brings the run
 * to its end. A countdown under one shared key calls Next on each tick, which has the view model
 * check for landed fish and then redraws, and calls Complete when the time is up. Running out of
 * time, stopping and paying all meet in PushResultPopup, which sends the completion request and
 * opens the closing popups. The run itself lives in the view model; the page adds _isEnding, which
 * paths that have waited must test again before they act.
 */
#include "engine/ui/RecyclingList.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/widgets/GameWidgets.h"
#include "online/TimeTool.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

std::string ClockText(float seconds) { return TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)); }

}  // namespace

/// One fish of the run: its time, and later its rewards. The page sets it up anew every second.
class ContinuityProgressCellController : public ListCell {
    COMPONENT(ContinuityProgressCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> onProgressObj, onCompleteObj;
    Ref<Text> numberLabel, remainTimeLabel, gearAmountLabel, goldAmountLabel, friendlyAmountLabel, expAmountLabel;
};

DESCRIBE(ContinuityProgressCellController, ListCell) {
    BIND(numberLabel, onProgressObj, onCompleteObj, remainTimeLabel, gearAmountLabel, goldAmountLabel,
         friendlyAmountLabel, expAmountLabel);
}

void ContinuityProgressCellController::SetupCell(int index, const std::any& content) {
    // The cast must name the exact stored type: content holding anything but a
    // ContinuityFishingRoundModelPtr throws std::bad_any_cast. The pointer must not be null
    // either.
    const ContinuityFishingRoundModel& fish = *std::any_cast<const ContinuityFishingRoundModelPtr&>(content);
    // A fish with its rewards shows the complete object; a fish in any other state shows the
    // progress object. Every label is written on every call, so a reused cell keeps nothing of the
    // fish it showed before.
    const bool hasRewards = fish.FishingState == ContinuityFishingState::GetReward;
    const bool isOnHook = fish.FishingState == ContinuityFishingState::Progress;
    numberLabel->SetText(std::to_string(fish.Number));
    onProgressObj->SetActive(!hasRewards);
    onCompleteObj->SetActive(hasRewards);
    // The time belongs to the round in progress and not to this fish, so a fish in another state
    // gets an empty text instead of the same clock.
    remainTimeLabel->SetText(isOnHook ? ClockText(Resolve<EpisodeViewModel>().RemainRoundProgressSeconds()) : "");
    gearAmountLabel->SetText(std::to_string(fish.GearRewardAmount));
    goldAmountLabel->SetText(std::to_string(fish.GoldRewardAmount));
    friendlyAmountLabel->SetText(std::to_string(fish.FriendlyRewardAmount));
    expAmountLabel->SetText(std::to_string(fish.ExpRewardAmount));
}

/// Shows the run in progress, and ends it: by time, by stopping, or at once for pearls.
class ContinuityFishingPageController : public PageController {
    COMPONENT(ContinuityFishingPageController);

public:
    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000053"); }

private:
    static constexpr MasterData::AdType AdsType = MasterData::AdType::ContinueFishing;
    static constexpr auto Pearls = EpisodeViewModel::ContinuityCompleteCurrencyType;

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override { return CatchUp(); }
    Task<> OnForegroundingAsync(std::string viewName) override { return CatchUp(); }
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnHid() override;
    void OnPop() override;

    const ContinuityFishingModel& Run() const { return _episodeVm->ContinuityFishingModel; }
    // The price falls as fish land: with 3 unfinished fish it is three times the base price, and
    // with none left it is 0.
    int CompletePrice() const { return Run().UnfinishedCount() * EpisodeViewModel::ContinuityCompleteBasePrice; }
    int HeldEnergy() const;
    Task<> CatchUp();
    void CheckStart();
    Task<> Next();
    void Complete();
    void UpdatePage();
    Task<> ClickStopButton();
    Task<> ClickCompleteButton();
    Task<> PushResultPopup(bool isNow);

    Ref<RecyclingList> loopScroll;
    Ref<AdvertisementsDetail> adsDetail;
    /// Gear, gold, friendship, experience.
    std::vector<Ref<Text>> rewardAmountLabel;
    std::vector<Ref<GameObject>> eventObjs;
    Ref<Text> continuityFishingCountLabel, remainTimeLabel, remainEnergyLabel;
    Ref<Button> stopButton;
    Ref<CurrencyButton> completeButton;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<PlayerViewModel> _playerVm;
    /// The time may run out while a question is open, and the run must end only once.
    bool _isEnding = false;
};

DESCRIBE(ContinuityFishingPageController, PageController) {
    BIND(loopScroll, adsDetail, rewardAmountLabel, eventObjs, continuityFishingCountLabel, remainTimeLabel,
         remainEnergyLabel, stopButton, completeButton);
}

void ContinuityFishingPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(stopButton, this, Fx::fx_btn_cancel, &Self::ClickStopButton);
    OnClick(completeButton->TargetButton(), this, Fx::fx_btn_sub, &Self::ClickCompleteButton);
}

// Runs before the push and again on each return to the foreground, so that rounds which ended in
// the meantime are accounted for before the player sees the page.
Task<> ContinuityFishingPageController::CatchUp() {
    // OnHid takes this set-up down, so it is made anew whenever the page comes forward.
    adsDetail->InitializeAdsDetail(AdsType, {}, [this] {
        const int minutes = Resolve<AdvertisementsViewModel>().GetAdvertisementsModelByAdType(AdsType)->ProcessTime;
        _episodeVm->SetReduceByAdsSeconds(static_cast<float>(minutes));
    });
    // Before the push the flag may still be true from an earlier visit, since OnPush is what
    // clears it; only a pushed page may trust it.
    if (Pushed && _isEnding) co_return;
    co_await _episodeVm->CheckCompleteRound();
    // A first opening needs no drawing here, because OnShow draws the page through CheckStart.
    if (Pushed) UpdatePage();
}

void ContinuityFishingPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // A successful ending leaves the flag raised, so a new visit has to lower it before OnShow
    // reads it.
    _isEnding = false;
}

void ContinuityFishingPageController::OnShow() {
    PageController::OnShow();
    // If the page shows again while the run is ending, it must not bring back the countdown that
    // PushResultPopup has removed.
    if (!_isEnding) CheckStart();
    adsDetail->HasAdsTimeCheckKey();
}

void ContinuityFishingPageController::OnHid() {
    PageController::OnHid();
    adsDetail->DeInitializeDetail();
    // Stops the ticks while the page is hidden. OnShow registers the countdown again with the time
    // that is then left.
    TimeCheckHelper::Unregister(EpisodeViewModel::TimeCheckKey);
}

void ContinuityFishingPageController::OnPop() {
    PageController::OnPop();
    // The countdown's callbacks hold this page, so the key is also released here and does not rely
    // on OnHid alone.
    TimeCheckHelper::Unregister(EpisodeViewModel::TimeCheckKey);
    Resolve<MissionViewModel>().RequestProgressMission();
}

void ContinuityFishingPageController::CheckStart() {
    // CheckStart runs on every show and after a failed request, so the former entry is removed
    // first to keep a single countdown under the key.
    TimeCheckHelper::Unregister(EpisodeViewModel::TimeCheckKey);
    // The remaining time is read once, at registration. The callbacks do not wait for the tasks
    // they start, which is why Next tests _isEnding again after its own wait.
    TimeCheckHelper::RegisterRemainingTimeEvent(
        EpisodeViewModel::TimeCheckKey, _episodeVm->RemainTotalProgressSeconds(), this, [this](double) { Next(); },
        [this] { Complete(); });
    UpdatePage();
}

Task<> ContinuityFishingPageController::Next() {
    // The view model may count the run as finished before the countdown reports its end. Whichever
    // comes first starts the ending, and Complete ignores the later call.
    if (_episodeVm->IsCompleteContinuityFishing()) co_return Complete();
    remainTimeLabel->SetText(ClockText(_episodeVm->RemainTotalProgressSeconds()));
    const bool hasLanded = co_await _episodeVm->CheckCompleteRound();
    // A button may have begun the ending during the wait; PushResultPopup then does the redrawing.
    if (_isEnding) co_return;
    // A landed fish changes the totals, the price and the list, so the whole page is redrawn.
    // Otherwise only the clock on the current fish has moved, and refreshing the cells is enough.
    hasLanded ? UpdatePage() : loopScroll->RefreshCells();
}

void ContinuityFishingPageController::Complete() {
    if (_isEnding) return;
    // Stopping leaves this call out: only a run that ended by time or by payment is completed in
    // the view model before the request goes out.
    _episodeVm->CompleteContinuityFishing();
    PushResultPopup(false);
}

// The energy of the fish not yet caught: 4 unfinished fish at 5 energy each give 20. The run's
// Index must name a row of the table, even when no fish is left, because the row is read in any
// case.
int ContinuityFishingPageController::HeldEnergy() const {
    return Run().UnfinishedCount() *
           MasterData::RepeatFishing::Manager.GetItemByIndex(Run().Index)->RequriredEnergyAmount;
}

void ContinuityFishingPageController::UpdatePage() {
    using Reward = Packet::Common::ContinuityFishingReward;
    // The order must match rewardAmountLabel, as the position alone ties an amount to its label.
    // Fewer than four bound labels make at() throw.
    constexpr std::array Amounts{&Reward::gear_reward, &Reward::gold_reward, &Reward::friendly_reward,
                                 &Reward::exp_reward};
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        // Each total is summed afresh, so repeated redraws do not count a reward twice. Two
        // rewards with 10 and 15 gold put 25 into the second label.
        int total = 0;
        for (const Reward& reward : Run().GainedRewards) total += reward.*Amounts[i];
        rewardAmountLabel.at(i)->SetText(CurrencyTool::ToString(total));
    }
    continuityFishingCountLabel->SetText(Format("{0}/{1}", Run().NowCount, Run().MaxCount));
    remainTimeLabel->SetText(ClockText(_episodeVm->RemainTotalProgressSeconds()));
    SetActiveSafe(eventObjs, Resolve<EventViewModel>().IsAvailEvent(MasterData::HomeEventType::EpisodeReward));
    remainEnergyLabel->SetText(std::to_string(HeldEnergy()));
    completeButton->SetCurrencyLabel(Pearls, CompletePrice(), _playerVm->GetCurrencyAmount(Pearls));
    loopScroll->Show(_episodeVm->GetContinuityFishingModel());
}

Task<> ContinuityFishingPageController::ClickStopButton() {
    const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                         {"explain", LocalizeHelper::FromSystemMessage("SSQ000009")},
                         {"cancel", true},
                         {"active_last_view", false}});
    // The run may have ended by time while the question was open; an Ok that comes too late is
    // then dropped.
    if (answer == PopupEndCode::Ok && !_isEnding) PushResultPopup(false);
}

Task<> ContinuityFishingPageController::ClickCompleteButton() {
    if (!_playerVm->HasEnoughCurrency(Pearls, CompletePrice())) {
        FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
        co_return;
    }
    const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::ConsumeCurrency, {{"title", LocalizeHelper::FromUI("SUI000134")},
                                 {"explain", LocalizeHelper::FromSystemMessage("SSQ000015")},
                                 {"button_label", LocalizeHelper::FromUI("SUI000172")},
                                 {"currency_type", Pearls},
                                 {"price_amount", CompletePrice()},
                                 {"active_last_view", false}});
    // Tested before anything is completed or requested, so a late Ok does not turn a run that is
    // already ending into a paid one.
    if (answer != PopupEndCode::Ok || _isEnding) co_return;
    _episodeVm->CompleteContinuityFishing();
    PushResultPopup(true);
}

Task<> ContinuityFishingPageController::PushResultPopup(bool isNow) {
    // The flag and the countdown are dealt with before the first wait, so no tick or button can
    // send a second request while this one is under way.
    _isEnding = true;
    TimeCheckHelper::Unregister(EpisodeViewModel::TimeCheckKey);
    // The request keeps a name of its own because it is asked for its error after it has been
    // awaited.
    const auto request = _episodeVm->RequestContinuityFishingComplete(isNow);
    const auto response = co_await request;
    if (request.IsError()) {
        // Lowered again so that the run can still be ended by a later attempt.
        _isEnding = false;
        _episodeVm->SetRequestRewardRounds();
        // With no time left, a countdown would only ask again at once; the stop button still can.
        _episodeVm->IsCompleteContinuityFishing() ? UpdatePage() : CheckStart();
        co_return;
    }
    UpdatePage();
    // A run stopped before its first fish skips the summary and goes straight to the result.
    if (Run().NowCount > 0) {
        // HeldEnergy still needs the run, so this popup must come before the result popup, which
        // resets it. The wait keeps the two in that order.
        co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::ContinuityFishingComplete, {{"total_count", Run().MaxCount}, {"remain_energy", HeldEnergy()}});
    }
    // Passing "rewards" is what makes the result popup clear the run. _isEnding stays true from
    // here until the next push.
    FlowNavigationHelper::PushPopup(Popup::ContinuityFishingResult, {{"rewards", response}});
}

}  // namespace Lurewick
