// The states of a cooperation round.

#include "fighting/states/EntryStateController.h"
#include "fighting/states/HookingStateController.h"
#include "fighting/states/LandingStateController.h"
#include "fighting/states/ReadyStateController.h"
#include "fighting/states/StateKit.h"
#include "fighting/states/SuccessStateController.h"
#include "modes/result/ResultStateController.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

// Resolved at each use, so the states keep no reference of their own to the view model.
CooperationViewModel& Team() { return Resolve<CooperationViewModel>(); }
// Needs a selected round, since neither pointer is tested.
const MasterData::CooperateMode* Round() { return Team().SelectedRoundModel->Data; }

}  // namespace

namespace Cooperation {

class CooperationEntryStateController : public EntryStateController {
    COMPONENT(CooperationEntryStateController);

    // Each step is awaited in turn, so Ready is entered only once the challenge and the countdown
    // have both finished.
    Task<> DirectionAsync() override {
        co_await ShowChallengeAsync(Voice::voice_narrator_begin_cooperation);
        co_await CountDownAsync();
        ChangeState(FightingState::Ready);
    }
};
DESCRIBE(CooperationEntryStateController, EntryStateController) {}

class CooperationReadyStateController : public ReadyStateController {
    COMPONENT(CooperationReadyStateController);

    // The candidates come from the round's own fish list; the choice among them is left to
    // PickReadyFish().
    const MasterData::Fish* GetReadyFish() override { return PickReadyFish(Round()->FishIndexList); }
};
DESCRIBE(CooperationReadyStateController, ReadyStateController) {}

class CooperationHookingStateController : public HookingStateController {
    COMPONENT(CooperationHookingStateController);

    // The sizes are taken from the response to the request, not worked out here; the rest of the
    // response is dropped.
    Task<FishSizes> MakeFish(CastingDecisionResult castingDecision) override {
        co_return (co_await Team().RequestCooperationMakeFish(castingDecision)).fish_size;
    }

    // The bite is recorded in the view model before the fish is spawned. The landing state later
    // takes its fish from BiteFishInfo in its own view model.
    Task<> SetupFish(FishSizes fishSizes) override {
        ViewModel->BiteFishByCooperate(Round(), fishSizes);
        return SpawnBittenFishAsync(fishSizes);
    }
};
DESCRIBE(CooperationHookingStateController, HookingStateController) {}

class CooperationLandingStateController : public LandingStateController {
    COMPONENT(CooperationLandingStateController);

    // Both callbacks capture BiteFishInfo when the request is sent, so they finish with the fish
    // that was landed, even if the view model has been given another by the time the answer
    // arrives.
    void RequestSuccess() override {
        Team()
            .RequestRoundSuccess()
            .OnSuccess(this, [this, fish = ViewModel->BiteFishInfo] { CompleteSuccessRequest(*fish); })
            .OnError(this, [this, fish = ViewModel->BiteFishInfo] { EndSuccessRequest(*fish); });
    }
};
DESCRIBE(CooperationLandingStateController, LandingStateController) {}

}  // namespace Cooperation

namespace Broadcast {

// Takes its whole behaviour from SuccessStateController and adds only a component type of its own.
class CooperationSuccessStateController : public SuccessStateController {
    COMPONENT(CooperationSuccessStateController);
};
DESCRIBE(CooperationSuccessStateController, SuccessStateController) {}

}  // namespace Broadcast

/// The team's podium, and a turn at the roulette for the most valuable angler.
class CooperationResultStateController : public SinglePlayResultStateController {
    COMPONENT(CooperationResultStateController);

    // The podium is filled and the reward steps are hidden before the routine starts, so the
    // rewards stay out of sight until PlayDirectionAsync() reaches them.
    void OnEnter() override {
        InitializeState();
        SetPodium(PlayerAwardModel(), RivalAwardModels(), FightingMode::Cooperation);
        HideRewardSteps();
        StartRoutine(PlayDirectionAsync());
    }

    // Waits for the inherited direction to end, pauses, then plays the reward steps. The box is
    // passed by address, so they work on the view model's own box and not on a copy.
    Routine PlayDirectionAsync() override {
        co_await SinglePlayResultStateController::PlayDirectionAsync();
        co_await Delay(1);
        co_await PlayRewardSteps(&Team().RewardBox, Round()->RewardMvp, false);
    }

    // The flag is ignored. Missions are refreshed only after the completion request has been
    // awaited, so the refresh follows the reported rank.
    Task<> RequestCompleteAsync(bool) override {
        co_await Team().RequestComplete(Anglers().PlayerAngler->Rank);
        Resolve<MissionViewModel>().RequestAllMissionUpdate();
    }

    Popup ResultPopup() const override { return Popup::CooperationRoundResult; }
};
DESCRIBE(CooperationResultStateController, SinglePlayResultStateController) {}

}  // namespace Lurewick::Fighting::FSM
