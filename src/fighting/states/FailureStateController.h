#pragma once

#include "fighting/states/FightingStateController.h"

namespace Lurewick::Fighting::FSM {

/// The fish got away; a popup says why.
class FailureStateController : public FightingStateController {
    COMPONENT(FailureStateController);

public:
    FightingState StateName() const override { return FightingState::Failure; }

protected:
    void OnEnter() override;
    void OnExit() override;
};

}  // namespace Lurewick::Fighting::FSM
