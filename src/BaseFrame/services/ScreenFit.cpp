/*
 * Fits interface elements to the screen by changing their anchors, size delta and position. One
 * component pulls its element in to the safe area, another pushes a stretched child back out over
 * the insets, and a third sets the canvas scaler's reference size from a parsed setting.
 */
#include "BaseFrame/services/ScreenFit.h"

#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"

namespace BaseFrame {
namespace {

constexpr Rect LandscapeTestArea{100, 20, 2436, 1125};
constexpr float PortraitTestBottom = 102;
constexpr float PortraitTestHeight = 2202;

bool IsAt(Vector2 a, Vector2 b) { return glm::distance(a, b) < 1e-5f; }

}  // namespace

DESCRIBE(CanvasSafeArea, UiComponent) {}
DESCRIBE(CanvasSafeAreaIgnore, UiComponent) {}
DESCRIBE(PlatformUiScaler, Component) { BIND(_androidScaler, _iPhoneScaler, _gameRoomScaler); }

// Anchors are fractions of the screen: on a 1000 by 2000 screen, an area from (0, 100) to (1000,
// 1900) gives anchors (0, 0.05) and (1, 0.95).
void CanvasSafeArea::ApplySafeArea(Rect area) {
    GetRectTransform()->SetAnchors(area.Min() / Screen::Size(), area.Max() / Screen::Size());
}
void CanvasSafeArea::TryiPhoneXSafeArea() {
    ApplySafeArea({0, PortraitTestBottom, Screen::Width(), PortraitTestHeight});
}
void CanvasSafeArea::TryiPhoneXLandscapeSafeArea() { ApplySafeAreaiPhoneXLandScape(LandscapeTestArea); }

void CanvasSafeArea::ApplySafeAreaiPhoneXLandScape(Rect area) {
    RectTransform& panel = *GetRectTransform();
    panel.SetAnchors({0, 0}, {1, 1});
    // Adds to the current size and position, so repeated calls accumulate.
    panel.SetSizeDelta(panel.SizeDelta() - area.Min());
    panel.SetAnchoredPosition(panel.AnchoredPosition() + Vector2(0, area.y / 2));
}

bool CanvasSafeAreaIgnore::IsStretchObject() {
    const RectTransform& rect = *GetRectTransform();
    const bool full = IsAt(rect.AnchorMax(), {1, 1});
    const bool bottomEdge = IsAt(rect.AnchorMax(), {1, 0}) && IsAt(rect.Pivot(), {0.5f, 0});
    if (!IsAt(rect.AnchorMin(), {0, 0}) || !(full || bottomEdge)) return false;
    // Written only on success; SetSafeAreaIgnore reads it straight after the check.
    _stretchType = full ? StretchType::Full : StretchType::Horizontal;
    return true;
}

void CanvasSafeAreaIgnore::SetSafeAreaIgnore() {
    if (!IsStretchObject()) return;
    const Rect safe = Screen::SafeArea();
    RectTransform& rect = *GetRectTransform();
    if (_stretchType == StretchType::Full)
        Grow({2 * safe.x, safe.y});
    else
        rect.SetSizeDelta({2 * safe.x, rect.SizeDelta().y});
}

void CanvasSafeAreaIgnore::TrySafeAreaIgnoreTest() { Grow(LandscapeTestArea.Min()); }

// Sets the values outright, so repeating it changes nothing. With a centred pivot, growing by
// (200, 20) and moving down 10 extends the bottom edge by 20 and leaves the top in place.
void CanvasSafeAreaIgnore::Grow(Vector2 by) {
    GetRectTransform()->SetSizeDelta(by);
    GetRectTransform()->SetAnchoredPosition({0, -by.y / 2});
}

void ParseValue(std::string_view text, PlatformScaler& value) {
    const auto words = SplitViews(text, " ", SplitOptions::RemoveEmpty);
    if (words.size() != 2 && words.size() != 3)
        throw std::invalid_argument("expected a width, a height and maybe a match mode");
    // Replaces the whole value, so two words leave the match mode at its default, Expand.
    value = {ParseInt(words[0]), ParseInt(words[1])};
    if (words.size() == 3) value.MatchMode = ParseEnum<ScreenMatchMode>(words[2], true);
}

void PlatformUiScaler::Apply(const PlatformScaler& settings) {
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return;
    scaler->SetReferenceResolution(Vector2(settings.Width, settings.Height));
    scaler->SetMatchMode(settings.MatchMode);
}

}  // namespace BaseFrame
