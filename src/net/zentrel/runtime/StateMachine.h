#pragma once

#include <functional>
#include <map>

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/runtime/Clocks.h"

namespace Zentrel {

/// A table of states with their actions, any of which may be empty. The state that it is made in is not entered: that
/// state's actions run only once the machine has left it and come back. It does not lock.
template <class T>
class StateMachine {
public:
    using Action = std::function<void()>;

    struct StateItem {
        Action OnEnter;
        Action OnExit;
        Action OnUpdate;
    };

    explicit StateMachine(T defaultState = T{}) : state(defaultState), nextState(defaultState) {}
    StateMachine(const StateMachine&) = delete;

    void AddState(T added, Action onEnter, Action onExit, Action onUpdate) {
        const bool isNew =
            states.try_emplace(added, StateItem{std::move(onEnter), std::move(onExit), std::move(onUpdate)}).second;
        PreValidations::CheckArgument(isNew, "The state has already been added.");
    }

    const StateItem* GetStateItem(T wanted) const {
        const auto found = states.find(wanted);
        return found == states.end() ? nullptr : &found->second;
    }

    T State() const { return state; }
    /// Changes at once.
    void SetState(T value) {
        nextState = value;
        DoTransit();
    }

    T NextState() const { return nextState; }
    /// Changes at the next Update.
    void SetNextState(T value) { nextState = value; }

    /// Milliseconds and updates since the last change.
    int64_t ElapsedTime() const { return SystemClock::Milliseconds() - lastStateChangedTime; }
    int TurnCount() const { return stateTurnCount; }

    void Update() {
        DoTransit();
        if (!stateItem) return;
        if (stateItem->OnUpdate) stateItem->OnUpdate();
        ++stateTurnCount;
    }

private:
    void DoTransit() {
        if (nextState == state) return;
        state = nextState;
        if (stateItem && stateItem->OnExit) stateItem->OnExit();
        lastStateChangedTime = SystemClock::Milliseconds();
        stateTurnCount = 0;
        state = nextState;  // The exit action may have asked for another.
        stateItem = GetStateItem(state);
        if (stateItem && stateItem->OnEnter) stateItem->OnEnter();
    }

    std::map<T, StateItem> states;
    T state;
    T nextState;
    const StateItem* stateItem = nullptr;
    int64_t lastStateChangedTime = SystemClock::Milliseconds();
    int stateTurnCount = 0;
};

}  // namespace Zentrel
