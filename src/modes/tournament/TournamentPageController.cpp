/*
 * Shows a tournament season with its rounds, leaders and the player's standing, and keeps two
 * clocks. All data comes from the shared TournamentViewModel; a push or a refresh redraws the page
 * from it. The round's countdown starts at the end of CheckReward, so that a waiting reward is
 * handed out first, and stops whenever the page is covered or popped. When it runs out, the
 * buttons are locked and the finished round is left. The other clock ticks each second until the
 * pop and opens the refresh of the ranking.
 */
#include "kit/AttributionHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/tournament/TournamentWidgets.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "state/StatusViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using MasterData::TournamentState;
using Standing = MasterData::TournamentUserEntryState;

// Where a round stands relative to the running one: earlier rounds are Complete, later ones None.
enum class TournamentRoundState { None, Inprogress, Complete };

/// The card of one of the three rounds.
class TournamentRoundInfoCellController : public Component {
    COMPONENT(TournamentRoundInfoCellController);

public:
    void SetRoundInfoData(TournamentState state, TournamentRoundState roundState);
    void Next(double remainSeconds);

private:
    Ref<Text> roundNameLabel, fishTypeStringLabel, conditionStringLabel, endLabel, inprogressLabel,
        progressFishTypeStringLabel, remainTimeLabel;
    Ref<GameObject> waitObj, endObj, inprogressObj, remainTimeObj;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentRoundInfoCellController, Component) {
    BIND(roundNameLabel, fishTypeStringLabel, conditionStringLabel, endLabel, inprogressLabel,
         progressFishTypeStringLabel, remainTimeLabel, waitObj, endObj, inprogressObj, remainTimeObj);
}

// Writes the texts for all three states every time and lets the objects below decide which of them
// can be seen.
void TournamentRoundInfoCellController::SetRoundInfoData(TournamentState state, TournamentRoundState roundState) {
    const MasterData::TournamentStage* stage = _tournamentVm->GetProgressStage(state);
    const std::string name = _tournamentVm->GetRoundNameString(state);
    const std::string challenge = GameModeTool::ToFishTypeString(stage->GoalFishType) + " / " +
                                  GameModeTool::ToChallengeString(stage->GoalConditionType);
    roundNameLabel->SetText(name);
    fishTypeStringLabel->SetText(challenge);
    conditionStringLabel->SetText(TournamentViewModel::GetRoundConditionString(state));
    endLabel->SetText(TournamentViewModel::GetRoundString(state) + " " + FromUI("SUI000076"));
    inprogressLabel->SetText(name + "\n" + FromUI("SUI000308"));
    progressFishTypeStringLabel->SetText(challenge);

    // A finished round has `waitObj` and `endObj` active together; a running one has neither.
    waitObj->SetActive(roundState != TournamentRoundState::Inprogress);
    endObj->SetActive(roundState == TournamentRoundState::Complete);
    inprogressObj->SetActive(roundState == TournamentRoundState::Inprogress);
    // The time stays hidden until Next delivers one, so no card shows a stale countdown.
    remainTimeObj->SetActive(false);
}

void TournamentRoundInfoCellController::Next(double remainSeconds) {
    remainTimeObj->SetActive(true);
    // A tick that comes late can carry a negative rest; -0.4 s is shown as zero.
    remainTimeLabel->SetText(TimeTool::ToDDdHHmmss(TimeSpan::FromSeconds(std::max(remainSeconds, 0.0))));
}

/// The season's three rounds, the leaders and the player's own standing. It hands out a reward that waits.
class TournamentPageController : public PageController {
    COMPONENT(TournamentPageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000672"); }

private:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnTransitionComplete() override;
    void OnForeground(const std::string& viewName) override;
    void OnBackground(const std::string& viewName) override;
    void OnPop() override;

    // Counts a failed semi-final or final only. It governs the failure notice as well as the tone
    // of the reward popup.
    bool IsEliminated() const;
    void UpdateState();
    void UpdateUserRankInfo();
    void UpdateRoundInfo();
    void CheckTournamentTime();
    // Key and owner have to match those given to AddTimeCheckEvent in CheckTournamentTime.
    void StopTournamentTime() { TimeCheckHelper::RemoveTimeCheckEvent(TournamentViewModel::TimeCheckKey, this); }
    void Next(double remainSeconds);
    void Complete();
    Task<> CheckReward();
    void CheckRefreshTime();
    void TickRefreshTime();
    /// Stands before the time once the ranking may be asked for again. The game writes it in Korean in every language.
    static constexpr const char* RefreshableMark = "갱신 ";
    Task<> Refresh();

    Ref<Text> seasonLabel, durationLabel, remainRefreshLabel, alertLabel, failureLabel;
    Ref<GameObject> refreshObj, emptyTopUserObj, failureObj;
    Ref<Button> refreshButton, readyButton, rewardButton, rankingButton;
    Ref<RecyclingList> loopScrollRect;
    Ref<TournamentRankingCellController> myRankCell;
    std::vector<Ref<TournamentRoundInfoCellController>> roundInfoCells;
    Inject<TournamentViewModel> _tournamentVm;
    Inject<StatusViewModel> _statusVm;
    // The refresh clock. It is disposed before a new one is made, so that coming back to the page
    // does not add a second timer.
    Subscription _timeCheckDisposable;
    /// A claim is tried once a visit or refresh, so that a refused one does not come back with every popup.
    bool _hasTriedClaim = false;
};

DESCRIBE(TournamentPageController, PageController) {
    BIND(seasonLabel, durationLabel, remainRefreshLabel, alertLabel, failureLabel, refreshObj, emptyTopUserObj,
         failureObj, refreshButton, readyButton, rewardButton, rankingButton, loopScrollRect, myRankCell,
         roundInfoCells);
}

void TournamentPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(readyButton, this, Fx::fx_btn_main, [] { FlowNavigationHelper::PushPage(Page::TournamentReady); });
    OnClick(rankingButton, this, Fx::fx_btn_common, [] { FlowNavigationHelper::PushPopup(Popup::TournamentRanking); });
    OnClick(rewardButton, this, Fx::fx_btn_common,
            [] { FlowNavigationHelper::PushPopup(Popup::TournamentRewardInfo); });
    OnClick(refreshButton, this, Fx::fx_btn_common, &Self::Refresh);
}

Task<> TournamentPageController::OnPrepareAsync(Parameters parameters) {
    // A shortcut passes by the summary popup, which otherwise fetches all this.
    if (!parameters.ContainsKey("short_cut")) co_return;
    co_await _tournamentVm->RequestTournamentStageData();
    co_await _tournamentVm->RequestTournamentUserData(true);
    // Runs last, when the answers to both requests are in.
    _tournamentVm->SetUserData();
}

void TournamentPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // Each visit may try a waiting claim once more.
    _hasTriedClaim = false;
    // Complete may have locked these two on an earlier visit. The ready button is not listed
    // because UpdateState sets it from the state of the season.
    rankingButton->SetInteractable(true);
    rewardButton->SetInteractable(true);
    _statusVm->SetMyUserStatus();
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Tournament);
    AudioHelper::PlaySelectedMcBgm();
    UpdateState();
    CheckRefreshTime();
}

void TournamentPageController::OnTransitionComplete() {
    PageController::OnTransitionComplete();
    // The reward popup has to wait until the page has arrived. This call also starts the round's
    // countdown, even when there is no reward.
    CheckReward();
}

// Another view may have changed the standing or used up the refresh, so both are drawn again.
// CheckReward is not awaited; it also restarts the countdown that OnBackground has stopped.
void TournamentPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    _statusVm->SetMyUserStatus();
    CheckReward();
    UpdateUserRankInfo();
    CheckRefreshTime();
    AudioHelper::PlaySelectedMcBgm();
}

void TournamentPageController::OnBackground(const std::string& viewName) {
    PageController::OnBackground(viewName);
    // Keeps the round from completing underneath another view. The refresh clock goes on, as it
    // lasts until the pop.
    StopTournamentTime();
}

void TournamentPageController::OnPop() {
    PageController::OnPop();
    Resolve<MissionViewModel>().RequestProgressMission();
    StopTournamentTime();
}

bool TournamentPageController::IsEliminated() const {
    const Standing standing = _tournamentVm->UserTournamentState;
    return standing == Standing::SemiFinalFail || standing == Standing::FinalFail;
}

void TournamentPageController::UpdateState() {
    const TournamentViewModel& season = *_tournamentVm;
    seasonLabel->SetText(Format(FromUI("SUI000646"), season.TournamentSeason));
    // The end time is passed twice, once for its date and once for its hour.
    durationLabel->SetText(Format("{0:yyyy. MM. dd} ~ {1:yyyy. MM. dd} {2:tt hh:mm} (KST)", season.TournamentStartTime,
                                  season.TournamentEndTime, season.TournamentEndTime));
    readyButton->SetInteractable(season.IsProgressInTournament());
    failureObj->SetActive(IsEliminated());
    // Every standing but FinalFail gets the semi-final's text. For a player who is not eliminated
    // that does no harm, since `failureObj` is then hidden.
    const bool missedFinal = season.UserTournamentState == Standing::FinalFail;
    failureLabel->SetText(
        TournamentViewModel::GetRoundString(missedFinal ? TournamentState::Final : TournamentState::SemiFinal) + " " +
        FromUI("SUI000678"));
    UpdateUserRankInfo();
    UpdateRoundInfo();
}

void TournamentPageController::UpdateUserRankInfo() {
    const TournamentState state = _tournamentVm->TournamentState;
    myRankCell->SetUser(_tournamentVm->MyTournamentPlayUserModel);
    // Only these two rounds add the player's state to the cell, after SetUser has filled it.
    if (state == TournamentState::QualiFying || state == TournamentState::SemiFinal) myRankCell->SetMyState();

    const auto& leaders = _tournamentVm->TournamentTopUserModels;
    // Either the list or the notice for an empty one is active, never both.
    emptyTopUserObj->SetActive(leaders.empty());
    loopScrollRect->SetActive(!leaders.empty());
    loopScrollRect->Show(leaders);
}

void TournamentPageController::UpdateRoundInfo() {
    const TournamentState state = _tournamentVm->TournamentState;
    // In the final result the index lies one past the last round, which makes every card Complete.
    // With index 1 the first card is Complete, the second Inprogress and the third None; a
    // negative index leaves them all at None.
    const int running = state == TournamentState::FinalResult ? std::ssize(TournamentRounds) : RunningRoundIndex(state);
    for (int i = 0; i < std::ssize(TournamentRounds); ++i) {
        roundInfoCells.at(i)->SetRoundInfoData(TournamentRounds[i], i < running    ? TournamentRoundState::Complete
                                                                    : i == running ? TournamentRoundState::Inprogress
                                                                                   : TournamentRoundState::None);
    }
}

void TournamentPageController::CheckTournamentTime() {
    // Outside a season there is no round to count down.
    if (_tournamentVm->TournamentState == TournamentState::None) return;
    TimeCheckHelper::AddTimeCheckEvent(
        TournamentViewModel::TimeCheckKey, this, [this](double seconds) { Next(seconds); }, [this] { Complete(); });
    // Shows the time at once instead of leaving the card without one until the first tick.
    Next(_tournamentVm->RemainSeconds());
}

void TournamentPageController::Next(double remainSeconds) {
    const int running = RunningRoundIndex(_tournamentVm->TournamentState);
    // The index is negative while no round is running, and then there is no card to update.
    if (running >= 0) roundInfoCells.at(running)->Next(remainSeconds);
}

void TournamentPageController::Complete() {
    // Locked before the page is left, so that no click opens another view on a round that is over.
    for (const auto& button : {readyButton, rankingButton, rewardButton}) button->SetInteractable(false);
    LeaveFinishedRoundAsync();
}

Task<> TournamentPageController::CheckReward() {
    // The index is 0 when no reward waits. It is tested first, so the flag is used up only when
    // there is really something to claim.
    if (_tournamentVm->RewardIndex != 0 && !std::exchange(_hasTriedClaim, true)) {
        // A refused claim withdraws the popup.
        try {
            co_await FlowNavigationHelper::WaitForHidePushPopup(
                Popup::TournamentReward,
                {{"is_success", !IsEliminated()}, {"reward_index", _tournamentVm->RewardIndex}});
        } catch (const OperationCancelled&) {
            // An index that is still set means the claim was refused: the page stays and goes on
            // to its countdown. At 0 the cancellation has another cause and is passed on, which
            // also skips the countdown.
            if (_tournamentVm->RewardIndex == 0) throw;
        }
        // The claim went through only if the index has dropped to 0; a refused one gets no
        // headline.
        if (_tournamentVm->RewardIndex == 0)
            Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage("SSC000001"));
    }
    // Comes after the popup, so that the round cannot complete while the reward is being shown.
    CheckTournamentTime();
}

// Without a refresh time the whole block is hidden and no timer runs. Otherwise the first tick is
// made by hand, since the timer would leave the labels old for a second.
void TournamentPageController::CheckRefreshTime() {
    _timeCheckDisposable.Dispose();
    refreshObj->SetActive(_tournamentVm->RefreshRemainTime.has_value());
    if (!_tournamentVm->RefreshRemainTime) return;
    TickRefreshTime();
    _timeCheckDisposable = Timer::Every(1, UntilPopped(), [this] { TickRefreshTime(); });
}

void TournamentPageController::TickRefreshTime() {
    // A reference into the view model, so the hours added below are kept when the page is left and
    // opened again.
    DateTime& next = *_tournamentVm->RefreshRemainTime;
    const DateTime now = NetworkService::Now();
    // The tick that opens the refresh still reads the hour that has run out; the next one counts the new hour.
    const std::string remaining = TimeTool::Tommss(std::max(next - now, TimeSpan()));
    // Catches up on every hour missed. With the refresh due at 10:00 and the time now 12:30, it
    // moves to 13:00; this tick still shows zero, and the next one counts down from about half an
    // hour. A time exactly reached counts as run out, so `next` ends up in the future.
    while (next <= now) {
        next = next.AddHours(1);
        _tournamentVm->Refreshable = true;
    }
    refreshButton->SetInteractable(_tournamentVm->Refreshable);
    remainRefreshLabel->SetText(_tournamentVm->Refreshable ? RefreshableMark + remaining : remaining);
    alertLabel->SetText(Format(FromUI("SUI000690"), remaining));
}

Task<> TournamentPageController::Refresh() {
    // Taken before the request, so that the check after it concerns the push in which the button
    // was clicked. Without the check an answer that comes after the pop would redraw the page and
    // start its clocks again.
    const CancellationToken pushed = Token();
    // The countdown rests during the request; otherwise the round could complete while its data is
    // being replaced.
    StopTournamentTime();
    co_await _tournamentVm->RequestTournamentStageData();
    if (pushed.IsCancellationRequested()) co_return;
    _hasTriedClaim = false;
    UpdateState();
    // Has to follow UpdateState, which hides the remaining time on every card; this call shows it
    // again on the running one.
    CheckTournamentTime();
    CheckRefreshTime();
}

}  // namespace Lurewick
