#pragma once

#include "state/match/MatchViewModel.h"
#include "state/match/RealtimeMatchController.h"
#include "state/treasure/TreasureBoxViewModel.h"
#include "tests/journeys/modes/ModeJourney.h"

namespace Testing {

using MasterData::CurrencyType;

/// A player who may enter matches, with a short play time so that a whole match fits in a test.
class MatchJourney : public ModeJourney {
protected:
    static constexpr int PlaySeconds = 40;

    MatchJourney() { server.Set("server.match_seconds", std::to_string(PlaySeconds)); }

    void Start(GamePlayer::Commands more = {}) {
        more.push_back("finish_tutorial_missions");
        ModeJourney::Start(more);
    }

    void EnterReady() { Open("matchButton", "match_ready_page"); }

    /// From the start button to the fight, through the search and the loading page.
    void PlayMatch() {
        player.Tap("match_ready_page/startButton");
        player.WaitForView("match_waiting_popup");
        player.WaitForView("match_loading_page", 60);
        player.WaitForView("fighting_match_page", 60);
    }

    /// Until the podium can be left.
    void FinishMatch() {
        player.WaitFor("exitButton", PlaySeconds + 60);
        player.Wait(1);
    }

    /// Past the rank points and the box, off the podium.
    void LeaveMatch() {
        if (player.CanTap("matchRewardDetail/confirmButton")) player.Tap("matchRewardDetail/confirmButton");
        if (player.CanTap("matchChangeTierDetail/confirmButton")) player.Tap("matchChangeTierDetail/confirmButton");
        Open("exitButton", "match_ready_page");
    }

    static MatchViewModel& Match() { return Resolve<MatchViewModel>(); }
    static RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }
    static int Tickets() { return Me().BattleEnergy().Value(); }
    static int FilledSlots() {
        const TreasureBoxViewModel& boxes = Resolve<TreasureBoxViewModel>();
        int filled = 0;
        for (const TreasureSlotPosition slot : {TreasureSlotPosition::Slot0, TreasureSlotPosition::Slot1,
                                                TreasureSlotPosition::Slot2, TreasureSlotPosition::Slot3})
            filled += boxes.IsEmptySlot(slot) ? 0 : 1;
        return filled;
    }
    /// The own place in the last ranking, 0 without one.
    static int MyPlace() {
        for (const auto& row : Match().MatchResultInfo.rank)
            if (row.user_sn == Me().UserSerialNumber) return row.rank;
        return 0;
    }
};

}  // namespace Testing
