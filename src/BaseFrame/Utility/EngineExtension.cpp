/*
 * Gathers small operations on scene objects, widgets and touches that other code calls as free
 * functions. Setters for one axis read the whole vector, change one number and write it back.
 * Showing and fading a group share its tweens, so each first stops whatever runs there. Hit tests
 * borrow a list from the pool and return it when they end, and the text animations are handed to a
 * component that is added to the text on first use.
 */
#include "BaseFrame/Utility/EngineExtension.h"

#include "BaseFrame/UI/TextAnimations.h"
#include "BaseFrame/Utility/ListPool.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTweens.h"

namespace BaseFrame {
namespace {

// Takes the vector by value and returns the changed copy, so the other axes keep their numbers.
// Axis 0 is x, 1 is y and 2 is z.
template <class Vector>
Vector With(Vector vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

/// The first nine presets of both kinds run through a grid in reading order.
Vector2 GridPoint(int index) { return Vector2(index % 3, 2 - index / 3) / 2.0f; }

}  // namespace

void SetActiveSafe(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActiveSafe(const Component* component, bool active) {
    if (component) component->SetActive(active);
}

void SetShown(CanvasGroup* group, bool shown) {
    // A fade still running would otherwise go on changing the alpha set below.
    KillTweens(group);
    group->SetAlpha(shown ? 1 : 0);
    group->SetBlocksRaycasts(shown);
}

void FadeShown(CanvasGroup* group, bool shown, float seconds) {
    KillTweens(group);
    // Until the fade ends, the group takes or ignores touches as it did before. It runs on
    // unscaled time, so a paused game does not hold it up.
    TweenFade(group, shown ? 1 : 0, seconds).SetUnscaled().OnComplete([=] { group->SetBlocksRaycasts(shown); });
}

void SetParentLocalReset(Transform& transform, Transform* parent) {
    // The parent comes first, because the local values below are relative to it.
    transform.SetParent(parent);
    transform.SetLocalPosition(Vector3(0));
    transform.SetLocalRotation(NoRotation);
    transform.SetLocalScale(Vector3(1));
}

void ResetUnlessInterface(Transform& transform) {
    // Setting the same parent again changes nothing; the call is made for the reset that follows
    // it.
    if (!RectTransform::Of(&transform)) SetParentLocalReset(transform, transform.Parent());
}

void SetLocalPositionX(Transform* transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 0, value));
}
void SetLocalPositionY(Transform* transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 1, value));
}
void SetLocalPositionZ(Transform* transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 2, value));
}
void SetAnchoredPositionX(RectTransform* rect, float value) {
    rect->SetAnchoredPosition(With(rect->AnchoredPosition(), 0, value));
}
void SetAnchoredPositionY(RectTransform* rect, float value) {
    rect->SetAnchoredPosition(With(rect->AnchoredPosition(), 1, value));
}
void SetSizeDeltaX(RectTransform* rect, float value) { rect->SetSizeDelta(With(rect->SizeDelta(), 0, value)); }
void SetSizeDeltaY(RectTransform* rect, float value) { rect->SetSizeDelta(With(rect->SizeDelta(), 1, value)); }

void ChangeLayersRecursively(GameObject* object, int layer) {
    for (GameObject* each : object->Subtree()) each->SetLayer(layer);
}

void SetAnchor(RectTransform* rect, AnchorPresets allign, float offsetX, float offsetY) {
    using enum AnchorPresets;
    // Set before the preset is looked at, so the offsets also apply to a preset that leaves the
    // anchors alone.
    rect->SetAnchoredPosition({offsetX, offsetY});
    // The test relies on the nine point presets standing first and in grid order. Both anchors get
    // the same point: MiddleCenter, number 4, gives (0.5, 0.5), and BottomRight, number 8, gives
    // (1, 0).
    if (allign >= TopLeft && allign <= BottomRight)
        return rect->SetAnchors(GridPoint(ToInt(allign)), GridPoint(ToInt(allign)));
    // In a stretch the two corners differ along the stretched axis: VertStretchLeft runs from (0,
    // 0) to (0, 1), the full height at the left edge.
    switch (allign) {
        case VertStretchLeft: return rect->SetAnchors({0, 0}, {0, 1});
        case VertStretchRight: return rect->SetAnchors({1, 0}, {1, 1});
        case VertStretchCenter: return rect->SetAnchors({0.5f, 0}, {0.5f, 1});
        case HorStretchTop: return rect->SetAnchors({0, 1}, {1, 1});
        case HorStretchMiddle: return rect->SetAnchors({0, 0.5f}, {1, 0.5f});
        case HorStretchBottom: return rect->SetAnchors({0, 0}, {1, 0});
        case StretchAll: return rect->SetAnchors({0, 0}, {1, 1});
        default: return;
    }
}

void SetPivot(RectTransform* rect, PivotPresets preset) {
    // A value without a name would give a point outside the grid, so it is ignored.
    if (IsNamed(preset)) rect->SetPivot(GridPoint(ToInt(preset)));
}

// A hit test may run every frame, so its list of hits is a pooled one.

bool IsUIHit(Vector2 screenPosition, const GameObject* target) {
    auto hits = ListPool<GameObject*>::GetSmart();
    Ui::Raycast(screenPosition, hits);
    // The count is tested first, since front() must not be called on an empty list. A null target
    // is never hit.
    return hits.Count() > 0 && target && hits.GetList().front()->GetTransform()->IsChildOf(target->GetTransform());
}

bool IsUIHitForThrough(Vector2 screenPosition, const GameObject* target) {
    auto hits = ListPool<GameObject*>::GetSmart();
    Ui::Raycast(screenPosition, hits);
    // Looks for the target itself at any depth among the hits. A hit on one of its children does
    // not count here, unlike in IsUIHit.
    return std::ranges::count(hits.GetList(), target) > 0;
}

void ChangeColorToHex(Graphic* graphic, std::string_view code) { graphic->SetColor(HexadecimalToColor(code)); }

void PlayNumberAnimation(Text* text, int startValue, int endValue, std::string stringFormat, float duration) {
    // A text keeps one such component, so a second call finishes the count begun by the first
    // instead of running beside it.
    text->GetOrAddComponent<TextNumberAnimation>()->PlayNumberAnimation(text, startValue, endValue,
                                                                        std::move(stringFormat), duration);
}

void PlayDotAnimation(Text* text, int amount, float duration) {
    text->GetOrAddComponent<TextDotAnimation>()->PlayNumberAnimation(text, amount, duration);
}

namespace InputHelper {

bool GetPress() { return Input::TouchCount() > 0; }
// The press is tested first, so touch 0 is asked for only when there is one.
bool GetDown() { return GetPress() && Input::GetTouch(0).Phase == TouchPhase::Began; }
bool GetUp() { return GetPress() && Input::GetTouch(0).Phase == TouchPhase::Ended; }
Vector2 GetPosition() { return GetPress() ? Input::GetTouch(0).Position : Vector2(0); }

}  // namespace InputHelper
}  // namespace BaseFrame
