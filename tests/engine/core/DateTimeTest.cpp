/*
 * Checks calendar arithmetic, saturation at the ends of the range, parsing of several written
 * forms, and a wall clock whose source, offset and advance add up. The clock is shared state, so
 * its test resets it at the end.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(DateTime, FollowsTheCalendar) {
    // Ticks are 100 nanoseconds counted from the start of year 1.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), DayOfWeek::Thursday);
    // February has no 31st, so the day drops to the 29th and the hour stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 4).AddMonths(1), DateTime(2024, 2, 29, 4));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1).DayOfYear(), 1);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
}

TEST(DateTime, WildArithmeticSaturates) {
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e300).ToIsoString(), "9999-12-31T23:59:59");
}

TEST(DateTime, ReadsWhatServersAndTablesWrite) {
    const DateTime expected(2024, 3, 5, 9, 7, 0);
    for (const char* text :
         {"2024-03-05T09:07:00", "2024-03-05T09:07:00Z", "2024/3/5 9:07", "2024-03-05T18:07:00+09:00"})
        EXPECT_EQ(DateTime::TryParse(text), expected) << text;
    // Seven decimals fit in ticks. The remaining "89" is cut off, not rounded up.
    EXPECT_EQ(DateTime::Parse("2024-03-05T09:07:00.123456789"), expected.AddTicks(1'234'567));
    for (const char* text : {"", "2024-13-01", "0000-01-01", "2024-03-05T24:00:00", "2024-03-05T09", "2024-03-05x"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    // The minus covers the whole span: one day and two hours make the 26.
    EXPECT_EQ(TimeSpan::TryParse("-1.02:03:04.5"), -(TimeSpan(26, 3, 4) + TimeSpan::FromSeconds(0.5)));
}

TEST(WallClock, CanBeReplacedAndMoved) {
    WallClock::SetSource([] { return DateTime(2030, 6, 1, 23); });
    WallClock::SetZoneOffset(TimeSpan::FromHours(2));
    WallClock::Advance(TimeSpan::FromMinutes(30));
    // 23:00 plus the 30 minutes and the two-hour offset passes midnight.
    EXPECT_EQ(DateTime::Now(), DateTime(2030, 6, 2, 1, 30));
    WallClock::Reset();
    EXPECT_NE(DateTime::UtcNow(), DateTime(2030, 6, 1, 23, 30));
}

}  // namespace
}  // namespace Engine
