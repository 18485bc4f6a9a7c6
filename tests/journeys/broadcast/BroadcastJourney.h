#pragma once

#include <gmock/gmock.h>

#include <map>
#include <set>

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

    /// Popups that the game brings up by itself, as a round ends, with the button that closes each.
    static const std::map<std::string, std::string>& Interruptions() {
        static const std::map<std::string, std::string> closers{{"level_up_popup", "closeButton"},
                                                                {"rate_popup", "closeButton"},
                                                                {"broadcast_round_failure_popup", "closeButton"},
                                                                {"mission_notification_popup", "confirmButton"}};
        return closers;
    }

    /// Waits until the button can be used, closing on the way each of the popups that the journey expects, in any
    /// order. One that it does not expect, or one that it expects and that does not come, fails the journey.
    void Await(const std::string& button, std::multiset<std::string> expected = {}) {
        constexpr float Seconds = 40, LookSeconds = 0.5f;
        for (;;) {
            std::string popup;
            const auto isThere = [&] {
                player.Wait(LookSeconds);
                return Interruptions().contains(popup = player.TopView()) || player.CanTap(button);
            };
            for (float waited = 0; !isThere(); waited += LookSeconds) {
                if (waited > Seconds) player.Tap(button, 0);  // fails, and says what is in the way
            }
            if (!Interruptions().contains(popup)) break;
            const auto awaited = expected.find(popup);
            if (awaited == expected.end()) {
                ADD_FAILURE() << popup << " came up on the way to " << button;
            } else {
                expected.erase(awaited);
            }
            player.Tap(popup + "/" + Interruptions().at(popup));
            player.WaitUntilGone(popup);
        }
        for (const std::string& missing : expected) ADD_FAILURE() << missing << " never came up before " << button;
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
