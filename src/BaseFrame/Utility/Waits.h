#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/async/Wait.h"
#include "engine/reactive/ReactiveProperty.h"

namespace BaseFrame {

/// Sets the flag to the opposite of `value` at once, and ends in the first frame that finds it at `value`.
Task<> ToWaitUntil(ReactiveProperty<bool>& property, bool value, const CancellationToken& token = {});

/// Reports the seconds that have passed, once a frame, until they reach the duration.
Task<> WaitForTimer(float duration, std::function<void(float)> updater, CancellationToken token,
                    TimeMode mode = TimeMode::Scaled);
/// The same with the share of the delay that has passed; the last one is 1 or more.
Task<> DelayLerp(float seconds, std::function<void(float)> callback, CancellationToken token,
                 TimeMode mode = TimeMode::Scaled);

/// Counts the time that it is fed.
class ElapsedTimeHelper {
public:
    explicit ElapsedTimeHelper(float duration = 0, bool repeat = false) { Setup(duration, repeat); }

    void Setup(float duration, bool repeat);
    void Reset() { _duration = _elapsedTime = 0; }
    void ForceEnd() { _elapsedTime = _duration; }
    void SetShortDelay() { _elapsedTime = _duration - ShortDelay; }
    /// Whether the time is over. Unless it repeats, it stays over until it is set up again.
    bool Update(float delta);

    Signal onTimeOver;

private:
    static constexpr float ShortDelay = 0.2f;

    float _duration = 0;
    float _elapsedTime = 0;
    bool _isRepeat = false;
};

}  // namespace BaseFrame
