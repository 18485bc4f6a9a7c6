/*
 * Runs the page around a fight, from loading the stage to giving everything back. OnPrepareAsync
 * stores the mode and loads the map, boat and rod; OnPush readies input and messages; the machine
 * starts once the transition is complete. The installer puts the page's controls in the scene
 * container, where the states find them, and takes them down again on a pop or restart. Both paths
 * stop the machine first, so that the last state's exit still has its scene and controls.
 */
#include "fighting/states/FightingPageController.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "fighting/controls/Damage.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "fighting/states/StateKit.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {
namespace {

// Serves each table row that has both a MapName and a SkyboxType, whatever its table.
template <class Row>
FightingStage StageOf(const Row* row) {
    return {row->MapName, row->SkyboxType};
}

/// A type that the page lacks is bound to nothing, so that another page's does not show through.
template <class... Control>
void BindControls(const Component& page) {
    (Container::ForScene().BindObject(page.GetComponentInChildren<Control>(true)), ...);
}

template <class... Control>
void PopAndHideControls(const Component& page) {
    // A control that the page lacks gives a null entry here, which the loop passes over, as it
    // does one that is not pushed. Calling this twice is therefore harmless.
    const std::initializer_list<SubViewController*> controls{page.GetComponentInChildren<Control>(true)...};
    for (SubViewController* control : controls) {
        if (control && control->Pushed) control->PopAndHide();
    }
}

// Relies on the order of the enum: a state placed between Entry and Play can be paused without
// further change here. Success lies outside that range and is named separately.
bool CanPauseIn(FightingState state) {
    return (state >= FightingState::Entry && state <= FightingState::Play) || state == FightingState::Success;
}

}  // namespace

FightingStage FightingStage::Of(FightingMode mode) {
    switch (mode) {
        case FightingMode::Match: return StageOf(Resolve<MatchViewModel>().StageInfo);
        case FightingMode::Cooperation: return StageOf(Resolve<CooperationViewModel>().SelectedRoundModel->Data);
        // The place is put together from two rows: the map comes from the tournament's episode,
        // the sky from its stage.
        case FightingMode::Tournament: {
            const TournamentViewModel& tournament = Resolve<TournamentViewModel>();
            return {tournament.GetNowTournamentEpisodeRow()->MapName,
                    tournament.GetNowTournamentStageRow()->SkyboxType};
        }
        default: {
            // The tutorial is fought before the player's rounds have been asked for.
            const auto round = Resolve<EpisodeViewModel>().SelectedRoundModel;
            // With no selected round the first row of the round table supplies the stage, so that
            // table must not be empty.
            return StageOf(round ? round->Data : *MasterData::EpisodeRound::Manager.begin());
        }
    }
}

DESCRIBE(FightingPageInstaller, Component) { BIND(_pauseButton, _playTimeOverNotification); }

void FightingPageInstaller::InstallBindings() {
    Container::ForScene().BindObject(_pauseButton.Get(), "Pause");
    Container::ForScene().BindObject(_playTimeOverNotification.Get(), "PlayTimeOverNotification");
    BindControls<FightingFsm, FightingPlayTimerController, FightingInputController, FightingSkillViewController,
                 SkillButtonGroupController, FightingRodDragController, FightingStateMentionController,
                 FightingMcSkillBuffController, AnglerFishingController>(*this);
}

void FightingPageInstaller::PopControls() {
    PopAndHideControls<FightingPlayTimerController, FightingMcSkillBuffController, FightingInputController,
                       SkillButtonGroupController, AnglerFishingController, FightingRodDragController,
                       FightingStateMentionController>(*this);
}

DESCRIBE(FightingPageController, PageController) {
    BIND(_fsm, _pauseButton, _playTimeOverNotification);
    BIND_OPTIONAL(_notificationController);
}
DESCRIBE(FightingBroadcastPageController, FightingPageController) {}
DESCRIBE(FightingTournamentPageController, FightingPageController) {}

void FightingPageController::OnCreate() {
    PageController::OnCreate();
    _pauseButton->OnClick.Subscribe(this, [this] { OnClickPause(); });
    _pauseButton->SetActive(false);
    _playTimeOverNotification->SetActive(false);
}

Task<> FightingPageController::OnPrepareAsync(Parameters parameters) {
    // Stored before the stage is looked up, and later read by the pause and by the machine's
    // reports. A push without the parameter counts as Broadcast.
    _fightingVm->Mode = parameters.GetValueOrDefault("mode", FightingMode::Broadcast);
    const FightingStage stage = FightingStage::Of(_fightingVm->Mode);
    co_await _environment->InitializeAsync(stage.MapName, stage.Sky);
    co_await _environment->LoadBoatAsync();

    // The old rod is unloaded and the object kept inactive until the selected equipment has
    // loaded, so no half-loaded rod is seen.
    _rodController->Unload();
    _rodController->SetActive(false);
    co_await _rodController->LoadAsync(Resolve<ItemViewModel>().SelectedEquipment.Value()->Data->ResourceName);
    _rodController->SetActive(true);
    _environment->SetupInGame();
}

void FightingPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    Input::SetMultiTouch(true);
    Broker::Publish(FightingPageShownMsg{true});
    _rodController->Initialize();
    // Bound to the page's time on the stack, so a restart message sent after the pop does nothing
    // here.
    Broker::Receive<ResetControllerMessage>().Subscribe(
        UntilPopped(), [this](const ResetControllerMessage& message) { RestartPage(message.BetweenAction); });
    if (_notificationController) _notificationController->PushAndShow();
}

void FightingPageController::OnTransitionComplete() {
    PageController::OnTransitionComplete();
    // A machine that already has a current state is left alone, so completing another transition
    // does not restart the fight.
    if (_fsm->CurrentState.Value() == FightingState::Null) _fsm->StartFsm();
}

void FightingPageController::OnPop() {
    PageController::OnPop();
    Input::SetMultiTouch(false);
    // Must come before the rod and scene are released, because a state's exit can still use them;
    // Failure, for one, despawns its fish and shows the rod there.
    _fsm->Stop();
    _rodController->Unload();
    _rodController->DeInitialize();
    _environment->ReleaseInGame();
    Broker::Publish(FightingPageShownMsg{false});
    GetComponent<FightingPageInstaller>()->PopControls();
    AudioHelper::Stop(Fx::fx_env_sea);
    AudioHelper::Stop(Fx::fx_env_seagull);
    Resolve<TemplatePoolSystem>().DespawnAll(ParticlePool);
    if (_notificationController) _notificationController->PopAndHide();
}

void FightingPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    Input::SetMultiTouch(true);
}

void FightingPageController::OnBackground(const std::string& viewName) {
    PageController::OnBackground(viewName);
    Input::SetMultiTouch(false);
}

void FightingPageController::OnBackKey() {
    if (HookBackKey) return HookBackKey();
    OnClickPause();
}

// Leaving the app passes through the same checks as the button. Coming back does nothing, so an
// opened pause stays up.
void FightingPageController::OnApplicationPause(bool paused) {
    if (paused) OnClickPause();
}

Task<> FightingPageController::OnClickPause() {
    AudioHelper::Play(Fx::fx_btn_check);
    const FightingMode mode = _fightingVm->Mode;
    // The sound has been played by now even if the pause is refused. Modes that share the clock
    // cannot be paused, nor can states outside CanPauseIn, and a hook is not asked in those cases.
    if (SharesTheClock(mode) || !CanPauseIn(_fsm->CurrentState.Value())) return {};
    if (HookingPauseButton) return HookingPauseButton();
    if (mode != FightingMode::Broadcast && mode != FightingMode::Cooperation) return {};

    const Popup pause = mode == FightingMode::Broadcast ? Popup::FightingPause : Popup::FightingCooperationPause;
    // Two guards against a second popup: the task covers the time while one is still opening, the
    // lookup the time while it is open. A quick double press thus opens one pause.
    if (_openingPause.IsDone() && !FlowNavigationHelper::GetViewController<PopupController>(pause)) {
        _openingPause = FlowNavigationHelper::PushPopupAsync(pause);
    }
    return {};
}

// The fight is stopped, the scene set up and the controls popped before betweenAction runs, so the
// caller can change fight data with no state active. The second callback then starts again from
// Entry, which pushes the controls anew.
void FightingPageController::RestartPage(std::function<void()> betweenAction) {
    const Ref<FightingPageController> page = this;
    FlowNavigationHelper::TransitionActionAsync(
        TransitionType::LoadingPage,
        [page, betweenAction] {
            page->_fsm->Stop();
            page->_environment->SetupInGame();
            page->GetComponent<FightingPageInstaller>()->PopControls();
            if (betweenAction) betweenAction();
        },
        [page] { page->_fsm->StartFsm(); });
}

}  // namespace Lurewick::Fighting
