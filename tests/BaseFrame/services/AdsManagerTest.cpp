#include "BaseFrame/services/AdsManager.h"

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
    EXPECT_EQ(failures, 1);
    Show();  // tries again
    EXPECT_EQ(failures, 1);
    player.Wait(1);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace BaseFrame
