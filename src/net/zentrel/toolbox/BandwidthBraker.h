#pragma once

#include <mutex>

#include "net/zentrel/base/Utility.h"
#include "net/zentrel/runtime/Clocks.h"

namespace Zentrel {

class IBandwidthBraker {
public:
    virtual ~IBandwidthBraker() = default;
    virtual bool TrySend(int length) = 0;
};

/// Allows a send while the average over the current period stays within a rate. A share of what one period leaves
/// unused is carried into the next. Several senders may use one brake.
class BandwidthBraker final : public IBandwidthBraker {
public:
    BandwidthBraker(int maxBytesPerSecond, int avgIntervalSeconds, float remainderCarry)
        : maxBytesPerSecond(maxBytesPerSecond),
          avgIntervalSeconds(avgIntervalSeconds),
          remainderCarry(remainderCarry) {}

    bool TrySend(int length) override {
        const std::scoped_lock guard(lock);
        const double now = SystemClock::Seconds();
        if (startTime == 0) startTime = now;
        const double elapsed = now - startTime;
        const double rate = elapsed > 0 ? static_cast<double>(sentBytes + length) / elapsed : 0;
        const bool allowed = rate <= static_cast<double>(lastPeriodBuffer) + maxBytesPerSecond;
        if (allowed) sentBytes += length;
        if (elapsed >= avgIntervalSeconds) {
            startTime = now;
            lastPeriodBuffer =
                NumberHelpers::Truncate(remainderCarry * static_cast<float>(maxBytesPerSecond - sentBytes));
            sentBytes = 0;
        }
        return allowed;
    }

private:
    double startTime = 0;
    int64_t sentBytes = 0;
    int64_t lastPeriodBuffer = 0;
    int maxBytesPerSecond;
    int avgIntervalSeconds;
    float remainderCarry;
    std::mutex lock;
};

}  // namespace Zentrel
