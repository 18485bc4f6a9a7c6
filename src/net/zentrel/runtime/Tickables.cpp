#include "net/zentrel/runtime/Tickables.h"

#include <fmt/format.h>

namespace Zentrel {
namespace {

using PreValidations::CheckNotNull;

constexpr int FirstPingDelay = 1500;
/// The share of its interval after which an alarm that was reset goes off.
constexpr float AlarmShareAfterReset = 0.3f;

}  // namespace

Tickable::Tickable(std::string name, int startDelay) : name(std::move(name)), startDelay(startDelay) {
    if (this->name.empty()) throw ArgumentNullException("name");
}

Tickable::Tickable(std::string name, int startDelay, Action callback) : Tickable(std::move(name), startDelay) {
    this->callback = CheckNotNull(std::move(callback), "callback");
}

void Tickable::Advance(int deltaTime) {
    elapsed += deltaTime;
    if (elapsed >= startDelay) Finish();
}

void Tickable::Finish() {
    callback();
    isExpired = true;
}

std::string Tickable::ToString() const { return fmt::format("'{}' tickable. delay: {}ms", name, startDelay); }

LoopingTickable::LoopingTickable(std::string name, int startDelay, int interval, ElapsedAction callback)
    : Tickable(std::move(name), startDelay),
      interval(interval),
      loopCallback(CheckNotNull(std::move(callback), "callback")) {
    if (interval <= 0) throw ArgumentOutOfRangeException("interval");
}

void LoopingTickable::Advance(int deltaTime) {
    elapsed += deltaTime;
    if (startDelay > 0) {
        if (elapsed < startDelay) return;
        loopCallback(elapsed - startDelay);
        startDelay = elapsed = 0;
    } else if (elapsed >= interval) {
        loopCallback(elapsed);
        elapsed %= interval;
    }
}

std::string LoopingTickable::ToString() const {
    return fmt::format("'{}' loop tickable. delay: {}ms interval: {}ms", name, startDelay, interval);
}

TimeoutTickable::TimeoutTickable(std::string name, int interval, ElapsedAction loopCallback, int timeout,
                                 Action callback)
    : Tickable(std::move(name), 0, std::move(callback)),
      timeout(timeout),
      interval(interval),
      loopCallback(std::move(loopCallback)) {}

void TimeoutTickable::Advance(int deltaTime) {
    elapsed += deltaTime;
    if (elapsed >= timeout) return Finish();
    if (!loopCallback) return;
    elapsedLoop += deltaTime;
    if (elapsedLoop < interval) return;
    loopCallback(elapsedLoop);
    elapsedLoop -= interval;
}

std::string TimeoutTickable::ToString() const {
    if (!loopCallback) return fmt::format("'{}' timeout tickable. timeout: {}ms", name, timeout);
    return fmt::format("'{}' timeout loop tickable. interval: {}ms timeout: {}ms", name, interval, timeout);
}

PingTickable::PingTickable(int interval, int timeout, ElapsedAction updateCallback, Action timeoutCallback)
    : Tickable("ping", 0, std::move(timeoutCallback)),
      timeout(timeout),
      interval(interval),
      elapsedUpdate(interval - FirstPingDelay),
      updateCallback(CheckNotNull(std::move(updateCallback), "updateCallback")) {}

void PingTickable::StopTimeout() {
    enableTimeout = false;
    elapsed = 0;
}

void PingTickable::Advance(int deltaTime) {
    if (enableTimeout) {
        if (elapsed >= timeout) return Finish();
        elapsed += deltaTime;
    }
    elapsedUpdate += deltaTime;
    if (enableTimeout || elapsedUpdate < interval) return;
    updateCallback(elapsedUpdate);
    elapsedUpdate -= interval;
}

ExponentTickable::ExponentTickable(std::string name, int initial, int limit, Action callback)
    : Tickable(std::move(name), 0, std::move(callback)), limit(limit), exponentialTime(initial) {}

void ExponentTickable::Advance(int deltaTime) {
    elapsed += deltaTime;
    if (elapsed < exponentialTime) return;
    elapsed = 0;
    exponentialTime = static_cast<int>(std::min<int64_t>(int64_t{2} * exponentialTime, limit));
    callback();
}

std::string ExponentTickable::ToString() const {
    return fmt::format("'{}' exponent tickable. limit: {}ms", name, limit);
}

void TickableList::Add(std::shared_ptr<Tickable> tickable, bool replace) {
    if (!tickable) return;
    const std::scoped_lock guard(lock);
    if (replace) Remove(tickable->Name());
    BasicTickableList::Add(std::move(tickable));
}

void PostEventList::Add(Tickable::Action func, int delay) {
    if (func) list.Add(std::make_shared<Tickable>("Event", delay, std::move(func)));
}

bool PeriodicAlaram::Update(float deltaTime) {
    cooltime -= deltaTime;
    timeTodo = cooltime < 0;
    if (timeTodo) cooltime += interval;
    return timeTodo;
}

void PeriodicAlaram::SetInterval(float value) {
    PreValidations::CheckArgument(value > 0, "The interval must be positive.");
    if (interval > 0) cooltime *= value / interval;
    interval = value;
}

void PeriodicAlaram::Reset() {
    timeTodo = false;
    cooltime = interval * AlarmShareAfterReset;
}

}  // namespace Zentrel
