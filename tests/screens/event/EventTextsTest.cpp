/*
 * Checks how the time left for episode rewards is worded in English and Korean.
 */
#include "engine/assets/Localization.h"
#include "screens/event/HomeEventMessages.h"
#include "tests/support/ScreenTest.h"

namespace Lurewick {
namespace {

using Engine::TimeSpan;
using EventTexts = Testing::ScreenTest;

TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60 + minutes) * 60 + seconds);
}

TEST_F(EventTexts, TheEpisodeRewardsTimeLeftGoesFromDaysToHoursToWarningMinutes) {
    // Smaller units are cut off, not rounded: 23 hours 59 minutes reads 23h, and 59 minutes 59
    // seconds reads 59min.
    const std::tuple<const char*, TimeSpan, const char*> cases[] = {
        {"en", Span(2, 5, 30, 0), "(2d 5h left)"},    {"en", Span(1, 0, 0, 0), "(1d 0h left)"},
        {"en", Span(0, 23, 59, 0), "(23h left)"},     {"en", Span(0, 0, 59, 59), "<color=ff3300>(59min)</color>"},
        {"ko", Span(3, 4, 0, 0), "(3일 4시간 남음)"}, {"ko", Span(0, 0, 7, 0), "<color=ff3300>(7분)</color>"},
    };
    for (const auto& [language, left, text] : cases) {
        Engine::Localization::SetLanguage(language);
        EXPECT_EQ(FormatEpisodeRewardTimeLeft(left), text) << language << " " << left.TotalSeconds();
    }
    // The language is shared by the whole process, so later tests get English back.
    Engine::Localization::SetLanguage("en");
}

}  // namespace
}  // namespace Lurewick
