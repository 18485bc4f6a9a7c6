#pragma once

#include <gmock/gmock.h>

#include "MasterData/EpisodeTables.h"
#include "engine/core/Random.h"
#include "engine/inject/Inject.h"
#include "net/packet/records/EpisodePackets.h"
#include "online/NetworkService.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {

using namespace Lurewick;

/// From the fishing-ready page into the fight, past the round's intro if it has one.
inline void StartRound(Driver& player) {
    player.Tap("startButton");
    player.WaitUntil([&] { return player.Sees("episode_direction_page") || player.Sees("fighting_broadcast_page"); },
                     "the intro or the fight");
    if (player.Sees("episode_direction_page")) player.Tap("episode_direction_page/skipButton");
    player.WaitForView("fighting_broadcast_page");
}

/// A journey that begins on the broadcast page.
class BroadcastJourney : public ::testing::Test {
protected:
    /// A refusal that does not end the session.
    static constexpr int HarmlessError = ToInt(SERVER_ERROR::NOT_ENOUHG_ENERGY_COUNT);

    BroadcastJourney() { player.SetClockToServers(); }

    void Start(const GamePlayer::Commands& commands = {}) {
        player.StartAt(Page::Home, commands);
        Random::Seed(1);
        OpenCampaign();
    }
    void OpenCampaign() {
        player.Tap("campaignButton");
        player.WaitForView("broadcast_page");
    }
    void GetReady() {
        player.Tap("readyButton");
        player.WaitForView("fishing_ready_page");
    }
    void Acknowledge(const std::string& popup) {
        player.WaitForView(popup);
        player.Tap(popup + "/okButton");
        player.WaitUntilGone(popup);
    }

    /// Waits until the button can be used, and closes the popups that come up by themselves meanwhile.
    /// True when one of them was a level-up.
    bool Await(const std::string& button) {
        constexpr float Seconds = 40, LookSeconds = 0.5f;
        const std::map<std::string, std::string> closers{{"level_up_popup", "closeButton"},
                                                         {"rate_popup", "closeButton"},
                                                         {"broadcast_round_failure_popup", "closeButton"},
                                                         {"mission_notification_popup", "confirmButton"}};
        for (bool leveledUp = false;;) {
            std::string popup;
            const auto isThere = [&] {
                player.Wait(LookSeconds);
                return closers.contains(popup = player.TopView()) || player.CanTap(button);
            };
            for (float waited = 0; !isThere(); waited += LookSeconds) {
                if (waited > Seconds) player.Tap(button, 0);  // fails, and says what is in the way
            }
            if (!closers.contains(popup)) return leveledUp;
            leveledUp |= popup == "level_up_popup";
            player.Tap(popup + "/" + closers.at(popup));
            player.WaitUntilGone(popup);
        }
    }

    static PlayerViewModel& Me() { return Resolve<PlayerViewModel>(); }
    static std::map<std::string, int64_t> Balances() {
        return {{"gold", Me().Gold().Value()},
                {"pearls", Me().Pearl().Value()},
                {"energy", Me().Energy().Value()},
                {"gift boxes", Me().FriendshipGiftBox().Value()},
                {"level", Me().Level().Value()},
                {"experience", Me().Exp().Value()},
                {"gear", Resolve<ItemViewModel>().GetCurrentEuqipInvenSlot()},
                {"friendship", Resolve<SupporterViewModel>().GetEquipMc()->NowExp}};
    }
    /// Restarts the game, which ends at the home page.
    void ExpectServerAgrees() {
        const auto shown = Balances();
        player.Restart();
        EXPECT_EQ(Balances(), shown);
    }

    ServerProcess server{{.clock = QuietNoon()}};
    GamePlayer player{server};
};

}  // namespace Testing
