#pragma once

#include <chrono>
#include <mutex>

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

/// A lock that its holder may take again.
using LockObject = std::recursive_timed_mutex;

/// Holds a lock for a scope. A deadlock becomes a LockTimeoutException instead of a hang.
class [[nodiscard]] TimedLock {
public:
    static constexpr double DefaultHangThresholdInSeconds = 60;

    static TimedLock Lock(LockObject& target, std::chrono::duration<double> timeout =
                                                  std::chrono::duration<double>(DefaultHangThresholdInSeconds)) {
        std::unique_lock held(target, std::try_to_lock);
        if (!held && !held.try_lock_for(timeout)) throw LockTimeoutException();
        return TimedLock(std::move(held));
    }

    /// Releases the lock before the scope ends.
    void Dispose() { held = {}; }

private:
    explicit TimedLock(std::unique_lock<LockObject> held) : held(std::move(held)) {}

    std::unique_lock<LockObject> held;
};

}  // namespace Zentrel
