/*
 * Builds the waits and timers out of callbacks that run once a frame. A wait pairs a completion
 * source with such a callback: the callback completes the source, and the Await coroutine holds
 * the callback's subscription until the task ends. Timers use the same per-frame callback but
 * count time down themselves and call plain functions. EachFrame skips the frame in which it was
 * set, and the polled waits and the timers get their start in the next frame from that.
 */
#include "engine/async/Wait.h"

#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

/// Keeps a frame callback alive for as long as somebody waits for it.
Task<> Await(Task<> task, Subscription driver) {
    // Runs however the wait ends, by value, failure or cancellation, so a finished wait leaves no
    // callback polling.
    const Finally stop([&] { driver.Dispose(); });
    co_await task;
}

/// The source lives in the callback alone, so the wait is cancelled when the token releases that.
Task<> Poll(std::function<bool()> condition, const CancellationToken& token, FramePhase phase) {
    const CompletionSource<> source;
    return Await(source.GetTask(), Timer::EachFrame(
                                       token,
                                       [source, condition = std::move(condition)] {
                                           try {
                                               if (condition()) source.Complete();
                                           } catch (...) {
                                               // An exception from the condition reaches whoever
                                               // awaits the task, not the frame loop.
                                               source.Fail(std::current_exception());
                                           }
                                       },
                                       phase));
}

}  // namespace

Task<> NextFrame(const CancellationToken& token, FramePhase phase) {
    return Poll([] { return true; }, token, phase);
}

Task<> DelayFrames(int frames, const CancellationToken& token) {
    // With 3 the count goes 2, 1, 0 and the wait ends in the third frame from now; 0 or less ends
    // in the next frame, as 1 does.
    return Poll([frames]() mutable { return --frames <= 0; }, token, FramePhase::Update);
}

Task<> EndOfFrame(const CancellationToken& token) {
    const CompletionSource<> source;
    // Goes to Runtime directly, because EachFrame would skip the present frame and so end one
    // frame late.
    return Await(source.GetTask(), Runtime::OnPhase(FramePhase::EndOfFrame, token, [source] { source.Complete(); }));
}

Task<> Delay(float seconds, const CancellationToken& token, TimeMode mode) {
    // With 0.5 seconds and frames of 0.25 it ends in the second frame from now.
    return Poll([seconds, mode]() mutable { return (seconds -= Time::Delta(mode)) <= 0; }, token, FramePhase::Update);
}

Task<> WaitUntil(std::function<bool()> condition, const CancellationToken& token) {
    return Poll(std::move(condition), token, FramePhase::Update);
}

Task<> WaitWhile(std::function<bool()> condition, const CancellationToken& token) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, token);
}

Subscription Timer::EachFrame(const Owner& owner, std::function<void()> callback, FramePhase phase) {
    return Runtime::OnPhase(phase, owner, [callback = std::move(callback), setIn = Time::FrameCount()] {
        if (Time::FrameCount() != setIn) callback();
    });
}

Subscription Timer::After(float seconds, const Owner& owner, std::function<void()> callback, TimeMode mode) {
    const auto lifetime = owner.Nest();
    EachFrame(Owner(lifetime),
              [seconds, mode, callback = std::move(callback), timer = Subscription(lifetime)]() mutable {
                  if ((seconds -= Time::Delta(mode)) > 0) return;
                  // Comes before the callback: the time is used up, so a timer still set after a
                  // throwing callback would fire again in the next frame.
                  timer.Dispose();
                  callback();
              });
    return Subscription(lifetime);
}

Subscription Timer::Every(float seconds, const Owner& owner, std::function<void()> callback, TimeMode mode) {
    return Every(seconds, seconds, owner, std::move(callback), mode);
}

Subscription Timer::Every(float delay, float seconds, const Owner& owner, std::function<void()> callback,
                          TimeMode mode) {
    // The overshoot is carried over, so the beat doesn't drift: with a period of 1, 0.1 left and a
    // frame of 0.3, the next tick is due in 0.8. After a frame of 2.5 the sum is still below zero,
    // and a whole period starts anew.
    return EachFrame(owner, [left = delay, seconds, mode, callback = std::move(callback)]() mutable {
        if ((left -= Time::Delta(mode)) > 0) return;
        // After a long frame the missed ticks are dropped.
        left = left + seconds > 0 ? left + seconds : seconds;
        callback();
    });
}

}  // namespace Engine
