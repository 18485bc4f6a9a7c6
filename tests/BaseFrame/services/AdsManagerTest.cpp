/*
 * Drives advertisements through the simulated player and counts how each showing ends. Show hands
 * over one callback for the reward and one for the failure, and both raise counters in the
 * fixture. A test then taps the sheet, lets time pass and compares totals, which add up over the
 * whole test.
 */
#include "BaseFrame/services/AdsManager.h"

#include "platform/Device.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

struct AdsManagerTest : ServicesFixture {
    void Show() {
        AdsManager::Instance().Show({}, [this] { ++rewards; }, [this] { ++failures; });
    }

    int rewards = 0;
    int failures = 0;
};

TEST_F(AdsManagerTest, AFinishedAdvertisementPaysOnceAndASkippedOneNever) {
    Show();
    player.WaitFor("sheetCancelButton");
    player.Wait(2);
    player.Screenshot("advertisement_sheet");
    player.Tap("sheetCancelButton");
    player.Wait(10);
    EXPECT_EQ(rewards, 0);

    Show();
    Show();  // a second tap while the first is showing pays nothing more
    player.Tap("sheetConfirmButton");
    player.Wait(10);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(AdsManagerTest, AFailedLoadReachesOnlyTheShowThatNeedsIt) {
    Show();
    player.WaitFor("sheetCancelButton");
    Settings::Set("device.offline", "true");
    player.Back();
    player.Wait(1);
    EXPECT_EQ(failures, 0);

    Show();  // told at once of the load that failed
    // No time passes between the call and this check, so the failure has to be reported inside
    // Show itself. The show after it starts a new load and fails only once time has passed, which
    // is why the count reads 1, 1, 2.
    EXPECT_EQ(failures, 1);
    Show();  // tries again
    EXPECT_EQ(failures, 1);
    player.Wait(1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, TheBuildsIdsDecideWhetherAnythingIsServedAndTestDevicesSeeTestAds) {
    Show();
    player.WaitFor("sheetCancelButton");
    EXPECT_FALSE(player.Sees("testBadge"));
    player.Tap("sheetCancelButton");

    Restart();
    Settings::Set("ads.test_mode", "true");
    Settings::Set("ads.test_device_id", Platform::Device::Identifier());
    Show();
    player.WaitFor("testBadge");
    player.Wait(1);
    player.Screenshot("advertisement_sheet_test");
    player.Tap("sheetCancelButton");

    Restart();
    Settings::Set("ads.reward_id", "unused");
    Show();
    player.Wait(1);
    EXPECT_FALSE(player.CanTap("sheetCancelButton"));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace BaseFrame
