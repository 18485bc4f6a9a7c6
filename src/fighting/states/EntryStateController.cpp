/*
 * Resets the scene and the view model for a new round, pushes the fight's controls and starts the
 * mode's opening. A mode overrides DirectionAsync and can build it from ShowChallengeAsync
 * followed by CountDownAsync, in that order, because the second hides the panel that the first
 * leaves up.
 */
#include "fighting/states/EntryStateController.h"

#include "fighting/controls/Countdowns.h"
#include "fighting/controls/FightingChallengeController.h"
#include "fighting/states/StateKit.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr float ChallengeSeconds = 3;
constexpr float SlateSeconds = 1;

}  // namespace

DESCRIBE(EntryStateController, FightingStateController) { BIND_OPTIONAL(readyCountdown, challenge); }

void EntryStateController::OnEnter() {
    _environment->InitDrone();
    AudioHelper::StopSelectedMcBgm();
    _environment->SetShowSeagull(true);
    ViewModel->Initialize();

    // The page's PopControls undoes these pushes when the fight is restarted or its page is
    // popped.
    _inputController->Push();
    _skillButtonGroupController->Push();
    _playTimerController->Push();
    _fightingMcSkillBuffController->Push();
    _fightingRodDragController->Push();
    _fightingStateMentionController->PushAndShow();
    // This control can be absent from a page, in which case the injected reference is empty.
    if (_anglerFishingController.Get()) _anglerFishingController->Push();

    ViewModel->Skill.SetSkill();
    _pauseButton->SetActive(false);
    // An opening that was cut short must not show through the next one.
    Token().Register([challenge = challenge, countdown = readyCountdown] {
        // Both panels are optional bindings, so each is checked before it is popped.
        if (challenge) challenge->PopAndHide();
        if (countdown) countdown->PopAndHide();
    });
    // The task is not awaited: OnEnter returns while the opening is still running.
    DirectionAsync();
}

// The challenge panel is bound as optional, but a mode that calls this must have one; the same
// goes for the countdown in CountDownAsync.
Task<> EntryStateController::ShowChallengeAsync(Voice narration, float leadSeconds) {
    const CancellationToken token = Token();
    AudioHelper::Play(Fx::fx_env_seagull);
    AudioHelper::Play(Fx::fx_env_sea);
    co_await Delay(leadSeconds, token);
    AudioHelper::Stop(Bgm::bgm_ui_episode);
    AudioHelper::Play(narration);
    challenge->PushAndShow();
    co_await Delay(ChallengeSeconds, token);
}

Task<> EntryStateController::CountDownAsync() {
    const CancellationToken token = Token();
    challenge->Hide();
    co_await readyCountdown->ShowAsync();
    co_await Delay(SlateSeconds, token);
    readyCountdown->Hide();
}

}  // namespace Lurewick::Fighting::FSM
