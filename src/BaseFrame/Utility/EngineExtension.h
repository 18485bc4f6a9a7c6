#pragma once

#include <string>
#include <vector>

#include "BaseFrame/Utility/TextExtension.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
}  // namespace Engine

// Conveniences on scene objects and widgets.
namespace BaseFrame {

/// Nothing happens to a missing object.
void SetActiveSafe(GameObject* object, bool active);
void SetActiveSafe(const Component* component, bool active);
template <class T>
void SetActiveSafe(const std::vector<Ref<T>>& objects, bool active) {
    for (const auto& object : objects) SetActiveSafe(object.Get(), active);
}

/// Opaque and taking touches, or neither.
void SetShown(CanvasGroup* group, bool shown);
/// Fades towards that; touches follow when the fade ends. A later call of either takes over.
void FadeShown(CanvasGroup* group, bool shown, float seconds);

void SetParentLocalReset(Transform& transform, Transform* parent);
/// Puts a 3D object at its parent's origin. A UI element keeps its place.
void ResetUnlessInterface(Transform& transform);
void SetLocalPositionX(Transform* transform, float value);
void SetLocalPositionY(Transform* transform, float value);
void SetLocalPositionZ(Transform* transform, float value);
void SetAnchoredPositionX(RectTransform* rect, float value);
void SetAnchoredPositionY(RectTransform* rect, float value);
void SetSizeDeltaX(RectTransform* rect, float value);
void SetSizeDeltaY(RectTransform* rect, float value);
void ChangeLayersRecursively(GameObject* object, int layer);

NAMED_ENUM(AnchorPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottonCenter,
           BottomRight, BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter, HorStretchTop,
           HorStretchMiddle, HorStretchBottom, StretchAll);
NAMED_ENUM(PivotPresets, TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter,
           BottomRight);

/// BottomStretch leaves the anchors as they are.
void SetAnchor(RectTransform* rect, AnchorPresets allign, float offsetX = 0, float offsetY = 0);
void SetPivot(RectTransform* rect, PivotPresets preset);

/// Whether the target, or a part of it, is the top-most thing that takes touches at the point.
bool IsUIHit(Vector2 screenPosition, const GameObject* target);
/// Whether the target is under the point at all.
bool IsUIHitForThrough(Vector2 screenPosition, const GameObject* target);

void ChangeColorToHex(Graphic* graphic, std::string_view code);
/// Counts the text up or down; see TextNumberAnimation.
void PlayNumberAnimation(Text* text, int startValue, int endValue, std::string stringFormat = "{0:N0}",
                         float duration = 0.5f);
void PlayDotAnimation(Text* text, int amount, float duration);

/// The first finger. Input::Touches() has them all.
namespace InputHelper {

bool GetDown();
/// A cancelled touch does not count.
bool GetUp();
bool GetPress();
/// (0, 0) without a touch.
Vector2 GetPosition();

}  // namespace InputHelper
}  // namespace BaseFrame
