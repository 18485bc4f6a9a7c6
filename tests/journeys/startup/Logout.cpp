/*
 * Plays one journey through two accounts on the same device and checks that nothing of the first
 * shows under the second. The first account is given gold, cleared rounds, a supporter and an
 * invitation, so that each later check has something that could leak. The second gets different
 * amounts and no progress. The order matters: the first account's state is confirmed before the
 * logout, then screens, view models and analytics are compared, and a restart comes last.
 */
#include "kit/LocalizeHelper.h"
#include "platform/Analytics.h"
#include "state/PlayerViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;

class TwoAccounts : public Journey {
protected:
    void OpenFromMenu(const std::string& button) {
        player.Tap("menuButton");
        player.Tap(button);
    }
    // Resolved at each call, so the test holds no reference across the logout or the restart.
    static PlayerViewModel& Me() { return Resolve<PlayerViewModel>(); }
    /// The latest line that analytics or crash reporting recorded with this start.
    static std::string LastRecorded(std::string_view start) {
        std::string last;
        for (std::string& line : Platform::Analytics::Recorded()) {
            // A later match replaces an earlier one; with no match the result stays empty.
            if (line.starts_with(start)) last = std::move(line);
        }
        return last;
    }
};

TEST_F(TwoAccounts, ALogoutAndAnotherLoginLeaveNothingOfTheFirst) {
    player.Launch();
    player.SignInAs("Marlin", {"currency,Gold,77777", "currency,Energy,3", "clear_rounds,5", "supporter,Pro1,3"});
    const auto firstSerial = Me().UserSerialNumber;
    // The five cleared rounds open this lock, so seeing it again below shows that the progress
    // went with the account.
    EXPECT_FALSE(player.Sees("matchLockImage"));
    OpenFromMenu("cookingButton");
    player.Tap("inviteButton");
    player.Tap("supporterList/cellButton[0]");
    player.Tap("invite_popup/inviteButton");
    player.Tap("homeButton");
    player.SettleAtHome();
    // Without an invited supporter here, the empty list after the restart would prove nothing.
    ASSERT_EQ(Resolve<CookingViewModel>().GetInvitedSupporterList().size(), 1u);

    OpenFromMenu("settingButton");
    player.Tap("accountTab");
    player.Tap("logoutButton");
    player.SignInAs("Wrasse", {"currency,Gold,123", "currency,Energy,1"});
    EXPECT_NE(Me().UserSerialNumber, firstSerial);
    // Analytics and crash reports name the account now signed in.
    const std::string serial = std::to_string(Me().UserSerialNumber);
    EXPECT_EQ(LastRecorded("analytics user "), "analytics user sign_up_method=Google id=" + serial);
    EXPECT_EQ(LastRecorded("crash_reporting user "), "crash_reporting user id=" + serial);
    EXPECT_EQ(player.Text("idLabel"), "Wrasse");
    EXPECT_TRUE(player.SeesText("123"));
    EXPECT_FALSE(player.SeesText("77,777"));
    EXPECT_TRUE(player.Sees("matchLockImage"));
    EXPECT_EQ(Resolve<SupporterViewModel>().GetModelBySupporterType(MasterData::SupporterType::Pro1)->SlotState,
              SupporterSlotState::Locked);

    // A view that the first account has used shows the second's table.
    OpenFromMenu("cookingButton");
    player.Tap("recipeButton");
    player.WaitFor("'" + Lurewick::LocalizeHelper::FromSystemMessage("SSE000061") + "'");

    // Starting from exactly 1, a value above 1 below can only come from the recharge.
    ASSERT_EQ(Me().Energy().Value(), 1);
    player.AdvanceClock(TimeSpan::FromMinutes(30));
    player.WaitUntil([] { return Me().Energy().Value() > 1; }, "the second account's energy to recharge", 600);

    player.Restart();
    EXPECT_EQ(player.Text("idLabel"), "Wrasse");
    EXPECT_THAT(Resolve<CookingViewModel>().GetInvitedSupporterList(), testing::IsEmpty());
}

}  // namespace
}  // namespace Testing
