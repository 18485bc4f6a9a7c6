#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/host/Screen.h"
#include "engine/ui/RectTransform.h"

// Components that fit the interface to the screen. Each acts once, when it starts.
namespace BaseFrame {

/// Shrinks its element to the part of the screen that no notch or rounded corner hides.
class CanvasSafeArea : public UiComponent {
    COMPONENT(CanvasSafeArea);

public:
    static Rect GetSafeArea() { return Screen::SafeArea(); }
    void TrySafeArea() { ApplySafeArea(GetSafeArea()); }
    void ApplySafeArea(Rect area);

    // For trying a layout with a notched phone's insets.
    void TryiPhoneXSafeArea();
    void TryiPhoneXLandscapeSafeArea();
    void ApplySafeAreaiPhoneXLandScape(Rect area);

protected:
    void OnStart() override { TrySafeArea(); }
};

/// Grows a stretched element inside a safe area back over the insets, which it takes to be equal left and right.
class CanvasSafeAreaIgnore : public UiComponent {
    COMPONENT(CanvasSafeAreaIgnore);

public:
    enum class StretchType { Full, Horizontal };

    /// Whether it fills its parent or its parent's bottom edge; notes which.
    bool IsStretchObject();
    void SetSafeAreaIgnore();
    void TrySafeAreaIgnoreTest();

protected:
    void OnStart() override { SetSafeAreaIgnore(); }

private:
    void Grow(Vector2 by);

    StretchType _stretchType = StretchType::Full;
};

/// In a template: "1280 720" or "1280 720 Shrink".
struct PlatformScaler {
    int Width = 1280;
    int Height = 720;
    ScreenMatchMode MatchMode = ScreenMatchMode::Expand;
};
void ParseValue(std::string_view text, PlatformScaler& value);

/// Gives the canvas scaler on its object the platform's reference size.
class PlatformUiScaler : public Component {
    COMPONENT(PlatformUiScaler);

public:
    void SetAndroidScaler() { Apply(_androidScaler); }
    void SetIPhoneScaler() { Apply(_iPhoneScaler); }
    void SetGameroomScaler() { Apply(_gameRoomScaler); }

protected:
    void OnCreate() override { SetAndroidScaler(); }

private:
    void Apply(const PlatformScaler& settings);

    PlatformScaler _androidScaler, _iPhoneScaler, _gameRoomScaler;
};

}  // namespace BaseFrame
