#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "fighting/states/FightingFsm.h"

namespace Lurewick::Fighting {
class AnglerFishingController;
class FightingInputController;
class FightingMcSkillBuffController;
class FightingPlayTimerController;
class FightingRodDragController;
class FightingStateMentionController;
class FishingArea;
class FishingEnvironment;
class RodController;
class SkillButtonGroupController;
}  // namespace Lurewick::Fighting

namespace Lurewick::Fighting::FSM {

/// One state of a fight. What lies below its element is shown only while it is active.
class FightingStateController : public Component {
    COMPONENT(FightingStateController);

public:
    /// The state that it serves, which a mode's variant inherits. The machine skips a component without one.
    virtual FightingState StateName() const { return FightingState::Null; }

    // For the machine.
    void Enter();
    void Exit();
    /// Hides the state and cancels its work.
    void CancelToken();

    void ChangeState(FightingState state) { _fsm->ChangeState(state); }
    void AddSubView(SubViewController* subView);
    /// Ends when the state is left: the owner of its subscriptions, timers and waits.
    CancellationToken Token() const { return _cts.Token(); }
    Observable<> OnExitAsObservable() const { return _onExit; }

    bool Activated = false;
    Signal EnterAfter, ExitAfter;

protected:
    void OnCreate() override;
    virtual void OnEnter() {}
    /// Stops the component's routines.
    virtual void OnExit();

    bool IsTimeOver() const;
    /// Notes that this cast caught nothing.
    void RecordLostCatch();
    /// Shows the failure popup, in place of the pause popup if that is open, and goes on to Ready.
    Task<> ConfirmFailureAsync(std::string titleTerm, std::string contentTerm);

    Ref<CanvasGroup> canvasGroup;
    /// Pushed on entry and popped on exit.
    std::vector<Ref<SubViewController>> managedViews;

    Ref<FightingFsm> _fsm;
    Inject<FightingViewModel> ViewModel;

    // The scene.
    Inject<FishingEnvironment> _environment;
    Inject<FishingArea> _fishingArea;
    Inject<RodController> _rodController;

    // The controls that outlast a state.
    Inject<Button> _pauseButton{"Pause"};
    Inject<FightingPlayTimerController> _playTimerController;
    Inject<FightingInputController> _inputController;
    Inject<SkillButtonGroupController> _skillButtonGroupController;
    Inject<FightingRodDragController> _fightingRodDragController;
    Inject<FightingStateMentionController> _fightingStateMentionController;
    Inject<FightingMcSkillBuffController> _fightingMcSkillBuffController;
    /// A page may have none.
    Inject<AnglerFishingController> _anglerFishingController;

private:
    void SetVisible(bool visible);

    CancellationSource _cts{this};
    Signal _onExit;
};

}  // namespace Lurewick::Fighting::FSM
