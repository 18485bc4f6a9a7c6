/*
 * Stages the moment after a landing: the clock and boat stand still, the cameras and music change,
 * and the fish are presented one after another. OnExit undoes what must not last, setting the boat
 * moving again, removing the fish and showing the rod.
 */
#include "fighting/states/SuccessStateController.h"

#include "fighting/scene/BoatController.h"
#include "fighting/states/StateKit.h"
#include "kit/AttributionHelper.h"
#include "state/PlayerViewModel.h"

namespace Lurewick::Fighting::FSM {

DESCRIBE(SuccessStateController, FightingStateController) {}

void SuccessStateController::OnEnter() {
    if (Resolve<PlayerViewModel>().Level().Value() <= 1) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::LandingSuccess);
    }
    _playTimerController->Pause();
    _environment->Boat->StopAnimation();
    _environment->CameraRig->PlaySuccess();
    _environment->CameraRig->StopLanding();
    _environment->DespawnWaterSpray();
    VibratorHelper::Cancel();
    AudioHelper::Play(Bgm::bgm_landing);
    AudioHelper::Play(Voice::voice_narrator_success);
    _environment->SetEnableDroneMove(false);
    StartRoutine(CoPlayDirection());
}

// The extra fish start 0.3 seconds apart and the main fish comes last. With three extras it
// follows after about 0.9 seconds, with none at once.
Routine SuccessStateController::CoPlayDirection() {
    constexpr float SecondsPerExtraFish = 0.3f;
    // A copy, since the routine is suspended between fish and the environment's own list may
    // change meanwhile.
    const auto extras = _environment->SubFishControllers;
    for (const auto& extra : extras) {
        extra->SuccessReadySubFish();
        co_await Delay(SecondsPerExtraFish);
    }
    ViewModel->FishController->SuccessReady();
}

void SuccessStateController::OnExit() {
    FightingStateController::OnExit();
    // Stopping the music also clears it as the last played. Otherwise AudioHelper would ignore the
    // request to play it at the next landing.
    AudioHelper::Stop(Bgm::bgm_landing);
    AudioHelper::Stop(Voice::voice_narrator_success);
    _environment->Boat->PlayAnimation();
    _environment->DespawnFightingFish();
    _rodController->Show(true);
}

}  // namespace Lurewick::Fighting::FSM
