/*
 * Waits that run as coroutines and look at their condition once a frame, and a timer that counts
 * only what its owner feeds it. The flag wait follows its property by subscription, and the timed
 * waits add up frame time until the duration is reached.
 */
#include "BaseFrame/Utility/Waits.h"

#include "engine/core/DateTime.h"

namespace BaseFrame {
namespace {

Task<> WaitForValue(Observable<bool> flag, bool value, CancellationToken token) {
    // Read through a subscription, because the property may go before the wait does.
    bool present = !value;
    const Subscription watch = flag.Subscribe(token, [&present](bool now) { present = now; });
    const Finally stop([&watch] { watch.Dispose(); });
    while (present != value) {
        // An ended subscription can bring no new value, so the wait ends as cancelled instead of
        // polling for ever.
        if (!watch.IsActive()) throw OperationCancelled();
        co_await NextFrame(token);
    }
}

}  // namespace

Task<> ToWaitUntil(ReactiveProperty<bool>& property, bool value, const CancellationToken& token) {
    // This is no coroutine, so the flag is already reset when the caller gets the task.
    property.Set(!value);
    return WaitForValue(property, value, token);
}

Task<> WaitForTimer(float duration, std::function<void(float)> updater, CancellationToken token, TimeMode mode) {
    float elapsed = 0;
    co_await WaitUntil(
        [&] {
            elapsed += Time::Delta(mode);
            if (updater) updater(elapsed);
            return elapsed >= duration;
        },
        token);
}

Task<> DelayLerp(float seconds, std::function<void(float)> callback, CancellationToken token, TimeMode mode) {
    if (seconds < 0) {
        throw std::out_of_range("Delay does not allow minus delayFrameCount. delayTimeSpan:" +
                                TimeSpan::FromSeconds(seconds).ToString());
    }
    const auto report = [seconds, callback = std::move(callback)](float elapsed) {
        // With 2 seconds, 0.5 elapsed reports 0.25; a delay of 0 reports 1 instead of dividing by
        // zero.
        callback(seconds > 0 ? elapsed / seconds : 1);
    };
    return WaitForTimer(seconds, report, std::move(token), mode);
}

void ElapsedTimeHelper::Setup(float duration, bool repeat) {
    _elapsedTime = 0;
    _duration = duration;
    _isRepeat = repeat;
}

bool ElapsedTimeHelper::Update(float delta) {
    _elapsedTime += delta;
    if (_elapsedTime < _duration) return false;
    onTimeOver.Emit();
    // Time beyond the duration is dropped: with a duration of 1, reaching 1.25 restarts from 0.
    // Without repeat, each later update emits again.
    if (_isRepeat) _elapsedTime = 0;
    return true;
}

}  // namespace BaseFrame
