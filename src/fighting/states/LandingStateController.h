#pragma once

#include "fighting/states/FightingStateController.h"
#include "state/fight/BiteFishInfo.h"

namespace Lurewick::Fighting::FSM {

/// The fish is pulled out of the water while the mode reports the catch.
class LandingStateController : public FightingStateController {
    COMPONENT(LandingStateController);

public:
    FightingState StateName() const override { return FightingState::Landing; }

protected:
    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    /// Reports the catch, and sets the view model's IsSuccessRequestCompleted when that is done.
    virtual void RequestSuccess() {}

    /// For the modes with missions, once the server has accepted the catch: sets that flag and counts the fish.
    void CompleteSuccessRequest(const BiteFishInfo& fish);
    /// Only sets the flag: after a refusal the fight goes on, and the fish does not count.
    void EndSuccessRequest(const BiteFishInfo& fish);

private:
    Routine CoDirection();
    Routine CoLandingStep2();
    Routine CoShowSkipButton();
    void ShowSkipButton(bool show);
    void SkipButton_Click();

    Ref<Button> skipButton;
};

}  // namespace Lurewick::Fighting::FSM
