#pragma once

#include "fighting/states/FightingStateController.h"

namespace Lurewick::Fighting::FSM {

/// The rod swings and the lure flies. Every cast counts as perfect.
class CastingStateController : public FightingStateController {
    COMPONENT(CastingStateController);

public:
    FightingState StateName() const override { return FightingState::Casting; }

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    Routine RunCastingAnimationAsync();
    void StopCastingAnimation() { StopAllRoutines(); }
    void OnClickReel();
};

}  // namespace Lurewick::Fighting::FSM
