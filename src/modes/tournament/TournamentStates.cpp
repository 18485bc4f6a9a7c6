// The states of a play in a tournament.

#include "MasterData/FishTables.h"
#include "fighting/controls/BattleSummaryNotificationController.h"
#include "fighting/states/EntryStateController.h"
#include "fighting/states/HookingStateController.h"
#include "fighting/states/LandingStateController.h"
#include "fighting/states/ReadyStateController.h"
#include "fighting/states/StateKit.h"
#include "fighting/states/SuccessStateController.h"
#include "modes/ContestDetails.h"
#include "modes/result/ResultStateController.h"
#include "state/mission/MissionViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

// Looked up anew on each call, so the states below hold no reference to the view model themselves.
TournamentViewModel& Contest() { return Resolve<TournamentViewModel>(); }

}  // namespace

namespace Tournament {

class TournamentEntryStateController : public EntryStateController {
    COMPONENT(TournamentEntryStateController);

    // The steps run strictly in turn: the countdown begins once the challenge has been shown, and
    // Ready is entered after the countdown has ended.
    Task<> DirectionAsync() override {
        // The tournament has no narration of its own.
        co_await ShowChallengeAsync(Voice::voice_narrator_begin_cooperation);
        co_await CountDownAsync();
        ChangeState(FightingState::Ready);
    }
};
DESCRIBE(TournamentEntryStateController, EntryStateController) {}

class TournamentReadyStateController : public ReadyStateController {
    COMPONENT(TournamentReadyStateController);

    void OnEnter() override {
        // The landing state below raises IsSuccess when its request is answered; while it is false
        // no summary appears. The check comes before the base's OnEnter, so it sees the flag and
        // the fish as the previous state left them.
        if (ViewModel->Analytics.IsSuccess)
            _battleSummaryNotificationController->ShowBattleSummaryProcess(ViewModel->BiteFishInfo);
        ReadyStateController::OnEnter();
    }

    // The index is the one SetupFish hands over with a bite, so both states work from the same
    // target fish.
    const MasterData::Fish* GetReadyFish() override {
        return MasterData::Fish::Manager.GetItemByIndex(Contest().TargetFishIndex());
    }

    Ref<BattleSummaryNotificationController> _battleSummaryNotificationController;
};
DESCRIBE(TournamentReadyStateController, ReadyStateController) { BIND(_battleSummaryNotificationController); }

class TournamentHookingStateController : public HookingStateController {
    COMPONENT(TournamentHookingStateController);

    // Sends the casting result with the request and passes on only the answer's fish_size.
    Task<FishSizes> MakeFish(CastingDecisionResult castingDecision) override {
        co_return (co_await Contest().RequestTournamentMakeFish(castingDecision)).fish_size;
    }

    // This is no coroutine: the bite is entered in the view model during the call itself, before
    // the spawn is started, and the caller awaits the spawn's own task.
    Task<> SetupFish(FishSizes fishSizes) override {
        ViewModel->BiteFishByTournament(fishSizes, Contest().TargetFishIndex());
        return SpawnBittenFishAsync(fishSizes);
    }
};
DESCRIBE(TournamentHookingStateController, HookingStateController) {}

/// A tournament's catches count towards no mission.
class TournamentLandingStateController : public LandingStateController {
    COMPONENT(TournamentLandingStateController);

    void RequestSuccess() override {
        // The fish is captured when the request is sent, so a BiteFishInfo assigned before the
        // answer arrives does not change which catch is counted. The counters change only on
        // success.
        Contest().RequestTournamentSuccess().OnSuccess(this, [this, fish = ViewModel->BiteFishInfo] {
            FightingAnalytics& counters = ViewModel->Analytics;
            ++counters.NumberOfFishCatch;
            counters.IsSuccess = true;
            // Once true it stays true: a goal fish followed by another kind gives true | false,
            // which is true.
            counters.IsCatchGoalFish |= fish->IsGoalFish;
            // Raised last, when the counters are already up to date.
            ViewModel->IsSuccessRequestCompleted = true;
        });
    }
};
DESCRIBE(TournamentLandingStateController, LandingStateController) {}

class TournamentSuccessStateController : public SuccessStateController {
    COMPONENT(TournamentSuccessStateController);
};
DESCRIBE(TournamentSuccessStateController, SuccessStateController) {}

}  // namespace Tournament

/// The podium with the three rivals, and the way back to the tournament's page.
class TournamentResultStateController : public ResultStateController {
    COMPONENT(TournamentResultStateController);

    // The button is subscribed here and not in OnEnter, so entering the state again adds no second
    // handler.
    void OnCreate() override {
        ResultStateController::OnCreate();
        exitButton->OnClick.Subscribe(
            this, [] { FlowNavigationHelper::ChangePage(Page::Tournament, {}, TransitionType::LoadingPage); });
    }

    // Sets the state up itself without calling the base's OnEnter. The podium is filled before the
    // two routines start, and these then run side by side; the exit stays hidden until
    // DirectionAsync shows it.
    void OnEnter() override {
        InitializeState();
        exitButton->SetActive(false);
        SetPodium(PlayerAwardModel(), RivalAwardModels(), FightingMode::Tournament);
        StartRoutine(PlayDirectionAsync());
        StartRoutine(DirectionAsync());
    }

    // The order matters: the play is completed first, so that the user data fetched next can
    // include it. The mission update comes last and is not awaited. The argument is ignored.
    Task<> RequestCompleteAsync(bool) override {
        co_await Contest().RequestTournamentComplete();
        co_await Contest().RequestTournamentUserData(true);
        Resolve<MissionViewModel>().RequestAllMissionUpdate();
    }

    // Waits a fixed time and does not watch PlayDirectionAsync, so a ceremony of another length
    // needs another constant here.
    Routine DirectionAsync() {
        constexpr float CeremonySeconds = 5;
        co_await Delay(CeremonySeconds, Token());
        awardsCeremony->ActiveInfoButtonsAtMatch();
        exitButton->SetActive(true);
    }

    Ref<Button> exitButton;
};
DESCRIBE(TournamentResultStateController, ResultStateController) { BIND(exitButton); }

class TournamentBackGroundStateController : public ContestClockGuard {
    COMPONENT(TournamentBackGroundStateController);

    // The cast drops the fraction: 59.9 seconds left sets the timer to 59, so it does not show
    // more time than remains.
    void CatchUp(double secondsLeft) override {
        _timerController->SetRemainTimeForTournament(static_cast<int>(secondsLeft));
    }
};
DESCRIBE(TournamentBackGroundStateController, ContestClockGuard) {}

}  // namespace Lurewick::Fighting::FSM
