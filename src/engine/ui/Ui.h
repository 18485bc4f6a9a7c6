#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

class Graphic;
class Text;

/// Questions about all canvases at once. Runtime::Step() runs their input and layout; none of this needs drawing.
class Ui {
public:
    /// Works out now the sizes and places that would be worked out at the end of the frame.
    static void UpdateLayout();

    /// The elements that take touches at a point of the screen, top-most first.
    static std::vector<GameObject*> Raycast(Vector2 screenPoint);
    /// The same, into a list of the caller's, which is emptied first.
    static void Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits);
    /// The first of them, or null.
    static GameObject* TopAt(Vector2 screenPoint);
    /// The element whose handlers a tap at the point would reach, or null.
    static GameObject* TapTargetAt(Vector2 screenPoint);

    /// The part of an element that masks and the screen's edges leave. Empty when it is inactive, faded out or on no
    /// canvas.
    static Rect VisibleRect(const RectTransform& element);
    /// In drawing order; whether something covers them is not considered.
    static std::vector<Graphic*> VisibleGraphics();
    /// The visible texts that do not fit their boxes.
    static std::vector<Text*> OverflowingTexts();
};

}  // namespace Engine
