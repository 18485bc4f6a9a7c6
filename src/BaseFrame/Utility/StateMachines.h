#pragma once

#include <functional>
#include <map>
#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace BaseFrame {

/// What the component machines share: the running state, the requested one, and the flag that asks a state to end.
/// Everywhere the first registration of a name wins, and a request for an unknown name throws std::invalid_argument.
class NamedStateMachine : public Component {
    COMPONENT(NamedStateMachine);

public:
    const std::string& GetCurrentState() const { return _currentStateName; }
    void SetFsmName(std::string name) { _fsmName = std::move(name); }
    /// A state that does nothing until it is asked to end.
    Task<> Idle();

    /// A state returns once this has turned false.
    bool IsExecuteState = false;

protected:
    using State = std::function<Task<>(CancellationToken)>;

    void AddState(std::string name, State state) { _cachedStateSet.emplace(std::move(name), std::move(state)); }
    void CheckRegistered(const std::string& name) const;
    void Request(const std::string& name);
    /// Runs the requested states one after the other, in place of any earlier loop.
    void StartLoop(const Owner& owner, bool frameBetweenStates);
    void StopLoop();

    std::string _currentStateName;

private:
    Task<> FsmMain(CancellationToken token, bool frameBetweenStates);

    std::string _nextStateName;
    std::string _fsmName = "AsyncFsm";
    std::map<std::string, State> _cachedStateSet;
    CancellationSource _cts;
};

/// Started and stopped by hand; one frame passes between two states.
class ReactiveAsyncFsm : public NamedStateMachine {
    COMPONENT(ReactiveAsyncFsm);

public:
    void RegisterState(std::string stateName, State method) { AddState(std::move(stateName), std::move(method)); }
    /// The first state begins inside this call.
    void StartFsm(const std::string& initState);
    /// A request for the running state is ignored.
    void ChangeState(const std::string& newState);
    void StopFsm() { StopLoop(); }

protected:
    void OnDestroy() override { StopFsm(); }
};

/// Runs while it is enabled, each time from "Idle", with no frame between states.
class AsyncFsm : public NamedStateMachine {
    COMPONENT(AsyncFsm);

public:
    /// A request for the running state restarts it.
    void ChangeState(const std::string& name) { Request(name); }

protected:
    /// The place to register the states.
    virtual void ProcessCachedStates() {}
    void RegisterState(std::string name, std::function<Task<>()> state);
    void OnEnable() override;
    void OnDisable() override { StopLoop(); }
};

/// Its states are routines of the component; it runs from StartFsm until it is disabled.
class RoutineFsm : public NamedStateMachine {
    COMPONENT(RoutineFsm);

public:
    void StartFsm(const std::string& initState);
    void ChangeState(const std::string& name) { Request(name); }

protected:
    /// The place to register the states.
    virtual void ProcessCachedStates() {}
    void RegisterState(std::string name, std::function<Routine()> state);
    void OnCreate() override { ProcessCachedStates(); }
    void OnDisable() override { StopLoop(); }
};

/// A machine inside a component: a change stops the running routine and starts the next at once.
class MicroFsm {
public:
    explicit MicroFsm(Component* owner) : _component(owner) {}

    void RegisterState(std::string stateName, std::function<Routine()> method);
    /// Restarts a state that is already running. Throws std::out_of_range for an unknown name.
    void ChangeState(std::string stateName);
    /// The state's name stays.
    void Stop() { _currentStateRoutine.Stop(); }
    bool IsCurrentState(std::string_view stateName) const {
        return !CurrentStateName.empty() && CurrentStateName == stateName;
    }

    std::string CurrentStateName;

private:
    Ref<Component> _component;
    std::map<std::string, std::function<Routine()>> _stateDic;
    RoutineHandle _currentStateRoutine;
};

}  // namespace BaseFrame
