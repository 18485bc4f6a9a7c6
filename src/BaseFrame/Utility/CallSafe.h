#pragma once

#include <functional>
#include <utility>

namespace BaseFrame {

/// Calls a callback that may be empty.
template <class... Parameters, class... Arguments>
void CallSafe(const std::function<void(Parameters...)>& callback, Arguments&&... arguments) {
    if (callback) callback(std::forward<Arguments>(arguments)...);
}

}  // namespace BaseFrame
