#pragma once

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"
#include "state/PlayerViewModel.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {

using namespace Lurewick;
using LocalizeHelper::FromName;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::Not;

/// A text in sight, in single quotes as selectors write it.
/// A player who has the badges for the modes, and rods that land their fish.
class ModeJourney : public ::testing::Test {
protected:
    /// A refusal that does not end the session.
    static constexpr int HarmlessError = ToInt(Packet::SERVER_ERROR::NOT_ENOUHG_ENERGY_COUNT);

    ModeJourney() { player.SetClockToServers(); }

    void Start(const GamePlayer::Commands& more = {}) {
        GamePlayer::Commands commands{"clear_rounds,5", "goal_fish_only", "add_item,10500626,1", "equip_new,10500636"};
        commands.insert(commands.end(), more.begin(), more.end());
        player.StartAt(Page::Home, commands);
        Random::Seed(1);
    }

    void Open(const std::string& button, const std::string& view) {
        player.Tap(button);
        player.WaitForView(view);
    }

    /// Photographs the top view again once its opening fade and pop-ins are over: the first picture of a view is
    /// taken on the frame it reaches the top, which is mid-fade.
    void PhotographSettled(const std::string& name) {
        player.Wait(1);
        player.Screenshot(name);
    }

    /// Leaves the top view by the back key, once it has come to rest.
    void Dismiss() {
        player.Wait(1);
        player.Back();
        player.Wait(1);
    }

    /// Gives what the popup said.
    std::string Acknowledge() {
        player.WaitForView("message_popup");
        const std::string said = player.Text("message_popup/explainLabel");
        player.Tap("message_popup/okButton");
        player.WaitUntilGone("message_popup");
        return said;
    }

    static PlayerViewModel& Me() { return Resolve<PlayerViewModel>(); }
    static auto& Clock() { return Resolve<Fighting::FightingPlayTimerController>(); }

    ServerProcess server{{.clock = QuietNoon()}};
    GamePlayer player{server};
    Angler angler{player};
};

}  // namespace Testing
