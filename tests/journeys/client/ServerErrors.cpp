/*
 * Makes a login fail by a refusal or a stopped server, then checks the alert's words and where its
 * OK button leads: the title, a quit or a resend.
 */
#include "kit/LocalizeHelper.h"
#include "net/packet/records/AccountPackets.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Lurewick::Packet::LoginPacket;

TEST_F(Journey, AnEndedSessionAtLoginReturnsToAUsableTitleAndASecondDeviceQuits) {
    player.StartAt(Page::Title);
    // Set before the tap, which sends the login that is to be refused.
    server.RefuseNext(LoginPacket::Id, 100);
    player.Tap("playButton");
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromEmbedded("SEM000020"); });
    player.Wait(1);
    player.Screenshot("session_expired_alert");
    player.Tap("alert_popup/okButton");

    server.RefuseNext(LoginPacket::Id, 3);
    player.ReachPlayButton();
    player.Tap("playButton");
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromSystemMessage("SSE000030"); });
    // Quitting has to wait for the OK tap, so it is ruled out while the alert is still up.
    EXPECT_FALSE(Engine::Runtime::IsQuitRequested());
    player.Tap("alert_popup/okButton");
    player.WaitUntil(Engine::Runtime::IsQuitRequested, "the game to quit");
}

TEST_F(Journey, ALoginThatFindsTheServerDownGoesThroughOnceItIsBack) {
    player.StartAt(Page::Title);
    server.Kill();
    player.Tap("playButton");
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromEmbedded("SEM000031"); });
    // Up again before OK is tapped, as that tap resends the login.
    server.Start();
    player.Tap("alert_popup/okButton");
    player.WaitUntil([&] { return std::ranges::count(server.TakeRequests(), LoginPacket::Id) == 1; }, "the resend");
}

}  // namespace
}  // namespace Testing
