/*
 * Pins down the wording of elapsed and remaining times, and how a player's name is put into tagged
 * text. The time tests feed seconds to a formatting function; the last one builds a text component
 * and reads back what it shows.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/ui/Text.h"
#include "screens/friends/FriendScreens.h"
#include "tests/support/ScreenTest.h"

namespace Lurewick {
namespace {

using FriendTexts = Testing::ScreenTest;

// Below an hour the minutes are not cut off, so 3599 seconds read 60min; from an hour on they are,
// so 86399 read 23h 59min. From a day on the hours are dropped.
TEST_F(FriendTexts, TheLastLoginReadsInDaysHoursAndMinutesAndNeverAsLessThanOneMinute) {
    const std::pair<double, const char*> cases[] = {
        {0, "1min ago"},          {30, "1min ago"},    {59.9, "1min ago"},    {60, "1min ago"},
        {300, "5min ago"},        {3599, "60min ago"}, {3600, "1h 0min ago"}, {5400, "1h 30min ago"},
        {86399, "23h 59min ago"}, {86400, "1d ago"},   {90000, "1d ago"},     {20 * 86400, "20d ago"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GetLastAccessTimeString(seconds), text) << seconds;
}

// Minutes are cut here, so 3599 gives 59min, and no unit is larger than the hour.
TEST_F(FriendTexts, TheMissionsTimeLeftShowsHoursOnlyFromAnHourOn) {
    const std::pair<int, const char*> cases[] = {{0, "0min"},
                                                 {59, "0min"},
                                                 {60, "1min"},
                                                 {3599, "59min"},
                                                 {3600, "1h 0min"},
                                                 {3660, "1h 1min"},
                                                 {7 * 86400, "168h 0min"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GetFriendMissionLeftTimeString(seconds), text) << seconds;
}

TEST_F(FriendTexts, APlayersNameInsideAGameTextOpensNoTag) {
    auto* line = Show("<text text=\"\" fontSize=\"22\"/>")->GetComponent<Engine::Text>();
    const std::string name = "<color=red><b>Bob</b>";
    line->SetText("<b>Sent to</b> " + BaseFrame::KeepTagsAsText(name) + ".");
    std::string shown = line->PlainText();
    const std::string invisible = "\u200B";
    // Zero-width spaces do not show, so they are removed before comparing, with the byte length of
    // one as the step.
    for (std::size_t at; (at = shown.find(invisible)) != std::string::npos;) shown.erase(at, invisible.size());
    EXPECT_EQ(shown, "Sent to " + name + ".");
}

}  // namespace
}  // namespace Lurewick
