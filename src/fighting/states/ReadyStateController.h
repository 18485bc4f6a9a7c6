#pragma once

#include "fighting/states/FightingStateController.h"

namespace Lurewick::MasterData {
struct Fish;
}

namespace Lurewick::Fighting::FSM {

/// The angler stands ready, and fish leap in the distance, until a finger leaves the reel button.
class ReadyStateController : public FightingStateController {
    COMPONENT(ReadyStateController);

public:
    FightingState StateName() const override { return FightingState::Ready; }

protected:
    void OnEnter() override;
    /// The species to leap next. Null ends the leaping.
    virtual const MasterData::Fish* GetReadyFish() { return nullptr; }

    /// Any of a round's fish but the last, unless that is the only one.
    static const MasterData::Fish* PickReadyFish(const std::vector<int>& fishIndexList);

private:
    void ResetControls();
    void ShowMention();
    Routine CoDirection();
    Task<> LeapReadyFishAsync(CancellationToken token);
    void ReelButton_Click();
};

}  // namespace Lurewick::Fighting::FSM
