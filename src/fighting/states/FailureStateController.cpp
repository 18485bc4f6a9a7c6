/*
 * Winds down a lost fight on entry, records the lost catch and asks for a popup that gives the
 * reason. The fish is despawned and the rod shown again in OnExit, so that cleanup waits until the
 * state is left.
 */
#include "fighting/states/FailureStateController.h"

#include "fighting/states/StateKit.h"
#include "kit/AttributionHelper.h"
#include "state/PlayerViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

// Just the two tension failures have a text of their own. A failure type added without a case here
// gets the general SSC000018.
const char* TermOf(FightingFailureType failure) {
    switch (failure) {
        case FightingFailureType::HighTension: return "SSC000019";
        case FightingFailureType::LowTension: return "SSC000021";
        default: return "SSC000018";
    }
}

}  // namespace

DESCRIBE(FailureStateController, FightingStateController) {}

void FailureStateController::OnEnter() {
    if (Resolve<PlayerViewModel>().Level().Value() <= 1) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::LandingFail);
    }
    VibratorHelper::Cancel();
    _environment->CameraRig->PlayFailure();
    _rodController->PlayReady();
    _environment->ReleaseFightingAsset();
    _pauseButton->SetActive(false);
    _fightingRodDragController->SetActive(false);
    RecordLostCatch();
    // The reason is read from the view model at this point, so Failure must be set before this
    // state is entered.
    ConfirmFailureAsync("SUI000066", TermOf(ViewModel->Failure.Value()));
}

void FailureStateController::OnExit() {
    FightingStateController::OnExit();
    _environment->DespawnFightingFish();
    _rodController->Show(true);
}

}  // namespace Lurewick::Fighting::FSM
