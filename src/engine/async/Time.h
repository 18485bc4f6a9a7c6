#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/Cancellation.h"

namespace Engine {

/// Scaled time slows with the time scale, and so stands nearly still while the game is paused.
enum class TimeMode { Scaled, Unscaled };

/// The frame clock, in seconds. Calendar time is in engine/core/DateTime.h.
namespace Time {

inline constexpr float FixedDelta = 0.02f;

/// The length of this frame; FixedDelta during a fixed step.
float Delta();
float UnscaledDelta();
inline float Delta(TimeMode mode) { return mode == TimeMode::Scaled ? Delta() : UnscaledDelta(); }
/// Since the start of the run.
double Elapsed();
double UnscaledElapsed();
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);

}  // namespace Time

/// The steps of a frame, in order. Callbacks of Fixed, Update and Late follow the components' hooks of that name.
enum class FramePhase { Input, Fixed, Update, Late, AfterLate, Layout, EndOfFrame };

/// Timers never fire inside the call that sets them, nor in its frame. They may be disposed of or replaced from their
/// own callback.
namespace Timer {

Subscription EachFrame(const Owner& owner, std::function<void()> callback, FramePhase phase = FramePhase::Update);
Subscription After(float seconds, const Owner& owner, std::function<void()> callback, TimeMode mode = TimeMode::Scaled);
Subscription Every(float seconds, const Owner& owner, std::function<void()> callback, TimeMode mode = TimeMode::Scaled);
/// First after `delay`, which may be 0 for "in the next frame", then every `seconds`.
Subscription Every(float delay, float seconds, const Owner& owner, std::function<void()> callback,
                   TimeMode mode = TimeMode::Scaled);

}  // namespace Timer

}  // namespace Engine
