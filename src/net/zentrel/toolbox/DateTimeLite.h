/*
 * Packs six calendar fields side by side into one unsigned word, with the place and range of each
 * held in a Field constant. The getters and setters go through one Get and one Set driven by those
 * constants. The year has the top bits and the second the lowest, so of two words the larger is
 * the later reading.
 */
#pragma once

#include "net/zentrel/base/Values.h"

namespace Zentrel {

/// A calendar reading from 1970 to 2033, to the second, in one 32-bit word.
class DateTimeLite {
public:
    DateTimeLite() = default;
    // Takes the word unchecked; the bits can hold more than a field's range, so a second may read
    // as 63.
    explicit DateTimeLite(uint32_t packed) : packed(packed) {}
    explicit DateTimeLite(DateTime dateTime) { FromDateTime(dateTime); }
    static DateTimeLite Now() { return DateTimeLite(DateTime::Now()); }

    uint32_t Packed() const { return packed; }
    int Year() const { return Get(YearField); }
    int Month() const { return Get(MonthField); }
    int Day() const { return Get(DayField); }
    int Hour() const { return Get(HourField); }
    int Minute() const { return Get(MinuteField); }
    int Second() const { return Get(SecondField); }

    /// Each checks its own range only, so a word can hold 31 February.
    void SetYear(int value) { Set(YearField, value); }
    void SetMonth(int value) { Set(MonthField, value); }
    void SetDay(int value) { Set(DayField, value); }
    void SetHour(int value) { Set(HourField, value); }
    void SetMinute(int value) { Set(MinuteField, value); }
    void SetSecond(int value) { Set(SecondField, value); }

    void FromDateTime(DateTime dateTime);
    DateTime ToDateTime() const { return {Year(), Month(), Day(), Hour(), Minute(), Second()}; }
    std::string ToString() const;

    static bool IsValid(int year, int month, int day, int hour, int minute, int second);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

private:
    /// Stored as the distance from its first value.
    struct Field {
        bool Allows(int value) const { return value >= first && value <= last; }
        uint32_t Mask() const { return ((1u << width) - 1) << shift; }

        const char* name;
        int shift, width, first, last;
    };
    // The widths add up to 32 and the shifts leave no gap or overlap. Moving a field changes what
    // already packed words mean.
    static constexpr Field SecondField{"Second", 0, 6, 0, 59};
    static constexpr Field MinuteField{"Minute", 6, 6, 0, 59};
    static constexpr Field HourField{"Hour", 12, 5, 0, 23};
    static constexpr Field DayField{"Day", 17, 5, 1, 31};
    static constexpr Field MonthField{"Month", 22, 4, 1, 12};
    // Six bits give 64 values, exactly the years 1970 to 2033.
    static constexpr Field YearField{"Year", 26, 6, 1970, 2033};

    // Undoes Set: a 4 in the month's bits reads as 1 + 4 = 5.
    int Get(const Field& field) const { return field.first + static_cast<int>((packed & field.Mask()) >> field.shift); }
    void Set(const Field& field, int value);

    uint32_t packed = 0;
};

}  // namespace Zentrel
