#include "net/packet/records/AccountPackets.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Lurewick::Packet::LoginPacket;

TEST_F(Journey, AnEndedSessionAtLoginReturnsToAUsableTitleAndASecondDeviceQuits) {
    player.StartAt(Page::Title);
    server.RefuseNext(LoginPacket::Id, 100);
    player.Tap("playButton");
    player.WaitFor("'Your session has expired'");
    player.Wait(1);
    player.Screenshot("session_expired_alert");
    player.Tap("alert_popup/okButton");

    server.RefuseNext(LoginPacket::Id, 3);
    player.ReachPlayButton();
    player.Tap("playButton");
    player.WaitFor("'signed in on another device'");
    EXPECT_FALSE(Engine::Runtime::IsQuitRequested());
    player.Tap("alert_popup/okButton");
    player.WaitUntil(Engine::Runtime::IsQuitRequested, "the game to quit");
}

TEST_F(Journey, ALoginThatFindsTheServerDownGoesThroughOnceItIsBack) {
    player.StartAt(Page::Title);
    server.Kill();
    player.Tap("playButton");
    player.WaitFor("'The server did not answer properly'");
    server.Start();
    player.Tap("alert_popup/okButton");
    player.WaitUntil([&] { return std::ranges::count(server.TakeRequests(), LoginPacket::Id) == 1; }, "the resend");
}

}  // namespace
}  // namespace Testing
