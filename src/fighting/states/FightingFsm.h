#pragma once

#include <functional>
#include <map>

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "state/fight/FightingTypes.h"

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

namespace FSM {
class FightingStateController;
}

/// Runs a fight through the state components on and below its object. A change is applied in the frame after it was
/// asked for, so that a state is always left completely before the next is entered.
class FightingFsm : public Component {
    COMPONENT(FightingFsm);

public:
    /// Enters Entry inside this call.
    void StartFsm();
    void Stop();
    /// Of several requests in a frame the last counts, except that nothing replaces a pending Result.
    void ChangeState(FightingState state);
    void SetActiveWaterSplash(bool isActive);

    /// The state must be registered. Dispose of the subscription to remove the listener early.
    Subscription AddListenerOnEnter(FightingState state, const Owner& owner, std::function<void()> action);
    Subscription AddListenerOnExit(FightingState state, const Owner& owner, std::function<void()> action);

    /// Changes just before the new state is entered.
    ReactiveProperty<FightingState> CurrentState;
    /// In a match, each state that is asked for, except Result: the other players are to be told.
    Subject<FightingState> StateReported;
    /// In a match, a lost fish or a missed hook: the battle server is to be told.
    Signal CatchFailureReported;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void EnterPendingState();
    void ExitCurrentState();
    void Report(FightingState state);

    Inject<FightingViewModel> _fightingVm;
    std::map<FightingState, Ref<FSM::FightingStateController>> _stateDict;
    FightingState _nextState = FightingState::Null;
    std::int64_t _requestFrame = 0;
    bool _isRunning = false;
};

}  // namespace Lurewick::Fighting
