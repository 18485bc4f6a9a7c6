/*
 * Checks the texts and numbers of a player's profile: win rate, experience, season rank and option
 * columns. The tests call the formatting functions directly with tables of inputs; the rank test
 * also switches the language as it goes.
 */
#include "engine/assets/Localization.h"
#include "screens/profile/ProfileTexts.h"
#include "tests/support/ScreenTest.h"

namespace Lurewick {
namespace {

using ProfileTexts = Testing::ScreenTest;

// 5 of 8 is 62.5 and becomes 62, while 127 of 200 is 63.5 and becomes 64. Without plays the rate
// reads 0%, even for three wins.
TEST_F(ProfileTexts, TheSeasonsWinRateGoesToTheNearestPercentAndAHalfToTheEvenOne) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 0, "0W (0%)"},  {3, 0, "3W (0%)"},  {5, 8, "5W (62%)"}, {127, 200, "127W (64%)"}, {13, 40, "13W (32%)"},
        {3, 8, "3W (38%)"}, {1, 3, "1W (33%)"}, {2, 3, "2W (67%)"}, {9, 9, "9W (100%)"},      {1, 1000, "1W (0%)"},
    };
    for (const auto& [wins, plays, text] : cases)
        EXPECT_EQ(GetSeasonWinsString(wins, plays), text) << wins << "/" << plays;
}

// Cutting keeps 999 of 1000 at 99. The case 29 of 100 guards the arithmetic: 0.29 * 100 in doubles
// falls just below 29 and would be cut to 28. A whole of 0 gives 0.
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

TEST_F(ProfileTexts, TheSeasonsPlaceIsALargeNumberOrADashInTheWordsOfEachLanguage) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"en", 12, "No. <size=35>12</size>"},
        {"en", 1, "No. <size=35>1</size>"},
        {"ko", 31, "<size=35>31</size>위"},
        {"ja", 31, "<size=35>31</size>位"},
        {"zh-TW", 31, "第<size=35>31</size>名"},
        {"en", 0, "No. -"},
        {"ko", 0, "-위"},
        {"ja", 0, "-位"},
        {"zh-TW", 0, "第-名"},
    };
    for (const auto& [language, rank, text] : cases) {
        Engine::Localization::SetLanguage(language);
        EXPECT_EQ(GetSeasonRankingString(rank), text) << language << " " << rank;
    }
    // The last case leaves zh-TW set, so English is put back for tests that run later in the
    // process.
    Engine::Localization::SetLanguage("en");
}

// Both columns get one line per option, trimmed and joined by newlines, so three options give two
// newlines in each string even where a part is empty.
TEST_F(ProfileTexts, EachOptionsValueStaysOnTheLineOfItsName) {
    using Options = std::vector<std::pair<std::string, std::string>>;
    const std::tuple<Options, const char*, const char*> cases[] = {
        {{}, "", ""},
        {{{"Attack ", "+5"}}, "Attack", "+5"},
        {{{"Attack", "+5"}, {" Luck", "3%"}}, "Attack\nLuck", "+5\n3%"},
        // A blank name or value still takes its line, so that what follows stays beside its own.
        {{{" ", "+1"}, {"Luck", "3%"}}, "\nLuck", "+1\n3%"},
        {{{"Attack", ""}, {"Luck", "3%"}, {"", "+2"}}, "Attack\nLuck\n", "\n3%\n+2"},
    };
    for (const auto& [options, names, values] : cases) {
        const auto [shownNames, shownValues] = GetOptionColumns(options);
        EXPECT_EQ(shownNames, names);
        EXPECT_EQ(shownValues, values) << names;
    }
}

}  // namespace
}  // namespace Lurewick
