#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

// Each tween's target is the component that is given.
Tween TweenFade(CanvasGroup* group, float to, float seconds);
Tween TweenFade(Graphic* graphic, float to, float seconds);
Tween TweenAnchoredPosition(RectTransform* rect, Vector2 to, float seconds);
Tween TweenAnchoredPosition(RectTransform* rect, Axis axis, float to, float seconds);
/// Types the text out at an even pace; tags are never cut.
Tween TweenText(Text* text, std::string to, float seconds);

}  // namespace Engine
