/*
 * Writes the packed fields with a range check, fills them from a DateTime, and judges whether six
 * numbers form a real date and time.
 */
#include "net/zentrel/toolbox/DateTimeLite.h"

#include <fmt/format.h>

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

void DateTimeLite::Set(const Field& field, int value) {
    if (!field.Allows(value)) {
        throw IndexOutOfRangeException(
            fmt::format("{} must be between {} and {}.", field.name, field.first, field.last));
    }
    // Clears the field's old bits, then puts in the new distance: May is stored as (5 - 1) << 22.
    packed = (packed & ~field.Mask()) | static_cast<uint32_t>(value - field.first) << field.shift;
}

void DateTimeLite::FromDateTime(DateTime dateTime) {
    const auto fields = dateTime.Split();
    // The year goes first, so one outside 1970 to 2033 throws with the word untouched.
    SetYear(fields.Year);
    SetMonth(fields.Month);
    SetDay(fields.Day);
    SetHour(fields.Hour);
    SetMinute(fields.Minute);
    SetSecond(fields.Second);
}

std::string DateTimeLite::ToString() const {
    return fmt::format("{}/{}/{}, {}:{}:{}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

bool DateTimeLite::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // The month is checked before DaysInMonth, whose table lookup throws for a month such as 13.
    return YearField.Allows(year) && MonthField.Allows(month) && DayField.Allows(day) &&
           day <= DaysInMonth(year, month) && HourField.Allows(hour) && MinuteField.Allows(minute) &&
           SecondField.Allows(second);
}

int DateTimeLite::DaysInMonth(int year, int month) {
    // The leading 0 lets months index from 1.
    constexpr std::array DaysPerMonth{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DaysPerMonth.at(month);
}

}  // namespace Zentrel
