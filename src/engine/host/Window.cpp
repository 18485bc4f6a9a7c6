/*
 * Owns the process's SDL window and OpenGL ES context and passes what SDL reports on to Input and
 * Screen. Everything hangs on one Device: a context alone means that GL can be called, while
 * Visible tells a window opened by Open from the hidden one that EnsureContext makes. PumpEvents
 * is to be called once a frame; it updates the screen size, then sends each event through Handle
 * to the function for its kind. Positions leave here in screen units with the origin at the bottom
 * left.
 */
#include "engine/host/Window.h"

#include "engine/core/Memory.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <map>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>

/// The software renderer now and then loses a texture of its own by the time that the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
#endif

namespace Engine {
namespace {

// The touch number that the left mouse button presses, moves and releases.
constexpr int MouseFinger = 0;
constexpr int MinimumWidth = 640;
constexpr int MinimumHeight = 360;
/// A display that reports a density outside these is taken to have reported none: some give sizes of 0 or 1 mm.
constexpr float LeastDpi = 48, MostDpi = 800;

struct Device {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;
    bool Visible = false;
    std::string Clipboard;
    // SDL's finger ids can be any large number, so each finger on the screen is given a small one
    // for as long as it stays down.
    std::map<SDL_FingerID, int> Fingers;
    /// The key that each held key of the keyboard counted as, whatever happens to the modifiers meanwhile.
    std::map<SDL_Keycode, Key> HeldKeys;
    // Kept between calls of PumpEvents, because SDL reports only changes of focus and of the
    // minimised state.
    Window::Events State;
};

Device& TheDevice() {
    static Device device;
    return device;
}

[[noreturn]] void FailWithoutGraphics() {
    throw DisplayError(std::string("Cannot start OpenGL ES 3.0 (") + SDL_GetError() +
                       "). Install a graphics driver, or Mesa's software renderer: sudo apt install libgl1-mesa-dri "
                       "libegl-mesa0 libgles2");
}

[[noreturn]] void FailWithoutDisplay() {
    throw DisplayError(
        "There is no display to open a window on. Start the game from a desktop session, or set DISPLAY or "
        "WAYLAND_DISPLAY (over SSH: ssh -X; on a machine without a screen: xvfb-run).");
}

bool StartVideo() {
#if __has_feature(address_sanitizer)
    // The desktop's message bus library loses a buffer while it connects, which is no leak of ours.
    const __lsan::ScopedDisabler notOurs;
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void CreateContext(const std::string& title, int width, int height, Uint32 flags) {
    Memory::MapLargeBlocksApart();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Device& device = TheDevice();
    device.Handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     flags | SDL_WINDOW_OPENGL);
    device.Context = device.Handle ? SDL_GL_CreateContext(device.Handle) : nullptr;
    if (!device.Context) FailWithoutGraphics();
}

Vector2 WindowSize() {
    glm::ivec2 size;
    SDL_GetWindowSize(TheDevice().Handle, &size.x, &size.y);
    // Window coordinates, which on a high-density display are fewer than the pixels that Target
    // reports. At least 1, since positions are divided by it.
    return glm::max(Vector2(size), Vector2(1));
}

Vector2 FromFraction(Vector2 fraction) { return Vector2(fraction.x, 1 - fraction.y) * Screen::Size(); }

// The half moves the position to the middle of the pixel. In a 1280x720 window with a screen of
// the same size, (0, 0) becomes (0.5, 719.5).
Vector2 FromWindow(int x, int y) { return FromFraction((Vector2(x, y) + 0.5f) / WindowSize()); }

std::optional<Key> KeyOf(const SDL_Keysym& key) {
    static const std::map<SDL_Keycode, Key> plain = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},       {SDLK_3, Key::Digit3}};
    static const std::map<SDL_Keycode, Key> withControl = {
        {SDLK_c, Key::Copy}, {SDLK_x, Key::Cut}, {SDLK_v, Key::Paste}, {SDLK_a, Key::SelectAll}};
    // Control combinations are looked up first. Without Control the letters give no key here and
    // arrive only as typed text; other keys count the same with Control as without.
    if ((key.mod & KMOD_CTRL) != 0 && withControl.contains(key.sym)) return withControl.at(key.sym);
    return plain.contains(key.sym) ? std::optional(plain.at(key.sym)) : std::nullopt;
}

void HandleKey(const SDL_KeyboardEvent& event) {
    auto& held = TheDevice().HeldKeys;
    if (event.type == SDL_KEYUP) {
        // The release looks up what the press was recorded as. If Control is let go before C, the
        // key still ends as Copy; asking KeyOf again would find nothing and leave Copy pressed.
        if (const auto entry = held.extract(event.keysym.sym)) Input::ReleaseKey(entry.mapped());
    } else if (const auto key = KeyOf(event.keysym)) {
        held[event.keysym.sym] = *key;
        Input::PressKey(*key);
    }
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
    auto& fingers = TheDevice().Fingers;
    const Vector2 position = FromFraction({event.x, event.y});
    if (event.type == SDL_FINGERDOWN) {
        int id = 0;
        while (std::ranges::any_of(fingers, [id](const auto& finger) { return finger.second == id; })) ++id;
        Input::PressTouch(fingers[event.fingerId] = id, position);
    } else if (event.type == SDL_FINGERMOTION && fingers.contains(event.fingerId)) {
        Input::MoveTouch(fingers[event.fingerId], position);
    } else if (const auto entry = fingers.extract(event.fingerId)) {
        Input::ReleaseTouch(entry.mapped(), position);
    }
}

void HandleMouseButton(const SDL_MouseButtonEvent& event) {
    if (event.button == SDL_BUTTON_LEFT)
        (event.type == SDL_MOUSEBUTTONDOWN ? Input::PressTouch : Input::ReleaseTouch)(MouseFinger,
                                                                                      FromWindow(event.x, event.y));
}

void HandleWindow(const SDL_WindowEvent& event, Window::Events& state) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: state.Minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: state.Minimised = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: state.Focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            state.Focused = false;
            // The releases of keys and touches may go to another window from now on, so nothing
            // may stay pressed.
            Input::CancelAll();
            break;
        default: break;
    }
}

void Handle(const SDL_Event& event, Window::Events& state) {
    switch (event.type) {
        case SDL_QUIT: state.CloseRequested = true; break;
        case SDL_WINDOWEVENT: HandleWindow(event.window, state); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
        case SDL_TEXTEDITING: Input::Compose(event.edit.text); break;
        case SDL_TEXTEDITING_EXT:
            Input::Compose(event.editExt.text);
            // For this kind of event SDL allocates the text and leaves it to the receiver to free.
            SDL_free(event.editExt.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button); break;
        case SDL_MOUSEMOTION: Input::MoveTouch(MouseFinger, FromWindow(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL:
            Input::TurnWheel(FromWindow(event.wheel.mouseX, event.wheel.mouseY),
                             {event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); break;
        default: break;
    }
}

}  // namespace

void Window::Open(const std::string& title, int width, int height, bool fullscreen) {
    // A context made by EnsureContext counts as well, so drawing before Open makes Open throw.
    if (TheDevice().Context) throw std::logic_error("The window must be opened once, before anything is drawn");
    // Without this SDL would also report each touch as a mouse event, and one finger would press
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Lets the click that brings the window to the front reach the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Long compositions then arrive whole as SDL_TEXTEDITING_EXT instead of being cut to the fixed
    // buffer of SDL_TEXTEDITING.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!StartVideo()) FailWithoutDisplay();
    // With no display SDL falls back on a driver that shows nothing, which is right only when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) FailWithoutDisplay();
    CreateContext(title, width, height,
                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    TheDevice().Visible = true;
    SDL_SetWindowMinimumSize(TheDevice().Handle, MinimumWidth, MinimumHeight);
    // If SDL cannot tell the density, or gives an implausible one, Screen is not told and keeps
    // its 0 for unknown.
    if (float dpi = 0; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(TheDevice().Handle), &dpi, nullptr, nullptr) == 0 &&
                       dpi >= LeastDpi && dpi <= MostDpi)
        Screen::SetDpi(dpi);
    // Makes Present wait for the display's refresh where the driver allows it.
    SDL_GL_SetSwapInterval(1);
    // SDL may turn text input on by itself when video starts. It stays off until BeginTextInput,
    // so that keys do not type or open an input method during play.
    SDL_StopTextInput();
}

void Window::EnsureContext() {
    if (TheDevice().Context) return;
    // The override priority beats an SDL_VIDEODRIVER set in the environment, so this needs no
    // display even then.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Leaves SIGINT and SIGTERM to the process; SDL would otherwise turn them into quit events,
    // which nobody may be pumping.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!StartVideo()) FailWithoutGraphics();
    // Visible stays false, so IsOpen is false, the clipboard stays private and text input does
    // nothing.
    CreateContext("", 1, 1, SDL_WINDOW_HIDDEN);
}

bool Window::IsOpen() { return TheDevice().Visible; }

RenderTarget Window::Target() {
    RenderTarget target;
    SDL_GL_GetDrawableSize(TheDevice().Handle, &target.Width, &target.Height);
    return target;
}

void Window::Present() { SDL_GL_SwapWindow(TheDevice().Handle); }

Window::Events Window::PumpEvents() {
    Events& state = TheDevice().State;
    state.CloseRequested = false;
    // Gathers pending events, a resize among them, before the size is read. The positions handled
    // below are then converted with the size that the window has now.
    SDL_PumpEvents();
    const RenderTarget target = Target();
    Screen::SetPixelSize(target.Width, target.Height);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) Handle(event, state);
    return state;
}

std::string Window::Clipboard() {
    if (!IsOpen()) return TheDevice().Clipboard;
    // The text belongs to the caller and has to be freed by SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) {
    TheDevice().Clipboard = text;
    if (IsOpen()) SDL_SetClipboardText(text.c_str());
}

void Window::BeginTextInput(const Rect& field) {
    if (!IsOpen()) return;
    // From screen units to window coordinates, with y turned to run downwards. In a 640x360 window
    // on a 1280x720 screen the scale is 0.5, and a field whose top is at 640 starts at y = 40.
    const float scale = WindowSize().x / Screen::Width();
    const SDL_Rect area{RoundToInt(field.x * scale), RoundToInt((Screen::Height() - field.Top()) * scale),
                        RoundToInt(field.width * scale), RoundToInt(field.height * scale)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&area);
}

void Window::EndTextInput() {
    if (IsOpen()) SDL_StopTextInput();
}

}  // namespace Engine
