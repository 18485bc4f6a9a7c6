#pragma once

#include "engine/async/Task.h"
#include "engine/async/Time.h"

// Waits on the frame loop. Each ends as cancelled the moment that its token is: `co_await Delay(0.3f, this);`
namespace Engine {

Task<> NextFrame(const CancellationToken& token = {}, FramePhase phase = FramePhase::Update);
Task<> DelayFrames(int frames, const CancellationToken& token = {});
/// The end of the present frame.
Task<> EndOfFrame(const CancellationToken& token = {});
Task<> Delay(float seconds, const CancellationToken& token = {}, TimeMode mode = TimeMode::Scaled);
inline Task<> DelayUnscaled(float seconds, const CancellationToken& token = {}) {
    return Delay(seconds, token, TimeMode::Unscaled);
}
/// Tests the condition once a frame, from the next frame on.
Task<> WaitUntil(std::function<bool()> condition, const CancellationToken& token = {});
Task<> WaitWhile(std::function<bool()> condition, const CancellationToken& token = {});

}  // namespace Engine
