/*
 * Checks what the settings popup leaves behind once it is closed: which changes reach the server,
 * and what survives a sign-in, a new language and a restart. Signing in, choosing a language and
 * logging out each lead back to the title.
 */
#include "kit/LocalizeHelper.h"
#include "net/packet/records/AccountPackets.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;

void OpenSettings(Driver& player) {
    player.Tap("menuButton");
    player.Tap("settingButton");
    player.WaitForView("setting_popup");
}

TEST_F(Journey, AChangedNotificationSwitchIsReportedOnceTheSettingsClose) {
    // Runs one visit to the settings and counts the push registrations it caused. Taking the
    // requests beforehand empties the log, so earlier visits do not count.
    const auto reportsAfter = [&](const std::vector<std::string>& taps) {
        OpenSettings(player);
        server.TakeRequests();
        for (const std::string& tap : taps) player.Tap(tap);
        player.Tap("setting_popup/closeButton");
        player.Wait(1);
        player.SettleAtHome();
        return std::ranges::count(server.TakeRequests(), Packet::UserPushtokenRegisterPacket::Id);
    };
    player.StartAt(Page::Home);
    // Brings the switch to off whatever it was, so the result is ignored. From there, on and off
    // again changes nothing and sends nothing, while on alone sends one report, even with tabs
    // changed in between.
    reportsAfter({"allPushToggle/off"});
    EXPECT_EQ(reportsAfter({"allPushToggle/on", "allPushToggle/off"}), 0);
    EXPECT_EQ(reportsAfter({"allPushToggle/on", "accountTab", "gameTab"}), 1);
}

TEST_F(Journey, SigningInKeepsTheAccountAndANewLanguageOutlastsARestart) {
    const auto passTheTitle = [&] {
        player.WaitForView("title_page");
        player.ReachPlayButton();
        player.Tap("playButton");
        player.SettleAtHome();
    };
    player.StartAt(Page::Home);
    OpenSettings(player);
    player.Tap("accountTab");
    const std::string number = player.Text("udidText");
    player.Tap("logInButton");
    player.Tap("sheetCancelButton");
    player.Wait(1);  // the button ignores a quick second press
    player.Tap("logInButton");
    player.Type("accountNameInput", "Marlin");
    player.Tap("sheetConfirmButton");
    passTheTitle();

    OpenSettings(player);
    player.Tap("accountTab");
    // The number read before the sign-in must still be there, or the player would have been given
    // another account.
    EXPECT_EQ(player.Text("udidText"), number);
    EXPECT_EQ(player.Text("googlePlayGamesLabel"), Lurewick::LocalizeHelper::FromUI("SUI000402"));
    player.Tap("languageBtn");
    player.Tap("koButton");
    passTheTitle();
    player.Restart();
    OpenSettings(player);
    EXPECT_TRUE(player.SeesText("계정")) << "the settings speak the language chosen";

    player.Tap("accountTab");
    player.Tap("logoutButton");
    player.WaitForView("title_page");
    player.ReachPlayButton();
}

}  // namespace
}  // namespace Testing
