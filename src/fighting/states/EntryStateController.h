#pragma once

#include "fighting/states/FightingStateController.h"
#include "kit/Sounds.h"

namespace Lurewick::Fighting {
class FightingChallengeController;
class ReadyCountdownController;
}  // namespace Lurewick::Fighting

namespace Lurewick::Fighting::FSM {

/// Starts a round afresh and hands over to the mode's opening.
class EntryStateController : public FightingStateController {
    COMPONENT(EntryStateController);

public:
    FightingState StateName() const override { return FightingState::Entry; }

protected:
    void OnEnter() override;
    /// The mode's opening, which ends by asking for Ready.
    virtual Task<> DirectionAsync() { return {}; }

    // The two halves of the usual opening. Both end as cancelled when the state is left.
    /// The sound of the sea, then the narrator and the challenge panel, which stays up.
    Task<> ShowChallengeAsync(Voice narration, float leadSeconds = 0.5f);
    /// Takes the panel away and counts down.
    Task<> CountDownAsync();

    Ref<ReadyCountdownController> readyCountdown;
    Ref<FightingChallengeController> challenge;
};

}  // namespace Lurewick::Fighting::FSM
