/*
 * Plays a cast from the rod's swing to the lure's landing and then asks for Hooking. OnEnter hides
 * the controls and starts one routine, which advances on two signals: the throw from the rod and
 * the landing from the rope. If the play timer runs out first, the routine is stopped where it
 * stands and its last step, the change to Hooking, is not reached.
 */
#include "fighting/states/CastingStateController.h"

#include "BaseFrame/Utility/Waits.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/states/StateKit.h"
#include "kit/AttributionHelper.h"
#include "state/PlayerViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::Fighting::FSM {

DESCRIBE(CastingStateController, FightingStateController) {}

void CastingStateController::OnEnter() {
    _inputController->reelEventTrigger->onDown.Subscribe(Token(), [this] { OnClickReel(); });
    _inputController->SetCastingState();
    _inputController->Hide();
    _fightingRodDragController->Hide();
    _skillButtonGroupController->Hide();
    _playTimerController->TimeOver.Subscribe(Token(), [this](bool isOver) {
        if (isOver) StopCastingAnimation();
    });
    StartRoutine(RunCastingAnimationAsync());
}

void CastingStateController::OnExit() {
    FightingStateController::OnExit();
    _inputController->Hide();
}

Routine CastingStateController::RunCastingAnimationAsync() {
    _fishingArea->UpdateArea();
    // Set at the start of the routine, before any wait, so the result does not depend on how far
    // the animation gets.
    ViewModel->CastingResult = CastingDecisionResult::Perfect;
    _rodController->PlayCasting();
    // The camera and the throw sound must not start before the rod lets go, so the routine waits
    // for the rod's signal rather than for a fixed time.
    co_await ToWaitUntil(_rodController->ThrowSignal, true, Token());

    _environment->CameraRig->PlayCasting(_rodController->LureSystem->GetTransform());
    co_await NextFrame();
    AudioHelper::Play(Fx::fx_rod_throw);
    co_await NextFrame();
    _fightingStateMentionController->SetMention(eFightingStateMentionType::Casting);
    co_await ToWaitUntil(Resolve<CatenaryRopeSystem>().RopeLandingSignal, true, Token());

    AudioHelper::Play(Fx::fx_water_plop);
    co_await NextFrame();
    _fightingStateMentionController->SetMention(eFightingStateMentionType::HookingWait);
    _environment->SpawnWaterReady(ViewModel->Fish.LureArrivePosition);
    // The lure is hidden only after the water effect has been spawned at its arrival point.
    _rodController->LureSystem->SetActive(false);
    _environment->CameraRig->StopCasting(_rodController->GetRodRoot());
    co_await NextFrame();
    ChangeState(FightingState::Hooking);
}

void CastingStateController::OnClickReel() {
    _inputController->Hide();
    // The tutorial comes first: a level 1 player who has not finished it sends TutorialCasting,
    // one who has sends InGameCasting, and from level 2 on a finished player sends nothing.
    if (!Resolve<TutorialViewModel>().IsAllCompleted()) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::TutorialCasting);
    } else if (Resolve<PlayerViewModel>().Level().Value() <= 1) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::InGameCasting);
    }
}

}  // namespace Lurewick::Fighting::FSM
