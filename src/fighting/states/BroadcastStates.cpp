// The states of a broadcast round, whose fish come from the game server.

#include "MasterData/SupporterTables.h"
#include "fighting/controls/FightingNotificationController.h"
#include "fighting/states/EntryStateController.h"
#include "fighting/states/HookingStateController.h"
#include "fighting/states/LandingStateController.h"
#include "fighting/states/ReadyStateController.h"
#include "fighting/states/StateKit.h"
#include "fighting/states/SuccessStateController.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick::Fighting::FSM::Broadcast {
namespace {

// Looks the selected round up afresh on each call, so the states below keep no round of their own.
// A round must have been selected before they run.
const MasterData::EpisodeRound* Round() { return Resolve<EpisodeViewModel>().SelectedRoundModel->Data; }

}  // namespace

class BroadcastEntryStateController : public EntryStateController {
    COMPONENT(BroadcastEntryStateController);

    // Each half of the opening runs to its end before the next step starts, and Ready is asked for
    // last, once the countdown slate is gone.
    Task<> DirectionAsync() override {
        co_await ShowChallengeAsync(Voice::voice_narrator_begin_broadcast);
        co_await CountDownAsync();
        // Set before the change is asked for, so that Ready already finds where it was entered
        // from.
        ViewModel->fromReadyState = FromReadyState::Entry;
        ChangeState(FightingState::Ready);
    }
};
DESCRIBE(BroadcastEntryStateController, EntryStateController) {}

class BroadcastReadyStateController : public ReadyStateController {
    COMPONENT(BroadcastReadyStateController);

    void OnEnter() override {
        ReadyStateController::OnEnter();
        _notificationController->PlayForwardInGameMissionGuideDirection();
        // The round refers to its captain by index into the supporter table, and that row gives
        // the name term to localize.
        const auto* captain = MasterData::Supporter::Manager.GetItemByIndex(Round()->CaptainIndex);
        _anglerFishingController->SetCaptainComment(LocalizeHelper::FromName(captain->NameTerm));
    }

    void OnExit() override {
        ReadyStateController::OnExit();
        _notificationController->PlayBackwardInGameMissionGuideDirection();
    }

    // The candidates are the round's own fish list; the choice among them is left to
    // PickReadyFish.
    const MasterData::Fish* GetReadyFish() override { return PickReadyFish(Round()->FishIndexList); }

    Ref<FightingNotificationController> _notificationController;
};
DESCRIBE(BroadcastReadyStateController, ReadyStateController) { BIND(_notificationController); }

class BroadcastHookingStateController : public HookingStateController {
    COMPONENT(BroadcastHookingStateController);

    // The sizes are not worked out here. The casting result goes out with the request, and only
    // fish_size is handed back from the reply.
    Task<FishSizes> MakeFish(CastingDecisionResult castingDecision) override {
        co_return (co_await Resolve<EpisodeViewModel>().RequestCampaignStageMakeFish(castingDecision)).fish_size;
    }

    // Not a coroutine itself: the bite is recorded in the view model within the call, before the
    // spawn begins, and the caller gets the spawn's task to wait on.
    Task<> SetupFish(FishSizes fishSizes) override {
        ViewModel->BiteFish(Round(), fishSizes);
        return SpawnBittenFishAsync(fishSizes);
    }
};
DESCRIBE(BroadcastHookingStateController, HookingStateController) {}

class BroadcastLandingStateController : public LandingStateController {
    COMPONENT(BroadcastLandingStateController);

    void RequestSuccess() override {
        const int goalFishCount = _anglerFishingController->PlayerGoalFishCount();
        // Both callbacks capture BiteFishInfo as it is when the request is made, so the reply is
        // settled for that fish even if the view model has since been given another.
        Resolve<EpisodeViewModel>()
            .RequestEpisodeRoundSuccess(goalFishCount)
            .OnSuccess(this, [this, fish = ViewModel->BiteFishInfo] { CompleteSuccessRequest(*fish); })
            .OnError(this, [this, fish = ViewModel->BiteFishInfo] { EndSuccessRequest(*fish); });
    }
};
DESCRIBE(BroadcastLandingStateController, LandingStateController) {}

class BroadcastSuccessStateController : public SuccessStateController {
    COMPONENT(BroadcastSuccessStateController);

    void OnEnter() override {
        SuccessStateController::OnEnter();
        _notificationController->PlayStarConditionDirection();
    }

    Ref<FightingNotificationController> _notificationController;
};
DESCRIBE(BroadcastSuccessStateController, SuccessStateController) { BIND(_notificationController); }

}  // namespace Lurewick::Fighting::FSM::Broadcast
