#pragma once

#include <functional>

#include "engine/async/Time.h"

namespace Engine {

/// One run of the application: the frame loop and everything that lives in it. There is one at a time, and when it
/// ends every task is cancelled, every object destroyed and every PerRun instance dropped. It draws nothing and reads
/// no clock; the host, or a test, steps it.
class Runtime {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    Runtime();
    Runtime(const Runtime&) = delete;
    ~Runtime();

    /// One frame, as if that much real time had passed: posted work, Input, start hooks, fixed steps, Update, Late,
    /// AfterLate, destruction, Layout, EndOfFrame.
    static void Step(float seconds = FrameSeconds);
    /// Frames of the usual length, as fast as they go.
    static void StepFor(float seconds);

    /// Calls back whenever the phase comes, even later in this frame. For the engine's own systems; see Timer.
    static Subscription OnPhase(FramePhase phase, const Owner& owner, std::function<void()> callback);
    /// Runs the work at the start of the next frame. The only call here that other threads may make.
    static void Post(std::function<void()> work);

    /// These reach every active component, on a change.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool IsPaused();

    /// Asks whoever steps the loop to stop. Active components are told when the run ends.
    static void Quit();
    static bool IsQuitRequested();
    static bool IsEnding();
    /// An owner for what lasts the whole run.
    static Owner Token();
};

}  // namespace Engine
