#pragma once

#include <functional>
#include <string>

namespace Engine {

struct HostOptions {
    std::string Title;
    int Width = 1280;
    int Height = 720;
    bool Fullscreen = false;
};

/// Runs an application in a desktop window. Without a window, a Runtime and Runtime::Step() are all that is needed.
class Host {
public:
    /// Opens the window, makes the Runtime, calls `start`, then steps and draws until the window is closed or
    /// Runtime::Quit() is called. A minimised window pauses the application. Returns the process's exit code: with no
    /// display or no graphics it says on standard error what to do and returns 1.
    static int Run(const HostOptions& options, const std::function<void()>& start);
};

}  // namespace Engine
