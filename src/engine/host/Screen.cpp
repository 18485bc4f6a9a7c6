/*
 * Converts between the window's pixels and the units that the game is laid out in. The sizes, the
 * fitting mode and the insets are kept in one ScreenState per run, and Size, Bounds and SafeArea
 * are worked out from it on each call, so a change shows at once. Insets are in screen units, not
 * pixels.
 */
#include "engine/host/Screen.h"

#include "engine/core/PerRun.h"

namespace Engine {
namespace {

struct ScreenState {
    glm::ivec2 Pixels{1280, 720};
    Vector2 Reference{1280, 720};
    ScreenMatchMode Mode = ScreenMatchMode::Expand;
    float Match = 0;
    Edges Insets;
    float Dpi = 0;
};

}  // namespace

Vector2 Screen::Size() { return Vector2(PixelSize()) / Scale(); }

Vector2 Screen::Reference() { return PerRun<ScreenState>().Reference; }

Rect Screen::SafeArea() { return Bounds().Inset(PerRun<ScreenState>().Insets); }

float Screen::Scale() {
    const ScreenState& state = PerRun<ScreenState>();
    const Vector2 ratio = Vector2(state.Pixels) / state.Reference;
    if (state.Mode == ScreenMatchMode::MatchWidthOrHeight)
        return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), state.Match));
    // At 1024x768 the ratios to 1280x720 are 0.8 and 1.07. Expand takes 0.8 and shows 1280x960
    // units; Shrink takes 1.07 and shows 960x720.
    return state.Mode == ScreenMatchMode::Expand ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
}

glm::ivec2 Screen::PixelSize() { return PerRun<ScreenState>().Pixels; }

void Screen::SetPixelSize(int width, int height) {
    // At least one pixel, so that Scale is not 0 and Size can divide by it.
    PerRun<ScreenState>().Pixels = {std::max(width, 1), std::max(height, 1)};
}

void Screen::SetSafeInsets(Edges insets) { PerRun<ScreenState>().Insets = insets; }

float Screen::Dpi() { return PerRun<ScreenState>().Dpi; }

void Screen::SetDpi(float dpi) { PerRun<ScreenState>().Dpi = std::max(dpi, 0.0f); }

void Screen::SetReference(Vector2 size, ScreenMatchMode mode, float match) {
    ScreenState& state = PerRun<ScreenState>();
    state.Reference = glm::max(size, Vector2(1));
    state.Mode = mode;
    state.Match = match;
}

}  // namespace Engine
