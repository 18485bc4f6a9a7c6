// The page of a match's fight and its states up to the result. The battle server decides the start, every cast's fish,
// the time and the end.

#include "MasterData/FishTables.h"
#include "fighting/controls/BattleSummaryNotificationController.h"
#include "fighting/states/EntryStateController.h"
#include "fighting/states/FightingPageController.h"
#include "fighting/states/HookingStateController.h"
#include "fighting/states/LandingStateController.h"
#include "fighting/states/ReadyStateController.h"
#include "fighting/states/StateKit.h"
#include "fighting/states/SuccessStateController.h"
#include "modes/ContestDetails.h"
#include "state/match/MatchViewModel.h"
#include "state/match/RealtimeMatchController.h"

namespace Lurewick::Fighting {
namespace {

MatchViewModel& Match() { return Resolve<MatchViewModel>(); }
RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }

}  // namespace

/// Joins the fight, which knows nothing of the battle server, to the session.
class FightingMatchPageController : public FightingPageController {
    COMPONENT(FightingMatchPageController);

    void OnPush(Parameters parameters) override {
        FightingPageController::OnPush(parameters);
        ReportFight();
        FollowServer();
    }

    // Carries events from the fight to the server. Of the catch results only a failure goes out
    // from here; MatchLandingStateController::RequestSuccess reports the other kind. The
    // subscriptions belong to UntilPopped, so a later match does not report everything twice.
    void ReportFight() {
        const Owner pushed = UntilPopped();
        _fsm->StateReported.Subscribe(pushed, [](FightingState state) { Session().SendFightingState(ToInt(state)); });
        _fsm->CatchFailureReported.Subscribe(pushed, [] { Session().RequestFishCatchResult(false); });
        GetComponentInChildren<SkillButtonGroupController>(true)->SkillUseReported.Subscribe(
            pushed, [](MasterData::SkillType type) { Session().SendSkillUse(ToInt(type)); });
        _fightingVm->Skill.GaugeReported.Subscribe(pushed, [](int points) { Session().SendSkillPoint(points); });
        _fightingVm->Strike.GoalFishRevealed.Subscribe(pushed, [] { Session().SendCatchGoalFish(); });
    }

    void FollowServer() {
        const Owner pushed = UntilPopped();
        Session().TimeSyncHandler.Subscribe(
            pushed, [this](int seconds) { _timerController->SetRemainTimeSyncHandlerForMatch(seconds); });
        Session().FightingResultHandler.Subscribe(pushed, [this](const RankInfo& result) { EndFight(result); });
        // A lost server ends the fight by the same path as a real result, but with an empty
        // RankInfo.
        Session().ServerLostHandler.Subscribe(pushed, [this] { EndFight({}); });
    }

    // The flag has two readers: MatchEntryStateController goes straight to the result, and the
    // result state then requests the ranking from the server instead of taking the stored one.
    void EndFight(const RankInfo& result) {
        // A machine that has not started yet finds the flag when it does.
        if (_fsm->CurrentState.Value() == FightingState::Null) Match().SetEndMatchOnBackGround(true);
        _timerController->MatchResultHandler(result);
    }

    Inject<FightingPlayTimerController> _timerController;
};
DESCRIBE(FightingMatchPageController, FightingPageController) {}

class MatchBackGroundStateController : public ContestClockGuard {
    COMPONENT(MatchBackGroundStateController);

    // Whole seconds go to the timer, so 12.9 becomes 12, while the test for the end uses the exact
    // value. An end noticed here sets the flag, which makes the result state ask the server for
    // the ranking.
    void CatchUp(double secondsLeft) override {
        _timerController->SetRemainTimeSyncHandlerForMatch(static_cast<int>(secondsLeft));
        if (secondsLeft <= 0) Match().SetEndMatchOnBackGround(true);
    }
};
DESCRIBE(MatchBackGroundStateController, ContestClockGuard) {}

namespace FSM {

class MatchEntryStateController : public EntryStateController {
    COMPONENT(MatchEntryStateController);

    void OnEnter() override {
        EntryStateController::OnEnter();
        // When the fight ended before this state began there is no start left to wait for, so the
        // signals below are not subscribed to.
        if (Match().IsEndMatchOnBackGround) return ChangeState(FightingState::Result);
        _allStartFighting = false;
        Session().FightingStartHandler.Subscribe(Token(), [this](int seconds) { AllStartHandler(seconds); });
        // Whoever loaded too slowly has missed the start, and learns of it from the running clock.
        Session().TimeSyncHandler.Subscribe(Token(), [this](int seconds) { AllStartHandler(seconds); });
    }

    // Serves both signals: whichever comes first releases the wait in DirectionAsync, and each
    // later one only sets the clock again.
    void AllStartHandler(int fightingTime) {
        _allStartFighting = true;
        _playTimerController->SetRemainTimeSyncHandlerForMatch(fightingTime);
    }

    Task<> DirectionAsync() override {
        constexpr float LeadSeconds = 3;
        co_await ShowChallengeAsync(Voice::voice_narrator_begin_match, LeadSeconds);
        // The server hears that this side is ready only after the challenge has been shown. The
        // countdown then has to wait for the start signal or for a clock that is already running.
        Session().RequestReadyComplete();
        co_await WaitUntil([this] { return _allStartFighting; }, Token());
        co_await CountDownAsync();
        ChangeState(FightingState::Ready);
    }

    bool _allStartFighting = false;
};
DESCRIBE(MatchEntryStateController, EntryStateController) {}

class MatchReadyStateController : public ReadyStateController {
    COMPONENT(MatchReadyStateController);

    void OnEnter() override {
        // The landing state sets this flag with a catch, and the summary describes the fish of
        // that bite.
        if (ViewModel->Analytics.IsSuccess)
            _battleSummaryNotificationController->ShowBattleSummaryProcess(ViewModel->BiteFishInfo);
        ReadyStateController::OnEnter();
    }

    const MasterData::Fish* GetReadyFish() override {
        return MasterData::Fish::Manager.GetItemByIndex(Match().TargetFishIndex);
    }

    Ref<BattleSummaryNotificationController> _battleSummaryNotificationController;
};
DESCRIBE(MatchReadyStateController, ReadyStateController) { BIND(_battleSummaryNotificationController); }

class MatchHookingStateController : public HookingStateController {
    COMPONENT(MatchHookingStateController);

    /// An answer that has not come by then counts as one without fish, which the cast asks for again.
    static constexpr double SpawnAnswerSeconds = 5;

    Task<FishSizes> MakeFish(CastingDecisionResult) override {
        // An answer left over from the previous cast would end the wait below at once, so it is
        // dropped before the request goes out.
        _spawnFishInfo.reset();
        // Each ask of the cast listens for its own answer only.
        const Subscription listener =
            Session().BiteFishHandler.Subscribe(Token(), [this](const SpwanFishInfo& info) { _spawnFishInfo = info; });
        // Runs on each way out of the coroutine, also when an exception ends the wait, so a late
        // answer cannot reach the listener of an earlier ask.
        const Finally stopListening([&listener] { listener.Dispose(); });
        Session().RequestFishSpawn();
        // An ask made at 100 seconds gives up just after 105 and returns an empty FishSizes.
        const double deadline = Time::Elapsed() + SpawnAnswerSeconds;
        co_await WaitUntil([&] { return _spawnFishInfo.has_value() || Time::Elapsed() > deadline; }, Token());
        co_return _spawnFishInfo ? _spawnFishInfo->fish_datas : FishSizes();
    }

    Task<> SetupFish(FishSizes fishSizes) override {
        // The bite is recorded in the view model before the fish is spawned. The spawning task
        // goes straight back to the caller, who waits for it.
        ViewModel->BiteFishByMatch(fishSizes, Match().TargetFishIndex, Session().GetMinSkillValueFromUserData());
        return SpawnBittenFishAsync(fishSizes);
    }

    std::optional<SpwanFishInfo> _spawnFishInfo;
};
DESCRIBE(MatchHookingStateController, HookingStateController) {}

class MatchLandingStateController : public LandingStateController {
    COMPONENT(MatchLandingStateController);

    void RequestSuccess() override {
        FightingAnalytics& counters = ViewModel->Analytics;
        ++counters.NumberOfFishCatch;
        counters.IsSuccess = true;
        // Stays true once a goal fish has been caught: an ordinary fish afterwards contributes
        // false and changes nothing.
        counters.IsCatchGoalFish |= ViewModel->BittenFish().IsGoalFish;
        Session().RequestFishCatchResult(true);
        Session().SendSuccessFish();
        // No answer is awaited, so the request counts as completed as soon as both messages have
        // been handed to the session.
        ViewModel->IsSuccessRequestCompleted = true;
    }
};
DESCRIBE(MatchLandingStateController, LandingStateController) {}

// Adds nothing of its own to SuccessStateController.
class MatchSuccessStateController : public SuccessStateController {
    COMPONENT(MatchSuccessStateController);
};
DESCRIBE(MatchSuccessStateController, SuccessStateController) {}

}  // namespace FSM
}  // namespace Lurewick::Fighting
