#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>

namespace Engine {

/// There is no display or no OpenGL ES 3; the message tells the player what to do.
class DisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The process's one window and graphics context. Both last until the process ends, across restarts of the game.
class Window {
public:
    /// Opens the visible window. Call it before anything is drawn. Throws DisplayError.
    static void Open(const std::string& title, int width, int height, bool fullscreen = false);
    /// Makes sure that GL can be called: without an open window, a context that needs no display is made. Throws
    /// DisplayError.
    static void EnsureContext();
    static bool IsOpen();

    /// The open window's back buffer.
    static RenderTarget Target();
    static void Present();
    struct Events {
        bool CloseRequested = false;
        bool Minimised = false;
        bool Focused = true;
    };
    /// Hands the window's events to Input and Screen, and tells how the window stands.
    static Events PumpEvents();

    /// Without a window the clipboard is private to the process.
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    /// Turns typing and the input method on; its candidate list goes beside the field (screen units).
    static void BeginTextInput(const Rect& field);
    static void EndTextInput();
};

}  // namespace Engine
