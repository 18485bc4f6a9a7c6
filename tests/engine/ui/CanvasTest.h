/*
 * Gives widget tests a way to find elements by name, compare their boxes and touch them. The
 * fixture builds on the canvas of ScreenTest: Get looks up a component, BoxOf and MiddleOf turn it
 * into screen positions, and Click, Slide and Lift feed touches to Input and step the runtime so
 * that widgets react.
 */
#pragma once

#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

#include <gmock/gmock.h>

namespace Engine {

inline void PrintTo(const Rect& box, std::ostream* out) {
    *out << fmt::format("({}, {}) {} x {}", box.x, box.y, box.width, box.height);
}

MATCHER_P4(IsBox, x, y, width, height, "") {
    const Vector4 wanted(x, y, width, height);
    // The distance is taken over all four numbers together, so one may be off by half a unit but
    // not two, which would give 0.71.
    return glm::distance(Vector4(arg.x, arg.y, arg.width, arg.height), wanted) < 0.51f;
}

/// Tests of the bare widgets, which templates write as `core:` where the theme has a part of the same name.
class CanvasTest : public Testing::ScreenTest {
protected:
    template <class T = RectTransform>
    T* Get(std::string_view name) const {
        const Transform* found = canvas->GetTransform()->FindDescendant(name);
        T* component = found ? found->GetComponent<T>() : nullptr;
        // Throws rather than returning null, so callers can chain on the result.
        if (!component) throw std::out_of_range(fmt::format("no fitting element is named {}", name));
        return component;
    }
    Rect BoxOf(std::string_view name) const { return Get(name)->ScreenRect(); }
    Vector2 MiddleOf(std::string_view name) const { return BoxOf(name).Center(); }

    static void Click(Vector2 point) {
        Input::PressTouch(0, point);
        Input::ReleaseTouch(0, point);
        Runtime::Step();
        Runtime::Step();
    }
    /// Leaves the finger down.
    static void Slide(Vector2 from, Vector2 by, int frames, int finger = 0) {
        // The press gets a frame of its own. The moves are even, and the last one lands exactly on
        // from + by.
        Input::PressTouch(finger, from);
        Runtime::Step();
        for (int frame = 1; frame <= frames; ++frame) {
            Input::MoveTouch(finger, from + by * static_cast<float>(frame) / static_cast<float>(frames));
            Runtime::Step();
        }
    }
    static void Lift(int finger = 0) {
        // Releases where the finger last was, so lifting adds no movement. The finger must still
        // be down.
        Input::ReleaseTouch(finger, std::ranges::find(Input::Touches(), finger, &Touch::FingerId)->Position);
        Runtime::Step();
    }
};

}  // namespace Engine
