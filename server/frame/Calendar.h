#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"

namespace Lurewick::Server {

using Engine::DateTime;
using Engine::TimeSpan;

/// All the server's dates are in UTC+9, and its day turns at 04:00.
namespace Calendar {

inline constexpr TimeSpan Zone{9, 0, 0};
inline constexpr TimeSpan DayTurn{4, 0, 0};
/// The game counts down on its own clock, which may be a moment ahead.
inline constexpr TimeSpan Grace{0, 0, 2};

/// The number of the game day. Day 0 was a Monday.
constexpr int Day(DateTime time) { return static_cast<int>((time - DayTurn).Ticks() / TimeSpan::TicksPerDay); }
constexpr DateTime StartOfDay(int day) { return DateTime(day * TimeSpan::TicksPerDay) + DayTurn; }
constexpr DateTime NextDay(DateTime time) { return StartOfDay(Day(time) + 1); }
constexpr DateTime NextWeek(DateTime time) { return StartOfDay((Day(time) / 7 + 1) * 7); }

inline DateTime NextMonth(DateTime time) {
    const DateTime day = StartOfDay(Day(time));
    return DateTime(day.Year(), day.Month(), 1).AddMonths(1) + DayTurn;
}

/// Never negative.
constexpr int SecondsBetween(DateTime from, DateTime to) {
    const int64_t seconds = (to - from).Ticks() / TimeSpan::TicksPerSecond;
    return static_cast<int>(seconds < 0 ? 0 : seconds > INT32_MAX ? INT32_MAX : seconds);
}

/// For prices by the time left. The running second has begun, so the price is never above the one that the game shows.
constexpr int WholePeriodsLeft(DateTime now, DateTime end, int periodSeconds) {
    return SecondsBetween(now.AddSeconds(1), end) / periodSeconds;
}

/// Whether a wait is over.
constexpr bool HasCome(DateTime due, DateTime now) { return due <= now + Grace; }

}  // namespace Calendar

/// A count that starts from zero each game day.
struct DailyCount {
    int day = 0;
    int count = 0;
    FIELDS(day, count);

    int On(DateTime now) const { return day == Calendar::Day(now) ? count : 0; }
    void Add(DateTime now, int amount = 1) { *this = {Calendar::Day(now), On(now) + amount}; }
};

}  // namespace Lurewick::Server
