#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/zentrel/base/Errors.h"

/// Checks of arguments and state, made on entry. Each returns normally when its condition holds.
namespace Zentrel::PreValidations {

inline void CheckArgument(bool condition, std::string_view errorMessage = "An argument is invalid.") {
    if (!condition) throw ArgumentException(std::string(errorMessage));
}

inline void CheckState(bool condition, std::string_view errorMessage = "The operation is not valid now.") {
    if (!condition) throw InvalidOperationException(std::string(errorMessage));
}

/// Passes its argument through. A value that cannot be absent always passes.
template <class T>
T CheckNotNull(T&& reference, std::string_view paramName = {}) {
    if constexpr (requires { reference.has_value(); }) {
        if (!reference.has_value()) throw ArgumentNullException(std::string(paramName));
    } else if constexpr (requires { reference == nullptr; } && !std::is_convertible_v<T, std::string_view>) {
        if (reference == nullptr) throw ArgumentNullException(std::string(paramName));
    } else if constexpr (std::is_pointer_v<std::remove_cvref_t<T>>) {
        if (reference == nullptr) throw ArgumentNullException(std::string(paramName));
    }
    return std::forward<T>(reference);
}

/// Whether `length` elements from `offset` lie within `size`. The sum is never formed, so it cannot overflow.
constexpr bool IsWithin(int64_t offset, int64_t length, int64_t size) {
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

/// The part of `data` that the offset and length name.
template <class T>
std::span<T> CheckRange(std::span<T> data, int offset, int length) {
    if (!IsWithin(offset, length, std::ssize(data))) throw ArgumentOutOfRangeException("offset, length");
    return data.subspan(offset, length);
}

}  // namespace Zentrel::PreValidations
