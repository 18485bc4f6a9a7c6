/*
 * Runs the wait for a realtime match, from joining to the loading page. Session events drive it: a
 * successful join asks to enter a match, a formed match takes the ticket and starts the linking of
 * players, and a finished link pushes the loading page. Closing, a failure or a long pause goes
 * through CloseAsync back to the ready page instead. Both ways out set _isLeaving and cancel
 * _search, so late events find no listener.
 */
#include "MasterData/FishTables.h"
#include "engine/core/Random.h"
#include "kit/GameTexts.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "screens/collection/ShowFishDisplayController.h"
#include "state/ModeGates.h"
#include "state/PlayerViewModel.h"
#include "state/fight/FightingTypes.h"
#include "state/match/MatchViewModel.h"
#include "state/match/RealtimeMatchController.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::CurrencyType;

/// The stage's goal fish, with its goal and its kind, as a model that may be turned.
class MatchGoalFishDetail : public SubViewController {
    COMPONENT(MatchGoalFishDetail);

public:
    /// Ends when the model is shown.
    Task<> ShowFish() {
        // The labels are set before the model is awaited, so they never wait for it.
        const MasterData::Fish* fish = MasterData::Fish::Manager.GetItemByIndex(_matchVm->TargetFishIndex);
        targetFishNameLabel->SetText(FromName(fish->NameTerm));
        goalLabel->SetText(_matchVm->GetConditionString());
        featureLabel->SetText(GameModeTool::ToFishTypeString(fish->Type));
        co_await fishDisplay->DisplayFish(fish->ModelName, true, true);
    }
    void DeInitialize() { fishDisplay->DeInitialize(); }

private:
    // The title and the notice keep what the template gives them.
    Ref<Text> titleLabel, targetFishNameLabel, goalLabel, featureLabel;
    Ref<GameObject> newTargetFishNoticeObj;
    Ref<ShowFishDisplayController> fishDisplay;
    Inject<MatchViewModel> _matchVm;
};
DESCRIBE(MatchGoalFishDetail, SubViewController) {
    BIND(titleLabel, targetFishNameLabel, goalLabel, featureLabel, newTargetFishNoticeObj, fishDisplay);
}

/// The search for three opponents. It may be cancelled until the match is formed, which is when the ticket goes.
class MatchWaitingPopupController : public PopupController {
    COMPONENT(MatchWaitingPopupController);

    static constexpr int RequireEnergyAmount = 1;
    static constexpr float JoinSeconds = 10, LinkSeconds = 10, PauseHoldSeconds = 10;
    static constexpr int LeastExpectedSeconds = 30, MostExpectedSeconds = 119;

    static RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }

    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;
    void OnBackKey() override { OnClickClose(); }
    void OnApplicationPause(bool paused) override;

    void ListenToSession();
    void SetWaitTimer();
    void ShowSearching(bool isSearching);
    void OnJoinCompleteHandlerComplete(bool isSuccess);
    void OnMatchCompleteHandler();
    void TakeTicket();
    void OnP2PLinkCompleteHandler();
    Task<> CloseAsync();
    Task<> FailAsync(std::string explain);
    Task<> FailAfterLongPauseAsync();

    Ref<Text> waitTimeLabel, expectedTimeLabel;
    Ref<GameObject> onMatchingObj, completeMatchingObj;
    Ref<MatchGoalFishDetail> goalFishDetail;
    Inject<MatchViewModel> _matchVm;

    /// Owns the listeners and timers; it ends as soon as the popup is on its way out, whichever way that is.
    CancellationSource _search{this};
    // _joinGuard runs while the join is unanswered; the other limits the linking once the match is
    // formed.
    Subscription _joinGuard, _waitForUserDataDisposable;
    std::optional<DateTime> _pausedTime;
    // Set once a way out is chosen, which tells OnPop to leave the session alone.
    bool _isLeaving = false;
};

DESCRIBE(MatchWaitingPopupController, PopupController) {
    BIND(waitTimeLabel, expectedTimeLabel, onMatchingObj, completeMatchingObj, goalFishDetail);
}

void MatchWaitingPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // OnPop cancelled the last source, so a new one is needed before anything below takes a token.
    _search.Renew(this);
    _isLeaving = false;
    // Listening starts before the server check below, so no answer can come unheard.
    ListenToSession();
    ShowSearching(true);
    // Something to look at, and turn, while the search goes on.
    goalFishDetail->ShowFish();
    SetWaitTimer();
    _joinGuard = Timer::After(JoinSeconds, _search.Token(), [this] { FailAsync(FromSystemMessage("SSE000056")); });
    if (!Session().IsMatchingComplete()) _matchVm->RequestBattleServerCheck(false);
}

void MatchWaitingPopupController::OnPop() {
    PopupController::OnPop();
    goalFishDetail->DeInitialize();
    _search.Cancel();
    // A pop that came neither from CloseAsync nor from a finished link must still drop the
    // session.
    if (!_isLeaving) Session().Disconnect();
}

void MatchWaitingPopupController::ListenToSession() {
    const CancellationToken search = _search.Token();
    RealtimeMatchController& session = Session();
    session.JoinCompleteHandler.Subscribe(search, [this](bool isSuccess) { OnJoinCompleteHandlerComplete(isSuccess); });
    session.EnterMatchGroupHandler.Subscribe(search, [this](int result) {
        // Zero needs no action here; any other result goes into the message and ends the search.
        if (result != 0) FailAsync(Format(FromUI("SUI000353"), result));
    });
    session.MatchCompleteHandler.Subscribe(search, [this] { OnMatchCompleteHandler(); });
    // A lost player does not end the search; the session only updates its link state.
    session.DisconnectedUserHandler.Subscribe(search, [] { Session().UpdateP2PLinkComplete(); });
    session.P2PLinkCompleteHandler.Subscribe(search, [this] { OnP2PLinkCompleteHandler(); });
}

void MatchWaitingPopupController::SetWaitTimer() {
    waitTimeLabel->SetText(TimeTool::ToHHmmss(TimeSpan::Zero()));
    // The count is raised before it is shown, so the first tick reads one second.
    Timer::Every(1, UntilPopped(), [this, seconds = 0]() mutable {
        waitTimeLabel->SetText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(++seconds)));
    });
    // The estimate is drawn at random, not measured. A draw of 95 gives 95 / 60 = 1 and 95 % 60 =
    // 35, shown as 01:35.
    const int expected = Random::Range(LeastExpectedSeconds, MostExpectedSeconds + 1);
    expectedTimeLabel->SetText(Format("{0} {1:D2}:{2:D2}", FromUI("SUI000241"), expected / 60, expected % 60));
}

void MatchWaitingPopupController::ShowSearching(bool isSearching) {
    onMatchingObj->SetActive(isSearching);
    completeMatchingObj->SetActive(!isSearching);
    // Once the ticket is taken, neither the button nor the back key may close the popup;
    // OnClickClose tests the key's state for this.
    _closeButton->SetActive(isSearching);
    SetActiveBackKey(isSearching);
}

void MatchWaitingPopupController::OnJoinCompleteHandlerComplete(bool isSuccess) {
    // Either answer stops the guard, which would otherwise fail a search that has already joined.
    _joinGuard.Dispose();
    if (isSuccess) {
        Session().RequestEnterMatch();
    } else {
        FailAsync(FromUI("SUI000352"));
    }
}

void MatchWaitingPopupController::OnMatchCompleteHandler() {
    TakeTicket();
    MissionViewModel& missions = Resolve<MissionViewModel>();
    missions.AddMissionProgress(MasterData::MissionType::BattlePlay, 1);
    missions.RequestAllMissionUpdate();
    ShowSearching(false);
    // Armed before the requests below, so a reply that never comes is covered too. After 10
    // seconds the link is forced.
    _waitForUserDataDisposable.Dispose();
    _waitForUserDataDisposable =
        Timer::After(LinkSeconds, _search.Token(), [] { Session().ForceStartP2PLinkComplete(); });
    Session().RequestMatchComplete();
    Session().SendAddUserData();
}

/// The server has done the same.
void MatchWaitingPopupController::TakeTicket() {
    PlayerViewModel& player = Resolve<PlayerViewModel>();
    // IsPay picks which energy is spent; only the free kind adds to the free play count.
    if (_matchVm->IsPay) {
        player.DecreaseCurrency(CurrencyType::BattleEnergy, RequireEnergyAmount);
        player.CheckMakeEnergy(CurrencyType::BattleEnergy, false, NetworkService::Now());
    } else {
        player.DecreaseCurrency(CurrencyType::BattleEnergyFree, RequireEnergyAmount);
        _matchVm->IncreaseFreePlayCount();
    }
}

void MatchWaitingPopupController::OnP2PLinkCompleteHandler() {
    // Set before the push, so that OnPop does not disconnect the players who have just linked.
    _isLeaving = true;
    _search.Cancel();
    FlowNavigationHelper::PushPage(
        Page::MatchLoading,
        {{"mode", FightingMode::Match}, {"preload_key", FlowNavigationHelper::ToPageTemplateName(Page::FightingMatch)}},
        true);
}

void MatchWaitingPopupController::OnClickClose() {
    if (IsActiveBackKey() && !_isLeaving) CloseAsync();
}

Task<> MatchWaitingPopupController::CloseAsync() {
    // Nothing here is awaited, so the session is already dropped when the caller gets the task.
    // The flag goes first, or the pop would disconnect a second time.
    _isLeaving = true;
    _search.Cancel();
    AudioHelper::Play(Fx::fx_btn_cancel);
    Session().Disconnect();
    // A message may have come over this popup.
    return FlowNavigationHelper::PopTo(Page::MatchReady);
}

Task<> MatchWaitingPopupController::FailAsync(std::string explain) {
    // The message waits for the pop, so it appears over the ready page. The text is held by value,
    // as it must outlive the caller's string.
    co_await CloseAsync();
    ModeGates::ProcessNoAdmittance(explain);
}

void MatchWaitingPopupController::OnApplicationPause(bool paused) {
    // Reads and clears the start in one step, so each pause is measured on its own. Paused at
    // 12:00:00, a return at 12:00:08 changes nothing, while one at 12:00:11 gives 11 > 10 and
    // cancels the search.
    const std::optional<DateTime> since = std::exchange(_pausedTime, std::nullopt);
    if (!Pushed || _isLeaving) return;
    if (paused) {
        _pausedTime = NetworkService::Now();
    } else if (since && (NetworkService::Now() - *since).TotalSeconds() > PauseHoldSeconds) {
        FailAfterLongPauseAsync();
    }
}

Task<> MatchWaitingPopupController::FailAfterLongPauseAsync() {
    co_await CloseAsync();
    FlowNavigationHelper::WaitForPopSystemPopupAsync(LocalizeHelper::FromEmbedded("MATCH_CANCELLED_AFTER_PAUSE"));
}

}  // namespace Lurewick
