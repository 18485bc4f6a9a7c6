/*
 * Holds the fight's states by name and moves between them, one at a time. ChangeState only notes a
 * request; OnUpdate later exits the current state and enters the noted one. StartFsm skips that
 * wait, and Stop exits without entering anything. Null stands both for no current state and for no
 * pending request.
 */
#include "fighting/states/FightingFsm.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneEffects.h"
#include "fighting/states/FightingStateController.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {

DESCRIBE(FightingFsm, Component) {}

void FightingFsm::OnCreate() {
    for (FSM::FightingStateController* state : GetComponentsInChildren<FSM::FightingStateController>()) {
        const FightingState name = state->StateName();
        // A component that names itself Null is left out of the table. A second one with a name
        // already taken throws, since requests could not tell the two apart.
        if (name != FightingState::Null && !_stateDict.emplace(name, state).second) {
            throw std::logic_error(Format("the fight has two {0} states", name));
        }
    }
}

// Also works as a restart: a state that is still current is exited first, and any pending request
// is overwritten by Entry.
void FightingFsm::StartFsm() {
    ExitCurrentState();
    Report(FightingState::Entry);
    _isRunning = true;
    _nextState = FightingState::Entry;
    EnterPendingState();
}

void FightingFsm::Stop() {
    // Cleared before the exit, so that a change asked for by the leaving state is ignored.
    _isRunning = false;
    ExitCurrentState();
    _nextState = FightingState::Null;
    CurrentState.Set(FightingState::Null);
    for (const auto& [name, state] : _stateDict) state->CancelToken();
}

void FightingFsm::ChangeState(FightingState state) {
    if (!_isRunning || !_stateDict.contains(state) || _nextState == FightingState::Result) return;
    // Reported before the comparison below, so asking for the current state is still told to the
    // others in a match, though no change follows.
    if (state != FightingState::Result) Report(state);
    if (state == CurrentState.Value()) return;
    // Only the first pending request sets the frame; later ones replace the target alone. If
    // Hooking is asked for in frame 100 and Failure later in that frame, frame 100 stays noted and
    // Failure is entered at the first update of another frame.
    if (std::exchange(_nextState, state) == FightingState::Null) _requestFrame = Time::FrameCount();
}

void FightingFsm::OnUpdate() {
    if (_nextState == FightingState::Null || Time::FrameCount() == _requestFrame) return;
    ExitCurrentState();
    // Leaving a state may run code that stops the machine, so the flag is looked at again. A
    // change asked for during the exit replaces the target entered here.
    if (_isRunning) EnterPendingState();
}

void FightingFsm::EnterPendingState() {
    // The request is cleared before Enter runs, so that a change asked for while entering is kept
    // as a new one.
    const FightingState state = std::exchange(_nextState, FightingState::Null);
    CurrentState.SetAndNotify(state);
    _stateDict.at(state)->Enter();
}

void FightingFsm::ExitCurrentState() {
    if (CurrentState.Value() != FightingState::Null) _stateDict.at(CurrentState.Value())->Exit();
}

void FightingFsm::Report(FightingState state) {
    if (_fightingVm->Mode == FightingMode::Match) StateReported.Emit(state);
}

void FightingFsm::SetActiveWaterSplash(bool isActive) {
    auto* splash = Resolve<FishingEnvironment>().GetOrAddComponent<WaterSplashOnCamera>();
    isActive ? splash->ActiveSplash() : splash->DestroySplash();
}

Subscription FightingFsm::AddListenerOnEnter(FightingState state, const Owner& owner, std::function<void()> action) {
    return _stateDict.at(state)->EnterAfter.Subscribe(owner, std::move(action));
}

Subscription FightingFsm::AddListenerOnExit(FightingState state, const Owner& owner, std::function<void()> action) {
    return _stateDict.at(state)->ExitAfter.Subscribe(owner, std::move(action));
}

}  // namespace Lurewick::Fighting
