#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Rect.h"

namespace Engine {

/// How the reference size is fitted to a window of another shape. Expand keeps all of it visible.
NAMED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

/// The screen in the units that the game works in: 1280x720 on any 16:9 window, wider or taller on others, with the
/// origin at the bottom left. Touches, canvas world positions and cameras' screen points all use these units.
class Screen {
public:
    static Vector2 Size();
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    static Rect Bounds() { return {0, 0, Width(), Height()}; }
    /// The size that the game is laid out for, which the screen matches on one axis and exceeds on the other.
    static Vector2 Reference();
    /// The part that no notch or rounded corner hides.
    static Rect SafeArea();

    /// Pixels to a unit.
    static float Scale();
    static glm::ivec2 PixelSize();
    /// Pixels to an inch of the display, 0 when the platform does not tell.
    static float Dpi();

    /// The host calls this when the window changes; a test calls it to choose a shape.
    static void SetPixelSize(int width, int height);
    static void SetSafeInsets(Edges insets);
    static void SetDpi(float dpi);
    /// `match` weighs width (0) against height (1) for MatchWidthOrHeight.
    static void SetReference(Vector2 size, ScreenMatchMode mode = ScreenMatchMode::Expand, float match = 0);
};

}  // namespace Engine
