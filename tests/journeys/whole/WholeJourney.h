#pragma once

#include "engine/core/Format.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"
#include "tests/support/game/Angler.h"

namespace Testing {

/// Plays whole broadcast rounds as a sensible person does, to the end of their clocks.
class WholeJourney : public BroadcastJourney {
protected:
    /// A round's clock, its injury time and the ceremony after it, in seconds of the game.
    static constexpr float LongestRound = 330;
    static constexpr const char* ResultPopup = "broadcast_round_result_popup";

    struct Tally {
        int landed = 0, lost = 0;
    };

    static EpisodeViewModel& Campaign() { return Resolve<EpisodeViewModel>(); }

    /// From the broadcast page, into the fight of the chosen round.
    void EnterRound(int round) {
        player.Tap("round" + std::to_string(round));
        WaitForEnergy();
        GetReady();
        StartRound(player);
    }

    /// A player without energy comes back once it has grown again.
    void WaitForEnergy() {
        constexpr int EnoughForAnyRound = 4;
        if (Me().Energy().Value() >= EnoughForAnyRound) return;
        player.AdvanceClock(Engine::TimeSpan::FromHours(4));
        player.Restart();
        OpenCampaign();
        ASSERT_GE(Me().Energy().Value(), EnoughForAnyRound) << "energy does not grow back";
    }

    /// Fishes until the round's clock runs out, and goes through the ceremony to the result.
    Tally PlayOut() {
        const auto tally = PlayFor(LongestRound);
        if (!tally) player.Tap("retryButton", 0);  // fails, and says what is in the way
        return *tally;
    }

    /// The same for at most that long; nothing when the result is not reached by then.
    std::optional<Tally> PlayFor(float most) {
        std::vector<std::pair<std::string, std::string>> buttons{
            {"level_up_popup", "level_up_popup/closeButton"},
            {"rate_popup", "rate_popup/closeButton"},
            {"mission_notification_popup", "mission_notification_popup/confirmButton"},
            {"broadcast_round_failure_popup", "broadcast_round_failure_popup/closeButton"},
            {"receive_reward_popup", "receive_reward_popup/okButton"},
            {"fishing_failure_popup", "fishing_failure_popup/retryButton"},
            {"", "fighting_broadcast_page/continueButton"},
            {"", "rouletteController/startButton"},
            {"", "dialogueObj/continueButton"},
            {"", "confirmRewardButton"}};
        if (MeetsAlerts) buttons.insert(buttons.begin(), {"alert_popup", "alert_popup/okButton"});
        Tally tally;
        for (float seconds = 0; seconds < most; seconds += 0.25f) {
            if (player.TopView() == ResultPopup && player.CanTap("retryButton")) return tally;
            if (std::exchange(EndsTheClock, false)) {
                if (player.CanTap("pauseButton")) {
                    Resolve<Fighting::FightingPlayTimerController>().SetCheatTimeOver();
                } else {
                    EndsTheClock = true;
                }
            }
            const auto button = std::ranges::find_if(buttons, [&](const auto& entry) {
                return (entry.first.empty() || player.TopView() == entry.first) && player.CanTap(entry.second);
            });
            if (button != buttons.end()) {
                player.Tap(button->second);
            } else if (angler.CanCast()) {
                try {
                    angler.CatchFish();
                    ++tally.landed;
                } catch (const DriverFailure&) {
                    // Lost, or the clock ran out under the line.
                    ++tally.lost;
                }
            }
            player.Wait(0.25f);
        }
        return std::nullopt;
    }

    /// A round without a star offers no way to the others but home.
    void BackToTheRounds() {
        if (player.CanTap("selectRoundButton")) {
            player.Tap("selectRoundButton");
            player.WaitForView("broadcast_page");
            return;
        }
        player.Tap(std::string(ResultPopup) + "/homeButton");
        player.SettleAtHome();
        OpenCampaign();
    }

    /// Whether the round's clock is to run out at once, for a test that is not about the round; cleared once it has.
    bool EndsTheClock = false;
    /// Whether the network's alerts are expected, and answered.
    bool MeetsAlerts = false;
    Angler angler{player};
};

}  // namespace Testing
