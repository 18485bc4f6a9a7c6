#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/zentrel/base/Event.h"
#include "net/zentrel/base/Utility.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {

/// The wall clock in UTC, in ticks of 100 ns since the start of year 1.
struct SystemClock {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMillisecond = 10'000;

    static int64_t Ticks();
    static int64_t Milliseconds() { return Ticks() / TicksPerMillisecond; }
    static double Seconds() { return ToSeconds(Ticks()); }
    /// Cut toward zero; beyond the range of ticks, the nearest end of it.
    static int64_t FromMilliseconds(double milliseconds) {
        return NumberHelpers::Truncate(milliseconds * TicksPerMillisecond);
    }
    static int64_t FromSeconds(double seconds) { return NumberHelpers::Truncate(seconds * TicksPerSecond); }
    static double ToMilliseconds(int64_t ticks) { return double(ticks) / TicksPerMillisecond; }
    static double ToSeconds(int64_t ticks) { return double(ticks) / TicksPerSecond; }

    /// For tests: takes the ticks from this function, or with null from the system again.
    static void SetSource(int64_t (*ticks)());
};

/// A stopwatch over the SystemClock that starts at its first reading. It does not lock.
class TimeSource {
public:
    static constexpr double SecondsPerTick = 1e-7;

    bool IsStarted() const { return firstStartedTime != 0 && !IsStopped(); }
    bool IsStopped() const { return stoppedTime != 0; }
    void Start();
    void Stop();
    void Reset();
    void EnsureEverStarted();

    /// Since the first start, with the stopped periods.
    int64_t AbsoluteTicks();
    int64_t AbsoluteMilliseconds() { return AbsoluteTicks() / SystemClock::TicksPerMillisecond; }
    double AbsoluteSconds() { return double(AbsoluteTicks()) * SecondsPerTick; }
    TimeSpan Absolute() { return TimeSpan(AbsoluteTicks()); }

    /// The running time alone.
    int64_t Ticks() { return AbsoluteTicks() - totalSuspendedDuration; }
    int64_t Milliseconds() { return Ticks() / SystemClock::TicksPerMillisecond; }
    double Seconds() { return double(Ticks()) * SecondsPerTick; }
    TimeSpan Current() { return TimeSpan(Ticks()); }

    /// Since the previous call. Meant for once a frame: a second call within a millisecond throws.
    int64_t DeltaTicks();
    int64_t DeltaMilliseconds() { return DeltaTicks() / SystemClock::TicksPerMillisecond; }
    double DeltaSeconds() { return double(DeltaTicks()) * SecondsPerTick; }
    TimeSpan Delta() { return TimeSpan(DeltaTicks()); }

private:
    int64_t End();

    int64_t firstStartedTime = 0;
    int64_t stoppedTime = 0;
    int64_t lastDeltaTicksReturnedTime = 0;
    int64_t totalSuspendedDuration = 0;
};

struct HighResolutionTimerElapsedEventArgs {
    /// Milliseconds later than planned.
    double Delay = 0;
};

/// Raises Elapsed on a thread of its own, without drift. It spins through the last milliseconds of each wait, trading
/// processor time for precision. Destroying it stops it and waits for a running handler.
class HighResolutionTimer {
public:
    static constexpr int64_t Frequency = std::chrono::steady_clock::period::den;
    static constexpr bool IsHighResolution = true;
    /// In milliseconds.
    static constexpr double TickLength = 1000.0 / Frequency;

    explicit HighResolutionTimer(float interval = 1);
    ~HighResolutionTimer();

    /// In milliseconds.
    float Interval() const { return interval; }
    void SetInterval(float value);
    bool IsRunning() const;
    void Start();
    /// A handler may call it too; its own thread is not waited for.
    void Stop(bool joinThread = true);

    Event<HighResolutionTimer&, const HighResolutionTimerElapsedEventArgs&> Elapsed;
    bool UseHighPriorityThread = false;

private:
    struct Run;
    void Loop(const Run& run);

    std::atomic<float> interval;
    mutable std::mutex lock;
    /// The last is the current one. Each has its own flag, so that a stopped run cannot be revived by the next start.
    std::vector<std::shared_ptr<Run>> runs;
};

}  // namespace Zentrel
