#pragma once

#include <gmock/gmock.h>

#include <atomic>

#include "net/zentrel/base/Logging.h"
#include "net/zentrel/base/Utility.h"
#include "net/zentrel/runtime/Clocks.h"

/// The statement throws, and its message has the text in it.
#define EXPECT_FAILS(statement, text) \
    EXPECT_THAT([&] { statement; }, ::testing::ThrowsMessage<std::exception>(::testing::HasSubstr(text)))

namespace Testing {

/// "0A FF" as bytes.
inline Zentrel::Bytes Hex(std::string digits) {
    std::erase(digits, ' ');
    return Zentrel::Utility::Unhexify(digits);
}

/// Stops the framework's clock for as long as it lives.
class StoppedClock {
public:
    StoppedClock() {
        ticks = Zentrel::DateTime(2024, 2, 14, 9, 5, 7).Ticks();
        Zentrel::SystemClock::SetSource([] { return ticks.load(); });
    }
    ~StoppedClock() { Zentrel::SystemClock::SetSource(nullptr); }
    void Advance(Zentrel::TimeSpan time) { ticks += time.count(); }

private:
    static inline std::atomic<int64_t> ticks;
};

/// Collects what is logged to one of the framework's logs, from one thread at a time.
class LogLines : public std::vector<std::string> {
public:
    explicit LogLines(Zentrel::Event<const std::string&>& log)
        : log(log), subscription(log.Subscribe([this](const std::string& line) { push_back(line); })) {}
    ~LogLines() { log.Unsubscribe(subscription); }

private:
    Zentrel::Event<const std::string&>& log;
    uint64_t subscription;
};

}  // namespace Testing
