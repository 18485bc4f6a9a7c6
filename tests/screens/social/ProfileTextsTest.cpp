#include "screens/profile/ProfileTexts.h"
#include "tests/support/ScreenTest.h"

namespace Lurewick {
namespace {

using ProfileTexts = Testing::ScreenTest;

TEST_F(ProfileTexts, TheSeasonsWinRateGoesToTheNearestPercentAndAHalfToTheEvenOne) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "0W (0%)"},  {3, 0, "3W (0%)"},  {5, 8, "5W (62%)"}, {127, 200, "127W (64%)"}, {13, 40, "13W (32%)"},
        {3, 8, "3W (38%)"}, {1, 3, "1W (33%)"}, {2, 3, "2W (67%)"}, {9, 9, "9W (100%)"},      {1, 1000, "1W (0%)"},
    };
    for (const auto& [wins, plays, text] : cases)
        EXPECT_EQ(GetSeasonWinsString(wins, plays), text) << wins << "/" << plays;
}

TEST_F(ProfileTexts, TheWayToTheNextLevelIsCutOffToAWholePercent) {
    const std::tuple<int64_t, int64_t, int> cases[] = {
        {0, 400, 0}, {1, 3, 33}, {2, 3, 66}, {29, 100, 29}, {999, 1000, 99}, {400, 400, 100}, {5, 0, 0},
    };
    for (const auto& [done, whole, percent] : cases)
        EXPECT_EQ(FlooredPercent(done, whole), percent) << done << "/" << whole;
    EXPECT_EQ(GetExpString(120, 400, false), "120/400 (30%)");
    EXPECT_EQ(GetExpString(2, 3, false), "2/3 (66%)");
    EXPECT_EQ(GetExpString(120, 400, true), "MAX");
}

}  // namespace
}  // namespace Lurewick
