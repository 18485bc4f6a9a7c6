/*
 * Turns tick counts into calendar fields and text and back, and supplies the current time. Both
 * TryParse methods run a Scanner from left to right over trimmed text and refuse leftovers; both
 * ToString methods hand their pattern to ExpandPattern. Calendar rules come from std::chrono,
 * reached by shifting day counts by EpochDay. The clock's source, offset and zone live in one
 * shared ClockState, whose mutex is not recursive, so a function that holds it must not call
 * another that takes it.
 */
#include "engine/core/DateTime.h"

#include "engine/core/PerRun.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

struct DayPeriods {
    std::string beforeNoon = "AM";
    std::string afterNoon = "PM";
};

// MakeDate and AddMonths stop here, in step with DateTime::MaxTicks, which is the last tick of
// this year.
constexpr int LastYear = 9999;
constexpr int FractionDigits = 7;
// Days from 0001-01-01 to 1970-01-01. Subtract it to go from DateTime days to chrono days, add it
// to come back.
constexpr int64_t EpochDay = DateTime::UnixEpoch().Ticks() / TimeSpan::TicksPerDay;
// Indexed by DayOfWeek, so Sunday has to stay first.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// The three settings are read and written only with the mutex held.
struct ClockState {
    std::mutex mutex;
    std::function<DateTime()> source;
    TimeSpan offset;
    std::optional<TimeSpan> zone;
};

ClockState& Clock() {
    static auto* state = new ClockState;  // never destroyed: the log reads the clock at exit
    return *state;
}

// The division drops the time of day. It rounds down because a DateTime is never negative. Day
// 719,163 becomes chrono day 1, which is 1970-01-02.
std::chrono::year_month_day CalendarOf(DateTime value) {
    return std::chrono::sys_days(std::chrono::days(value.Ticks() / TimeSpan::TicksPerDay - EpochDay));
}

std::optional<DateTime> MakeDate(int year, int month, int day) {
    // The month is checked before DaysInMonth sees it. The -1 that Scanner gives for a missing
    // number fails here too, so TryParse needs no checks of its own.
    if (year < 1 || year > LastYear || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    const std::chrono::sys_days days = std::chrono::year(year) / month / day;
    return DateTime((days.time_since_epoch().count() + EpochDay) * TimeSpan::TicksPerDay);
}

// Refuses 24:00 and a leap second of 60, as well as Scanner's -1.
bool IsTimeOfDay(int hour, int minute, int second) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

/// Walks over a date or time text.
struct Scanner {
    std::string_view rest;

    // Takes at most one character, and leaves the text alone when it does not match.
    bool Skip(std::string_view anyOf) {
        if (rest.empty() || anyOf.find(rest.front()) == std::string_view::npos) return false;
        rest.remove_prefix(1);
        return true;
    }

    bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

    /// -1 where no digit follows.
    int Number(int maxDigits) {
        if (!AtDigit()) return -1;
        int value = 0;
        // The digit limit keeps the value small and leaves further digits in the text: Number(4)
        // on "20240115" gives 2024 and leaves "0115".
        for (; maxDigits > 0 && AtDigit(); --maxDigits, rest.remove_prefix(1))
            value = value * 10 + (rest.front() - '0');
        return value;
    }

    // A missing separator and a missing number both give -1, which the range checks turn down.
    int NumberAfter(std::string_view separators) {
        if (!Skip(separators)) return -1;
        Skip(" ");
        return Number(2);
    }

    std::optional<TimeSpan> TimeOfDay() {
        const int hour = Number(2);
        const int minute = NumberAfter(":");
        // Seconds may be left out together with their colon, but a colon without digits gives -1
        // and fails.
        const int second = Skip(":") ? Number(2) : 0;
        if (!IsTimeOfDay(hour, minute, second)) return std::nullopt;
        // The unit shrinks tenfold with each digit: ".25" gives 2 * 1,000,000 + 5 * 100,000 =
        // 2,500,000 ticks. From the eighth digit on the unit is 0, so further digits are read but
        // add nothing.
        int64_t fraction = 0;
        if (Skip("."))
            for (int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10) fraction += Number(1) * unit;
        return TimeSpan(hour, minute, second) + TimeSpan(fraction);
    }
};

std::string Padded(int64_t value, size_t width) { return PadLeft(std::to_string(value), width, '0'); }

// Cuts rather than rounds: 2,599,999 ticks with two digits give "25". The ticks must not be
// negative, and more than seven digits are never written.
std::string Fraction(int64_t ticks, size_t digits) {
    return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, digits);
}

/// Replaces each run of one of `letters` by `field(letter, run length)` and copies everything else.
template <class Field>
std::string ExpandPattern(std::string_view pattern, std::string_view letters, Field field) {
    std::string result;
    for (size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        // A backslash at the very end adds nothing, and the step past the end stops the loop.
        if (c == '\\') {
            result += pattern.substr(at + 1, 1);
            at += 2;
        } else if (c == '\'' || c == '"') {
            // A quote that is never closed runs to the end of the pattern.
            const size_t end = std::min(pattern.find(c, at + 1), pattern.size());
            result += pattern.substr(at + 1, end - at - 1);
            at = end + 1;
        } else if (letters.find(c) != std::string_view::npos) {
            // The run's length picks the form, so "yyyy" is one call with 4 and not four calls.
            const size_t end = std::min(pattern.find_first_not_of(c, at), pattern.size());
            result += field(c, end - at);
            at = end;
        } else {
            if (c != '%')  // only marks a one-letter pattern
                result += c;
            ++at;
        }
    }
    return result;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner scanner{TrimView(text)};
    const bool negative = scanner.Skip("-");
    int days = 0;
    // A dot before the first colon ends the days, a later one starts the fraction: "1.02:03" has a
    // day, "02:03:04.5" has none.
    if (scanner.rest.find('.') < scanner.rest.find(':')) {
        days = scanner.Number(6);
        if (days < 0 || !scanner.Skip(".")) return std::nullopt;
    }
    const auto time = scanner.TimeOfDay();
    if (!time || !scanner.rest.empty()) return std::nullopt;
    const TimeSpan span = FromDays(days) + *time;
    // The sign covers days and time together: "-1.02:00" is minus 26 hours.
    return negative ? -span : span;
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    // Working on the absolute value keeps each field and the fraction free of minus signs; only
    // the default form puts the sign in front.
    const TimeSpan span = Duration();
    if (pattern.empty())
        return (_ticks < 0 ? "-" : "") + span.ToString(span.Days() > 0 ? "d.hh:mm:ss" : "hh:mm:ss") +
               (_ticks % TicksPerSecond != 0 ? span.ToString(".fffffff") : "");
    // Hours are those within the day, so a pattern without "d" loses whole days: 26 hours as
    // "hh:mm" gives "02:00".
    return ExpandPattern(pattern, "dhmsf", [&](char letter, size_t count) {
        switch (letter) {
            case 'd': return Padded(span.Days(), count);
            case 'h': return Padded(span.Hours(), count);
            case 'm': return Padded(span.Minutes(), count);
            case 's': return Padded(span.Seconds(), count);
            default: return Fraction(span.Ticks(), count);
        }
    });
}

// Milliseconds are not range-checked but added at the end, so 1500 carries into the seconds.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto date = MakeDate(year, month, day);
    if (!date || !IsTimeOfDay(hour, minute, second))
        throw std::out_of_range("No such date: " + Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2) +
                                " " + Padded(hour, 2) + ":" + Padded(minute, 2) + ":" + Padded(second, 2));
    *this = (*date + TimeSpan(hour, minute, second)).AddMilliseconds(millisecond);
}

DateTime DateTime::UtcNow() {
    const std::lock_guard lock(Clock().mutex);
    // The source runs with the mutex held, so it must not call UtcNow, Now or anything in
    // WallClock, or it would deadlock.
    if (Clock().source) return Clock().source() + Clock().offset;
    using Tick = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return UnixEpoch().AddTicks(sinceEpoch.count()) + Clock().offset;
}

// UtcNow has released the mutex by the time ZoneOffset takes it.
DateTime DateTime::Now() { return UtcNow() + WallClock::ZoneOffset(); }

int DateTime::DaysInMonth(int year, int month) {
    // Chrono knows the leap years: February gives 29 for 2024 and 28 for 2023. The month must be 1
    // to 12.
    return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner scanner{TrimView(text)};
    const int year = scanner.Number(4);
    const int month = scanner.NumberAfter("-/.");
    const int day = scanner.NumberAfter("-/.");
    const auto date = MakeDate(year, month, day);
    // Ends here both for a bad date, which gives nothing, and for a date alone, which means
    // midnight.
    if (!date || scanner.rest.empty()) return date;

    const auto time = scanner.Skip("T ") ? scanner.TimeOfDay() : std::nullopt;
    if (!time) return std::nullopt;
    TimeSpan zone;
    // Looked at before Skip takes the sign away.
    const bool westOfUtc = scanner.rest.starts_with('-');
    if (scanner.Skip("+-")) {
        const auto offset = scanner.TimeOfDay();
        if (!offset) return std::nullopt;
        zone = westOfUtc ? -*offset : *offset;
    } else {
        scanner.Skip("Z");
    }
    // Local time minus its offset is UTC: 12:00+02:00 gives 10:00, and 12:00-05:00 gives 17:00.
    return scanner.rest.empty() ? std::optional(*date + *time - zone) : std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto value = TryParse(text)) return *value;
    throw std::invalid_argument("Not a date: \"" + std::string(text) + "\"");
}

int DateTime::Year() const { return static_cast<int>(CalendarOf(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).day())); }
// The difference still holds the time of day, which Days() cuts off. January 1 is day 1.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::AddMonths(int months) const {
    // Months counted from year 0, in 64 bits so that no argument overflows. 2024-01-31 plus one
    // month is 24,289, which splits into year 2024 and index 1, February; the day then drops from
    // 31 to 29.
    const int64_t total = int64_t{Year()} * 12 + (Month() - 1) + months;
    // Below 12 lies year 0 or earlier. Leaving here also keeps negative numbers from the division
    // and remainder.
    if (total < 12) return MinValue();
    if (total / 12 > LastYear) return MaxValue();
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) pattern = "yyyy-MM-dd HH:mm:ss";
    return ExpandPattern(pattern, "yMdHhmsft", [this](char letter, size_t count) {
        switch (letter) {
            // One or two letters write the year within its century: 2005 gives "5" for "y" and
            // "05" for "yy".
            case 'y': return Padded(count <= 2 ? Year() % 100 : Year(), count);
            case 'M': return Padded(Month(), count);
            case 'd':
                // Three letters give the short name, "Sun", and four or more the full one.
                if (count > 2)
                    return std::string(
                        DayNames[static_cast<size_t>(DayOfWeek())].substr(0, count == 3 ? 3 : std::string::npos));
                return Padded(Day(), count);
            case 'H': return Padded(Hour(), count);
            // Maps 0 to 12, 12 to 12 and 13 to 1.
            case 'h': return Padded((Hour() + 11) % 12 + 1, count);
            case 'm': return Padded(Minute(), count);
            case 's': return Padded(Second(), count);
            case 't': {
                const DayPeriods& periods = PerRun<DayPeriods>();
                // Cut as UTF-32, so that a single "t" gives a whole character and not the first
                // byte of one.
                const std::u32string period = ToUtf32(Hour() < 12 ? periods.beforeNoon : periods.afterNoon);
                return ToUtf8(count == 1 ? period.substr(0, 1) : period);
            }
            default: return Fraction(_ticks, count);
        }
    });
}

void DateTime::SetDayPeriods(std::string beforeNoon, std::string afterNoon) {
    PerRun<DayPeriods>() = {std::move(beforeNoon), std::move(afterNoon)};
}

// The capital T is no pattern letter, so it needs no quotes.
std::string DateTime::ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss"); }

namespace WallClock {

void SetSource(std::function<DateTime()> source) {
    const std::lock_guard lock(Clock().mutex);
    Clock().source = std::move(source);
}

void SetOffset(TimeSpan offset) {
    const std::lock_guard lock(Clock().mutex);
    Clock().offset = offset;
}

TimeSpan Offset() {
    const std::lock_guard lock(Clock().mutex);
    return Clock().offset;
}

void Advance(TimeSpan span) {
    const std::lock_guard lock(Clock().mutex);
    Clock().offset += span;
}

void SetZoneOffset(std::optional<TimeSpan> offset) {
    const std::lock_guard lock(Clock().mutex);
    Clock().zone = offset;
}

TimeSpan ZoneOffset() {
    const std::lock_guard lock(Clock().mutex);
    if (Clock().zone) return *Clock().zone;
    // Asks the system's real time, not the replaced source, so the offset is the one in force now,
    // daylight saving included.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

// Each setter locks for itself, so the mutex must not be held here.
void Reset() {
    SetSource({});
    SetOffset({});
    SetZoneOffset(std::nullopt);
}

}  // namespace WallClock

}  // namespace Engine
