#include "kit/TimeCheckHelper.h"

#include <map>

#include "engine/core/DateTime.h"
#include "engine/core/PerRun.h"
#include "engine/reactive/Observable.h"

namespace Lurewick::TimeCheckHelper {
namespace {

constexpr const char* ScreenListener = "listener";

struct TimeCheckData {
    Subject<double> NextEvent;
    Signal CompleteEvent;
    double RemainTime = 0;
    /// One for each registration; cancelled when that is over.
    CancellationSource Timer;
};

struct Registry : Object {
    std::map<std::string, std::shared_ptr<TimeCheckData>> timers;
};

std::shared_ptr<TimeCheckData> Find(const std::string& key) {
    const auto& timers = PerRun<Registry>().timers;
    const auto found = timers.find(key);
    return found == timers.end() ? nullptr : found->second;
}

/// One registration. It reads the wall clock, so that time spent in the background counts, but never goes slower than
/// the frames, so that setting the clock back gains nothing.
struct Run {
    void operator()() {
        const DateTime now = DateTime::UtcNow();
        frameSeconds += Time::UnscaledDelta();
        const double sinceTick = std::max(frameSeconds, (now - lastTick).TotalSeconds());
        // A long interval spaces the ticks out, but never puts the end off.
        const bool isDue = elapsed + sinceTick >= completeTime;
        if (std::exchange(ticked, true) && sinceTick < interval && !isDue) return;
        lastTick = now;
        frameSeconds = 0;
        elapsed += sinceTick;

        const auto data = Find(key);
        if (countsDown) data->RemainTime = std::max(completeTime - elapsed, 0.0);
        if (elapsed < completeTime) return data->NextEvent.Emit(countsDown ? data->RemainTime : elapsed);
        Complete(data);
    }

    void Complete(const std::shared_ptr<TimeCheckData>& data) const {
        const Run self = *this;
        const CancellationToken finished = data->Timer.Token();
        data->Timer.Cancel();
        data->CompleteEvent.Emit();
        // A listener may have registered the key again.
        if (self.autoComplete && Find(self.key) == data && data->Timer.Token() == finished) Unregister(self.key);
    }

    std::string key;
    double completeTime, interval;
    bool autoComplete, countsDown;
    DateTime lastTick = DateTime::UtcNow();
    double frameSeconds = 0, elapsed = 0;
    bool ticked = false;
};

void Register(Run run, const Owner& owner, NextCallback next, CompleteCallback complete) {
    if (run.key.empty()) return;
    auto& registry = PerRun<Registry>();
    auto& data = registry.timers[run.key];
    if (!data) {
        data = std::make_shared<TimeCheckData>();
        if (next) data->NextEvent.Subscribe(owner, std::move(next));
        if (complete) data->CompleteEvent.Subscribe(owner, std::move(complete));
    }
    if (run.countsDown) data->RemainTime = std::max(run.completeTime, 0.0);
    Timer::EachFrame(data->Timer.Renew(&registry), std::move(run));
}

}  // namespace

void RegisterRemainingTimeEvent(const std::string& key, double completeTime, const Owner& owner, NextCallback next,
                                CompleteCallback complete, double interval, bool autoComplete) {
    Register({key, completeTime, interval, autoComplete, true}, owner, std::move(next), std::move(complete));
}

void RegisterElapsedTimeEvent(const std::string& key, double completeTime, const Owner& owner, NextCallback next,
                              CompleteCallback complete, double interval, bool autoComplete) {
    Register({key, completeTime, interval, autoComplete, false}, owner, std::move(next), std::move(complete));
}

bool HasTimeCheckEvent(const std::string& key) { return Find(key) != nullptr; }

void AddTimeCheckEvent(const std::string& key, const Owner& owner, NextCallback next, CompleteCallback complete,
                       bool invokeImmediately) {
    const auto data = Find(key);
    if (!data) return;
    if (next) data->NextEvent.Subscribe(owner, ScreenListener, next);
    if (complete) data->CompleteEvent.Subscribe(owner, ScreenListener, std::move(complete));
    if (next && invokeImmediately) next(data->RemainTime);
}

void RemoveTimeCheckEvent(const std::string& key, const Owner& owner) {
    const auto data = Find(key);
    if (!data) return;
    data->NextEvent.Unsubscribe(owner, ScreenListener);
    data->CompleteEvent.Unsubscribe(owner, ScreenListener);
}

void Unregister(const std::string& key) {
    const auto data = Find(key);
    if (!data) return;
    PerRun<Registry>().timers.erase(key);
    data->Timer.Cancel();
}

void UnregisterAll() {
    for (const auto& [key, data] : std::exchange(PerRun<Registry>().timers, {})) data->Timer.Cancel();
}

}  // namespace Lurewick::TimeCheckHelper
