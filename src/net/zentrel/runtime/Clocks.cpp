#include "net/zentrel/runtime/Clocks.h"

#include <sys/resource.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "net/zentrel/base/Logging.h"
#include "net/zentrel/base/PreValidations.h"

namespace Zentrel {
namespace {

using namespace std::chrono_literals;
using Stopwatch = std::chrono::steady_clock;

std::atomic<int64_t (*)()> clockSource = nullptr;

double MillisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

void Spin(int iterations) {
    for (int count = 0; count < iterations; ++count) std::atomic_signal_fence(std::memory_order_seq_cst);
}

/// One step of a wait: the nearer its end, the finer.
void WaitStep(double millisecondsLeft) {
    if (millisecondsLeft < 5) return Spin(millisecondsLeft < 1 ? 10 : 100);
    std::this_thread::sleep_for(millisecondsLeft < 15 ? 1ms : 10ms);
}

/// Needs a privilege; without it the thread keeps the priority that it has.
void RaiseThreadPriority() { setpriority(PRIO_PROCESS, gettid(), PRIO_MIN); }

}  // namespace

int64_t SystemClock::Ticks() {
    if (const auto source = clockSource.load()) return source();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<TimeSpan>(sinceEpoch).count();
}

void SystemClock::SetSource(int64_t (*ticks)()) { clockSource = ticks; }

void TimeSource::Start() {
    const int64_t now = SystemClock::Ticks();
    if (IsStopped()) totalSuspendedDuration += now - std::exchange(stoppedTime, 0);
    lastDeltaTicksReturnedTime = 0;
    if (firstStartedTime == 0) firstStartedTime = now;
}

void TimeSource::Stop() {
    stoppedTime = End();
    lastDeltaTicksReturnedTime = 0;
}

void TimeSource::Reset() {
    *this = {};
    Start();
}

void TimeSource::EnsureEverStarted() {
    if (firstStartedTime == 0) Start();
}

int64_t TimeSource::AbsoluteTicks() {
    const int64_t end = End();
    return end - firstStartedTime;
}

int64_t TimeSource::DeltaTicks() {
    const int64_t end = End();
    int64_t delta = 0;
    if (lastDeltaTicksReturnedTime != 0 && !IsStopped()) {
        delta = end - lastDeltaTicksReturnedTime;
        PreValidations::CheckState(
            delta >= SystemClock::TicksPerMillisecond,
            "DeltaTicks should only be called once per frame, it seems to be called multiple times.");
    }
    lastDeltaTicksReturnedTime = end;
    return delta;
}

int64_t TimeSource::End() {
    EnsureEverStarted();
    return IsStopped() ? stoppedTime : SystemClock::Ticks();
}

struct HighResolutionTimer::Run {
    std::atomic<bool> isRunning = true;
    std::atomic<bool> hasEnded = false;
    std::thread::id threadId;
};

HighResolutionTimer::HighResolutionTimer(float interval) { SetInterval(interval); }

HighResolutionTimer::~HighResolutionTimer() { Stop(true); }

void HighResolutionTimer::SetInterval(float value) {
    if (!(value >= 0)) throw ArgumentOutOfRangeException("value");
    interval = value;
}

bool HighResolutionTimer::IsRunning() const {
    const std::scoped_lock guard(lock);
    return !runs.empty() && runs.back()->isRunning;
}

void HighResolutionTimer::Start() {
    const std::scoped_lock guard(lock);
    if (!runs.empty() && runs.back()->isRunning) return;
    std::erase_if(runs, [](const auto& run) { return run->hasEnded.load(); });

    const auto run = std::make_shared<Run>();
    std::thread thread([this, run, highPriority = UseHighPriorityThread] {
        if (highPriority) RaiseThreadPriority();
        // A handler's error ends this thread alone: escaping it would end the process.
        const auto report = [](const char* reason) {
            if (CoreLogging::IsEnabled(LoggingLevel::Error)) {
                CoreLogging::LogError(fmt::format("A timer stopped because its handler failed: {}", reason));
            }
        };
        try {
            Loop(*run);
        } catch (const std::exception& error) {
            report(error.what());
        } catch (...) {
            report("unknown error");
        }
        run->isRunning = false;
        run->hasEnded = true;
        run->hasEnded.notify_all();
    });
    run->threadId = thread.get_id();
    thread.detach();
    runs.push_back(run);
}

void HighResolutionTimer::Stop(bool joinThread) {
    std::unique_lock guard(lock);
    const auto stopped = runs;
    for (const auto& run : stopped) run->isRunning = false;
    guard.unlock();

    const auto isCaller = [](const auto& run) { return !run->hasEnded && run->threadId == std::this_thread::get_id(); };
    if (!joinThread || std::ranges::any_of(stopped, isCaller)) return;
    for (const auto& run : stopped) run->hasEnded.wait(false);
}

void HighResolutionTimer::Loop(const Run& run) {
    auto start = Stopwatch::now();
    float planned = 0;
    while (run.isRunning) {
        planned += interval;
        double elapsed = MillisecondsSince(start);
        for (; elapsed < planned; elapsed = MillisecondsSince(start)) {
            WaitStep(planned - elapsed);
            if (!run.isRunning) return;
        }
        Elapsed.Raise(*this, {.Delay = elapsed - planned});
        // Beyond an hour a float of milliseconds is too coarse to plan with.
        if (Stopwatch::now() - start >= 1h) {
            start = Stopwatch::now();
            planned = 0;
        }
    }
}

}  // namespace Zentrel
