/*
 * Runs named states one at a time. In the component machines a request only stores a name and
 * lowers IsExecuteState; the running state has to return by itself before FsmMain takes the stored
 * name and awaits the next one. The machines differ in when that loop starts and whether a frame
 * passes between states. MicroFsm has no loop and swaps routines directly.
 */
#include "BaseFrame/Utility/StateMachines.h"

#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"

namespace BaseFrame {

DESCRIBE(NamedStateMachine, Component) {}
DESCRIBE(ReactiveAsyncFsm, NamedStateMachine) {}
DESCRIBE(AsyncFsm, NamedStateMachine) {}
DESCRIBE(RoutineFsm, NamedStateMachine) {}

Task<> NamedStateMachine::Idle() {
    const CancellationToken loop = _cts.Token();
    // A restart lowers the flag and raises it again within one call, so an Idle of the old loop
    // could miss the change; the token taken at entry still ends it.
    if (IsExecuteState)
        co_await WaitWhile([this, loop] { return IsExecuteState && !loop.IsCancellationRequested(); }, this);
}

void NamedStateMachine::CheckRegistered(const std::string& name) const {
    if (!_cachedStateSet.contains(name)) throw std::invalid_argument(name + "가 존재하지 않습니다.");
}

void NamedStateMachine::Request(const std::string& name) {
    // Checked first, so that an unknown name throws before the running state is told to end.
    CheckRegistered(name);
    IsExecuteState = false;
    _nextStateName = name;
}

void NamedStateMachine::StartLoop(const Owner& owner, bool frameBetweenStates) {
    FsmMain(_cts.Renew(owner), frameBetweenStates);
}

void NamedStateMachine::StopLoop() {
    IsExecuteState = false;
    _cts.Cancel();
}

Task<> NamedStateMachine::FsmMain(CancellationToken token, bool frameBetweenStates) {
    while (!token.IsCancellationRequested()) {
        if (_nextStateName.empty())
            throw std::logic_error(_fsmName + ": the state " + _currentStateName + " ended without requesting another");
        // Emptied as it is taken, so a state that returns without a new request is caught on the
        // next pass. Of several requests made during one state, the last wins.
        _currentStateName = std::exchange(_nextStateName, {});
        IsExecuteState = true;
        co_await _cachedStateSet.at(_currentStateName)(token);
        if (frameBetweenStates) co_await NextFrame(token);
    }
}

void ReactiveAsyncFsm::StartFsm(const std::string& initState) {
    const std::string first = initState;  // the argument may be the current state's name
    StopLoop();
    _currentStateName.clear();
    Request(first);
    StartLoop(this, true);
}

void ReactiveAsyncFsm::ChangeState(const std::string& newState) {
    CheckRegistered(newState);
    if (newState != _currentStateName) Request(newState);
}

void AsyncFsm::RegisterState(std::string name, std::function<Task<>()> state) {
    AddState(std::move(name), [state = std::move(state)](const CancellationToken&) { return state(); });
}

void AsyncFsm::OnEnable() {
    ProcessCachedStates();
    // Added after the subclass's states: as the first registration wins, a subclass may bring its
    // own "Idle". On a later enable the names are already there and stay as they are.
    RegisterState("Idle", [this] { return Idle(); });
    Request("Idle");
    StartLoop(this, false);
}

void RoutineFsm::RegisterState(std::string name, std::function<Routine()> state) {
    AddState(std::move(name),
             [state = std::move(state)](const CancellationToken& loop) { return state().Start(loop).GetTask(); });
}

void RoutineFsm::StartFsm(const std::string& initState) {
    Request(initState);
    StartLoop(this, false);
}

void MicroFsm::RegisterState(std::string stateName, std::function<Routine()> method) {
    _stateDic.emplace(std::move(stateName), std::move(method));
}

void MicroFsm::ChangeState(std::string stateName) {
    CurrentStateName = stateName;
    Stop();
    Routine routine = _stateDic.at(stateName)();
    // Kept before it starts, because it may change the state again before its first wait.
    _currentStateRoutine = routine.Handle();
    _component->StartRoutine(std::move(routine));
}

}  // namespace BaseFrame
