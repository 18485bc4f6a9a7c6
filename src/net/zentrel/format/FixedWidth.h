#pragma once

#include "net/zentrel/format/MessageFormat.h"

namespace Zentrel {

/// The values that the untagged encoders write as their bits, low byte first.
template <class T>
concept FixedWidth = (std::is_arithmetic_v<T> && !std::same_as<T, bool>) || std::same_as<T, RpcID> ||
                     std::same_as<T, DateTime> || std::same_as<T, TimeSpan>;

template <FixedWidth T>
using FixedBits = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <FixedWidth T>
void WriteFixedWidth(IMessageOut& output, T value) {
    const auto bits = std::bit_cast<FixedBits<T>>(value);
    if constexpr (sizeof(T) == 1) output.WriteFixed8(bits);
    if constexpr (sizeof(T) == 2) output.WriteFixed16(bits);
    if constexpr (sizeof(T) == 4) output.WriteFixed32(bits);
    if constexpr (sizeof(T) == 8) output.WriteFixed64(bits);
}

template <FixedWidth T>
bool TryReadFixedWidth(IMessageIn& input, T& value) {
    FixedBits<T> bits;
    const bool complete = input.TryReadFixed(bits);
    if constexpr (std::same_as<T, DateTime>) {
        value = DateTime(static_cast<int64_t>(bits));  // Not every bit pattern is a date.
    } else {
        value = std::bit_cast<T>(bits);
    }
    return complete;
}

}  // namespace Zentrel
