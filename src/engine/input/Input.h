#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {

NAMED_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

/// Escape is the phone's back key. Copy, Cut, Paste and SelectAll stand for their usual key combinations.
NAMED_ENUM(Key, Escape, Space, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Copy, Cut, Paste, SelectAll,
           Digit3);

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    /// In screen units.
    Vector2 Position{};
    /// The movement during this frame.
    Vector2 Delta{};

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// One step of typing: some text, or an editing key (which repeats while held).
struct Keystroke {
    std::string Text;
    std::optional<Key> EditKey;
};

/// Touches and keys as they stand for this frame. The mouse is finger 0 while its button is held.
class Input {
public:
    /// In the order in which they began. A touch always begins and ends in different frames.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    /// Throws std::out_of_range.
    static Touch GetTouch(int index) { return Touches().at(static_cast<std::size_t>(index)); }
    /// While it is off, a finger that comes down beside another is ignored.
    static void SetMultiTouch(bool enabled);
    /// Where the mouse or the latest touch is or last was.
    static Vector2 PointerPosition();
    /// Notches of the mouse wheel in this frame; up and right are positive.
    static Vector2 Wheel();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool BackPressed() { return GetKeyDown(Key::Escape); }
    /// Hides this frame's press from whoever asks later.
    static void ConsumeKey(Key key);

    static const std::vector<Keystroke>& Keystrokes();
    /// What the input method is composing and has not yet committed.
    static const std::string& Composition();

    // The window and tests feed events through these. They take effect in order, from the next frame on.
    static void PressTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void ReleaseTouch(int fingerId, Vector2 position);
    /// Cancels all touches and lets go of all keys, as when the window loses the focus.
    static void CancelAll();
    static void TurnWheel(Vector2 position, Vector2 notches);
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void TypeText(std::string text);
    static void Compose(std::string text);
    /// Whether fed events still wait for a frame.
    static bool HasPendingEvents();
};

}  // namespace Engine
