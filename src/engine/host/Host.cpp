/*
 * Opens the window, runs the application's frames and turns a failed start into an exit code. Each
 * frame takes in the window's events first, so that the step sees fresh input, then steps the
 * Runtime, draws and presents. The Runtime lives in Run, from before `start` until the loop has
 * ended.
 */
#include "engine/host/Host.h"

#include "engine/host/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// Holds the frame rate where the display does not; a little under a 60 Hz frame, so as not to miss its beat.
constexpr std::chrono::microseconds ShortestFrame{16000};
constexpr std::chrono::milliseconds PausedPoll{50};

void RunFrames() {
    Clock::time_point lastFrame = Clock::now();
    while (!Runtime::IsQuitRequested()) {
        const Window::Events window = Window::PumpEvents();
        if (window.CloseRequested) return;
        Runtime::SetFocused(window.Focused);
        Runtime::SetPaused(window.Minimised);
        if (window.Minimised) {
            std::this_thread::sleep_for(PausedPoll);
            // Restarting the clock keeps the time spent minimised out of the next step's length.
            lastFrame = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        Runtime::Step(Seconds(now - std::exchange(lastFrame, now)).count());
        Renderer::DrawFrame(Window::Target());
        Window::Present();
        // Returns at once if presenting already took longer than ShortestFrame.
        std::this_thread::sleep_until(now + ShortestFrame);
    }
}

}  // namespace

int Host::Run(const HostOptions& options, const std::function<void()>& start) {
    try {
        Window::Open(options.Title, options.Width, options.Height, options.Fullscreen);
        Font::Get(FontFace::Korean, false);
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "{} cannot start. {}\n", options.Title, error.what());
        return 1;
    }
    const Runtime runtime;
    // Gives Screen the window's real size before `start` runs.
    if (Window::PumpEvents().CloseRequested) return 0;
    start();
    RunFrames();
    return 0;
}

}  // namespace Engine
