/*
 * Turns fed events into touch and key state that changes at the start of a frame. The feeding
 * calls only queue a function; BeginFrame clears what belonged to the last frame and then runs the
 * queue in order. An event that answers false stays at the front and holds back those behind it,
 * so order is kept and a press and its release never fall into the same frame.
 */
#include "engine/input/Input.h"

#include "engine/core/PerRun.h"
#include "engine/scene/Runtime.h"

#include <bitset>
#include <deque>
#include <functional>
#include <utility>

namespace Engine {
namespace {

using KeySet = std::bitset<32>;

struct InputState {
    InputState() {
        Runtime::OnPhase(FramePhase::Input, Runtime::Token(), [this] { BeginFrame(); });
    }
    void BeginFrame();

    /// An event answers false when it must wait for the next frame.
    std::deque<std::function<bool(InputState&)>> Pending;
    std::vector<Touch> Touches;
    Vector2 Pointer{};
    Vector2 Wheel{};
    // Held lasts from press to release; the other two mark changes of the current frame.
    KeySet Held, Pressed, Released;
    std::vector<Keystroke> Keystrokes;
    std::string Composition;
    bool MultiTouch = true;

    Touch* Find(int fingerId) {
        const auto found = std::ranges::find(Touches, fingerId, &Touch::FingerId);
        return found == Touches.end() ? nullptr : &*found;
    }

    // Moves or ends a touch, but waits while it is still Began, so that readers see that phase for
    // a whole frame. Several moves in one frame add up: from x 10 to 14 and then to 20 gives a
    // Delta of 10.
    bool Advance(int fingerId, Vector2 position, TouchPhase phase) {
        Touch* touch = Find(fingerId);
        if (touch && touch->Phase == TouchPhase::Began) return false;
        // Set before the touch is checked, so a mouse moving with no button held still moves the
        // pointer.
        Pointer = position;
        if (!touch || touch->IsOver() || (phase == TouchPhase::Moved && position == touch->Position)) return true;
        touch->Delta += position - touch->Position;
        touch->Position = position;
        touch->Phase = phase;
        return true;
    }
};

// The clearing must come before the queue runs, because the events test these same phases and key
// marks to decide whether they have to wait.
void InputState::BeginFrame() {
    std::erase_if(Touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : Touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.Delta = {};
    }
    Wheel = {};
    Pressed.reset();
    Released.reset();
    Keystrokes.clear();
    while (!Pending.empty() && Pending.front()(*this)) Pending.pop_front();
}

InputState& State() { return PerRun<InputState>(); }

void Queue(std::function<bool(InputState&)> event) { State().Pending.push_back(std::move(event)); }

// The value is used as a bit index, so Key must stay within the 32 bits of KeySet; operator[] does
// not check the range.
std::size_t Bit(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

const std::vector<Touch>& Input::Touches() { return State().Touches; }
Vector2 Input::PointerPosition() { return State().Pointer; }
Vector2 Input::Wheel() { return State().Wheel; }
bool Input::GetKey(Key key) { return State().Held[Bit(key)]; }
bool Input::GetKeyDown(Key key) { return State().Pressed[Bit(key)]; }
bool Input::GetKeyUp(Key key) { return State().Released[Bit(key)]; }
void Input::ConsumeKey(Key key) { State().Pressed.reset(Bit(key)); }
const std::vector<Keystroke>& Input::Keystrokes() { return State().Keystrokes; }
const std::string& Input::Composition() { return State().Composition; }
void Input::SetMultiTouch(bool enabled) { State().MultiTouch = enabled; }
bool Input::HasPendingEvents() { return !State().Pending.empty(); }

void Input::PressTouch(int fingerId, Vector2 position) {
    Queue([=](InputState& state) {
        // A finger that ended in this frame must wait until BeginFrame has removed its old touch.
        // A second press of a finger that is still down is dropped.
        if (const Touch* touch = state.Find(fingerId)) return !touch->IsOver();
        if (!state.MultiTouch && !std::ranges::all_of(state.Touches, &Touch::IsOver)) return true;
        state.Touches.push_back({fingerId, TouchPhase::Began, position});
        state.Pointer = position;
        return true;
    });
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    Queue([=](InputState& state) { return state.Advance(fingerId, position, TouchPhase::Moved); });
}

void Input::ReleaseTouch(int fingerId, Vector2 position) {
    Queue([=](InputState& state) { return state.Advance(fingerId, position, TouchPhase::Ended); });
}

void Input::CancelAll() {
    Queue([](InputState& state) {
        // Presses and touches that began in this frame stay visible for it; the cancelling follows
        // in the next one.
        if (state.Pressed.any() || std::ranges::count(state.Touches, TouchPhase::Began, &Touch::Phase) > 0)
            return false;
        for (Touch& touch : state.Touches) {
            if (!touch.IsOver()) touch.Phase = TouchPhase::Canceled;
        }
        state.Released |= std::exchange(state.Held, {});
        return true;
    });
}

void Input::TurnWheel(Vector2 position, Vector2 notches) {
    Queue([=](InputState& state) {
        state.Pointer = position;
        state.Wheel += notches;
        return true;
    });
}

void Input::PressKey(Key key) {
    Queue([=](InputState& state) {
        // With press, release and press queued together, the key goes down in the first frame, up
        // in the second and down again in the third.
        if (state.Released[Bit(key)]) return false;
        // A repeat of a held key adds a keystroke but no new press.
        if (!state.Held[Bit(key)]) state.Pressed.set(Bit(key));
        state.Held.set(Bit(key));
        state.Keystrokes.push_back({.EditKey = key});
        return true;
    });
}

void Input::ReleaseKey(Key key) {
    Queue([=](InputState& state) {
        if (state.Pressed[Bit(key)]) return false;
        // Releasing a key that is not held, for instance after CancelAll, reports nothing.
        if (state.Held[Bit(key)]) state.Released.set(Bit(key));
        state.Held.reset(Bit(key));
        return true;
    });
}

void Input::TypeText(std::string text) {
    Queue([text = std::move(text)](InputState& state) {
        state.Keystrokes.push_back({.Text = text});
        state.Composition.clear();
        return true;
    });
}

void Input::Compose(std::string text) {
    Queue([text = std::move(text)](InputState& state) {
        // The text replaces the whole composition; it is not appended.
        state.Composition = text;
        return true;
    });
}

}  // namespace Engine
