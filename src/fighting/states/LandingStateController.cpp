/*
 * Plays the landing while the derived mode reports the catch. CoDirection leads: the fish's first
 * step, a white flash, then the jump in CoLandingStep2 beside the fading flash, and at last the
 * third step and the change to Success. CoShowSkipButton waits for the report to end before it
 * offers the skip, which cuts all of this short. IsLandingSkipState tells OnExit which of the two
 * ways was taken.
 */
#include "fighting/states/LandingStateController.h"

#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FadeController.h"
#include "fighting/states/StateKit.h"
#include "kit/AttributionHelper.h"
#include "state/mission/MissionViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr float SplashDelay = 1;
constexpr float FlashInSeconds = 0.25f, FlashHoldSeconds = 0.1f, FlashOutSeconds = 0.5f, SkipFlashSeconds = 1;

FadeController::FadeConfiguration Flash(float seconds) {
    return {.Duration = seconds, .Color = Color::White(), .Curve = FadeController::FadeOutCurve};
}

}  // namespace

DESCRIBE(LandingStateController, FightingStateController) { BIND_OPTIONAL(skipButton); }

void LandingStateController::OnCreate() {
    FightingStateController::OnCreate();
    // Owned by the component and not by the token, since OnCreate does not run again for each
    // entry.
    if (skipButton) skipButton->OnClick.Subscribe(this, [this] { SkipButton_Click(); });
}

void LandingStateController::OnEnter() {
    _pauseButton->SetActive(false);
    ShowSkipButton(false);
    _playTimerController->Pause();
    if (AnglerFishingController* anglers = _anglerFishingController.Get()) {
        anglers->SetPlayerFishInfo();
        anglers->Hide();
    }
    _fightingMcSkillBuffController->Hide();

    ViewModel->fromReadyState = FromReadyState::Success;
    ViewModel->IsLandingSkipState = false;
    if (!Resolve<TutorialViewModel>().IsAllCompleted()) {
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::Landing);
    }
    Timer::After(SplashDelay, Token(), [this] { _fsm->SetActiveWaterSplash(true); });
    // Goes out before the direction starts, so the report and the pictures run side by side.
    RequestSuccess();
    StartRoutine(CoDirection());
}

void LandingStateController::OnExit() {
    FightingStateController::OnExit();
    ShowSkipButton(false);
    _rodController->PlayReady();
    // The round may end in the middle of the flash.
    FadeController& fade = FadeController::Instance();
    // A skip has started its own, longer fade, which must not be replaced by this one.
    if (!ViewModel->IsLandingSkipState && fade.Amount() > 0) fade.DoFadeOutAsync(Flash(FlashOutSeconds));
}

void LandingStateController::EndSuccessRequest(const BiteFishInfo& fish) {
    // A late answer must not count for the next fish.
    if (ViewModel->BiteFishInfo.get() == &fish) ViewModel->IsSuccessRequestCompleted = true;
}

void LandingStateController::CompleteSuccessRequest(const BiteFishInfo& fish) {
    EndSuccessRequest(fish);
    MissionViewModel& missions = Resolve<MissionViewModel>();
    // Runs for a late answer too: the catch was accepted, even if the flag now belongs to another
    // fish. Progress is added before the completed missions are asked for.
    missions.AddMissionProgressByCatchFish(fish);
    missions.RequestCompletedMission();
}

Routine LandingStateController::CoDirection() {
    const Ref<FightingFishController> fish = ViewModel->FishController;
    co_await fish->CoLandingStep1(_environment->goalAnchor->Position());

    _environment->CameraRig->PlayLanding(fish->RootBone(), false);
    for (const auto& extra : _environment->SubFishControllers) {
        extra->GetTransform()->SetLocalScale(fish->GetTransform()->LocalScale());
        extra->SetActive(true);
    }
    co_await FadeController::Instance().DoFadeInAsync(Flash(FlashInSeconds), Token());

    _environment->SetShowSeagull(true);
    // Counted only after the flash has come in. A skip cannot come before this, as its button is
    // offered by the routine started next.
    ++ViewModel->NumberOfSuccessCount;
    StartRoutine(CoShowSkipButton());
    _fightingStateMentionController->SetMention(eFightingStateMentionType::Landing);
    // Not awaited: the jump runs while the flash holds and fades.
    StartRoutine(CoLandingStep2());
    co_await Delay(FlashHoldSeconds);
    co_await FadeController::Instance().DoFadeOutAsync(Flash(FlashOutSeconds));
    if (IsTimeOver()) co_return;

    co_await fish->CoLandingStep3();
    ShowSkipButton(false);
    ChangeState(FightingState::Success);
}

Routine LandingStateController::CoLandingStep2() {
    const Ref<FightingFishController> fish = ViewModel->FishController;
    _environment->CameraRig->PlayLandingJump(fish->RootBone());
    co_await fish->CoLandingStep2();

    // A copy, so that a change to the environment's list during the waits does not disturb the
    // loop.
    const auto extras = _environment->SubFishControllers;
    if (extras.empty()) co_return;
    const float pause = FightingFishController::CurrentSettings().LandingFishSpace;
    co_await Delay(pause);
    for (const auto& extra : extras) {
        // Each extra fish starts from where the first one is at that moment, and the next waits
        // until it has landed and the pause has passed.
        extra->GetTransform()->SetPosition(fish->GetTransform()->Position());
        co_await extra->CoLandingStep2();
        co_await Delay(pause);
    }
    Resolve<CatenaryRopeSystem>().ChangeState(RopeState::Landing);
}

Routine LandingStateController::CoShowSkipButton() {
    co_await WaitUntil([this] { return ViewModel->IsSuccessRequestCompleted; }, Token());
    ShowSkipButton(true);
}

void LandingStateController::ShowSkipButton(bool show) { SetActiveSafe(skipButton, show); }

void LandingStateController::SkipButton_Click() {
    // Set before the state changes, because OnExit reads it.
    ViewModel->IsLandingSkipState = true;
    // Without this, CoDirection could still start a fade of its own or go on to Success.
    StopAllRoutines();
    ShowSkipButton(false);
    AudioHelper::StopBusAll();
    _fsm->SetActiveWaterSplash(false);
    _environment->DespawnWaterSpray();
    FadeController::Instance().DoFadeOutAsync(Flash(SkipFlashSeconds));
    _rodController->PlayReady();
    ChangeState(ViewModel->Mode == FightingMode::Broadcast ? FightingState::Success : FightingState::Ready);
}

}  // namespace Lurewick::Fighting::FSM
