#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A signed length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromMilliseconds(double value) { return Scaled(value, TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(double value) { return Scaled(value, TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(double value) { return Scaled(value, TicksPerMinute); }
    static constexpr TimeSpan FromHours(double value) { return Scaled(value, TicksPerHour); }
    static constexpr TimeSpan FromDays(double value) { return Scaled(value, TicksPerDay); }

    /// Reads "[-][d.]h:mm[:ss[.fffffff]]".
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }
    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }

    /// Pattern letters: d, h, m, s, f (doubled for a leading zero); a backslash or quotes mark literal text. No sign is
    /// written. Without a pattern: "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan operator*(double factor) const { return Scaled(factor, _ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    /// Saturates well inside 64 bits, so that a wild number from data cannot overflow later sums.
    static constexpr TimeSpan Scaled(double value, int64_t unit) {
        constexpr double limit = 4e18;
        const double ticks = value * static_cast<double>(unit);
        if (!(ticks > -limit && ticks < limit))
            return TimeSpan(static_cast<int64_t>(ticks > 0 ? limit : ticks < 0 ? -limit : 0));
        return TimeSpan(static_cast<int64_t>(ticks + (ticks < 0 ? -0.5 : 0.5)));
    }

    int64_t _ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time without a zone: ticks of 100 ns since 0001-01-01. Arithmetic saturates at years 1 and 9999.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks) {}
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static constexpr DateTime UnixEpoch() { return DateTime(719'162 * TimeSpan::TicksPerDay); }
    static DateTime UtcNow();
    /// The device's local time.
    static DateTime Now();
    static int DaysInMonth(int year, int month);

    /// Reads year, month and day (split by '-', '/' or '.') and an optional "H:mm[:ss[.fffffff]]" after a 'T' or a
    /// blank. A trailing "Z" is ignored; a numeric offset gives the time in UTC.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws std::invalid_argument where TryParse gives nothing.
    static DateTime Parse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    constexpr Engine::DayOfWeek DayOfWeek() const {
        return static_cast<Engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
    }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    /// Midnight at the start of this day.
    constexpr DateTime Date() const { return *this - TimeOfDay(); }
    constexpr int64_t ToUnixSeconds() const { return (*this - UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond; }
    constexpr int64_t ToUnixMilliseconds() const {
        return (*this - UnixEpoch()).Ticks() / TimeSpan::TicksPerMillisecond;
    }

    constexpr DateTime AddTicks(int64_t value) const { return *this + TimeSpan(value); }
    constexpr DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
    constexpr DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
    constexpr DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
    constexpr DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
    constexpr DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
    /// Keeps the day of the month where it exists, else takes the month's last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    /// Pattern letters: y, M, d, H, h, m, s, f, t; a backslash or quotes mark literal text.
    /// Without a pattern: "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;
    /// What "tt" writes before and after noon ("AM" and "PM" until the player's language says otherwise).
    static void SetDayPeriods(std::string beforeNoon, std::string afterNoon);
    /// "yyyy-MM-ddTHH:mm:ss", the form that dates have in JSON.
    std::string ToIsoString() const;

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(_ticks - span.Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    int64_t _ticks = 0;
};

/// The wall clock behind DateTime::UtcNow and DateTime::Now. Tests replace or move it. Safe from any thread.
namespace WallClock {

/// Reads UTC from `source`; an empty one means the system's clock.
void SetSource(std::function<DateTime()> source);
/// The offset is added to whatever the source says.
void SetOffset(TimeSpan offset);
TimeSpan Offset();
void Advance(TimeSpan span);
/// Pretends that the device is in a zone this far from UTC; nothing means the system's zone.
void SetZoneOffset(std::optional<TimeSpan> offset);
TimeSpan ZoneOffset();
/// Back to the system's clock and zone, with no offset.
void Reset();

}  // namespace WallClock

}  // namespace Engine
