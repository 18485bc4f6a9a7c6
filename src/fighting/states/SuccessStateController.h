#pragma once

#include "fighting/states/FightingStateController.h"

namespace Lurewick::Fighting::FSM {

/// The catch lies on the boat's ruler. The mode's overlay, one of the managed views, leads on to Ready.
class SuccessStateController : public FightingStateController {
    COMPONENT(SuccessStateController);

public:
    FightingState StateName() const override { return FightingState::Success; }

protected:
    void OnEnter() override;
    void OnExit() override;
    virtual Routine CoPlayDirection();
};

}  // namespace Lurewick::Fighting::FSM
