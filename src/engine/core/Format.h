#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"

#include <concepts>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// A pattern that is malformed or asks for an argument that was not given.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// One argument of Format. It holds a copy of its value, so a list of them may be kept.
class FormatArg {
public:
    template <std::integral T>
    FormatArg(T value)
        : _value(Integer{value < T{} ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), value < T{},
                         sizeof(T)}) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) : FormatArg(static_cast<int>(value)) {
        if constexpr (NamedEnum<E>) _name = EnumName(value);
    }
    FormatArg(bool value) : FormatArg(value ? "True" : "False") {}
    FormatArg(char value) : _value(std::string(1, value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string(value)) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(std::string value) : _value(std::move(value)) {}
    FormatArg(DateTime value) : _value(value) {}
    FormatArg(TimeSpan value) : _value(value) {}

    std::string ToString(std::string_view pattern) const;

private:
    struct Integer {
        uint64_t magnitude;
        bool negative;
        size_t bytes;
    };

    std::variant<Integer, float, double, std::string, DateTime, TimeSpan> _value;
    std::string _name;
};

/// Format with arguments that are only known at run time.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

/// Fills "{index[,width][:pattern]}" items; "{{" and "}}" are plain braces. The result is the same in every locale.
///
/// Numbers take N0, P0, F1, D2, X2 or a picture such as 00, 0.## or #,###, and round halves away from zero. Without a
/// pattern a float shows at most 7 digits and a double 15. Dates and spans take the patterns of their ToString.
/// A named enumeration shows its name, or its number under a number pattern.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(pattern, list);
    }
}

/// One value under one pattern: FormatValue(1234567, "N0") is "1,234,567".
inline std::string FormatValue(const FormatArg& value, std::string_view pattern = {}) {
    return value.ToString(pattern);
}

}  // namespace Engine
