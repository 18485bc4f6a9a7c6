#include "screens/tutorial/FocusTouchMeController.h"

#include "BaseFrame/Utility/Util.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/host/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"

namespace Lurewick::Tutorial {
namespace {

/// Lays the copy exactly over the element, wherever the two hang.
void Cover(RectTransform* copy, const RectTransform& original) {
    copy->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    copy->SetPivot(Vector2(0.5f));
    copy->SetSize(original.Size());
    copy->SetLocalScale(original.WorldScale());
    copy->SetPosition(Vector3(original.ScreenRect().Center(), 0));
}

/// How much of the target's words the hand would hide.
float WordsUnder(const Transform& hand, const GameObject& target) {
    const Rect palm = RectTransform::Of(hand.GetGameObject())->ScreenRect();
    float covered = 0;
    for (const auto* text : target.GetComponentsInChildren<Engine::Text>()) {
        if (text->PlainText().empty()) continue;
        const Rect words = text->GetRectTransform()->ScreenRect();
        const Vector2 low = glm::max(palm.Min(), words.Min()), high = glm::min(palm.Max(), words.Max());
        if (high.x > low.x && high.y > low.y) covered += (high.x - low.x) * (high.y - low.y);
    }
    return covered;
}

/// How much of it lies beyond the edges of the screen.
float OffScreen(const Transform& hand) {
    const Rect palm = RectTransform::Of(hand.GetGameObject())->ScreenRect();
    const Rect shown = palm.Intersection(Rect::FromCorners(Vector2(0), Screen::Size()));
    return palm.width * palm.height - (shown.IsEmpty() ? 0 : shown.width * shown.height);
}

/// The hand comes from the side on which there is more room, and from above when from below it would hide the
/// target's label. On a wide target it may rather point beside the middle, where it hides less of the words.
void PointAt(Transform* marker, Vector2 middle, float width, const GameObject& target) {
    struct Pose {
        Vector2 place;
        Vector3 scale;
    };
    const Transform* hand = marker->FindDescendant("hand");
    const float reach = hand ? RectTransform::Of(hand->GetGameObject())->ScreenRect().Size().x : 0;
    std::vector<Vector2> places{middle};
    if (hand && width > 3 * reach) {
        for (const float share : {0.25f, 0.4f}) {
            places.insert(places.end(), {middle - Vector2(share * width, 0), middle + Vector2(share * width, 0)});
        }
    }

    // Hiding fewer words comes first, and then showing more of the hand.
    std::optional<Pose> best;
    std::pair<float, float> fewest;
    for (const Vector2& place : places) {
        const float side = place.x > Screen::Size().x / 2 ? -1 : 1;
        for (const float up : {1.f, -1.f}) {
            const Pose pose{place, {side, up, 1}};
            marker->SetPosition(Vector3(pose.place, 0));
            marker->SetLocalScale(pose.scale);
            const std::pair<float, float> cost = hand ? std::pair(WordsUnder(*hand, target), OffScreen(*hand)) : fewest;
            if (!best || cost < fewest) best = pose, fewest = cost;
        }
    }
    marker->SetPosition(Vector3(best->place, 0));
    marker->SetLocalScale(best->scale);
    marker->SetAsLastSibling();
}

}  // namespace

DESCRIBE(FocusTouchMeController, Component) { BIND(canvasGroup, touchMeObject); }

void FocusTouchMeController::OnCreate() {
    Hide();
    TreeVariables::Global().SetObject(TreeVariable, GetGameObject());
}

void FocusTouchMeController::Show(GameObject* target) {
    Hide();
    SetShown(canvasGroup, true);
    Util::PauseTime();
    IsCompleted = false;
    _targetButton = target->GetComponentInChildren<Button>();
    _targetToggle = target->GetComponentInChildren<Toggle>();

    _cloneObject = Clone(target, GetTransform());
    if (RectTransform* copy = RectTransform::Of(_cloneObject)) Cover(copy, *RectTransform::Of(target));
    const auto* area = RectTransform::Of(target);
    PointAt(touchMeObject->GetTransform(),
            area ? area->ScreenRect().Center() : Vector2(_cloneObject->GetTransform()->Position()),
            area ? area->ScreenRect().Size().x : 0, *target);

    // The copy's own controller may have wired it as well; only the real control is to act.
    if (auto* button = _cloneObject->GetComponentInChildren<Button>()) {
        button->OnClick.UnsubscribeAll();
        button->OnClick.Subscribe(this, [this] { Button_Click(); });
    }
    if (auto* toggle = _cloneObject->GetComponentInChildren<Toggle>()) {
        toggle->SetGroup(nullptr);
        toggle->OnValueChanged.UnsubscribeAll();
        toggle->OnValueChanged.Subscribe(this, [this] { Button_Click(); });
    }
}

void FocusTouchMeController::Button_Click() {
    if (std::exchange(IsCompleted, true)) return;
    Hide();
    if (_targetButton) _targetButton->OnClick.Emit();
    if (!_targetToggle) return;
    _targetToggle->IsOn() ? _targetToggle->OnValueChanged.Emit(true) : _targetToggle->SetIsOn(true);
}

void FocusTouchMeController::Hide() {
    SetShown(canvasGroup, false);
    if (!_cloneObject) return;
    Util::ResumeTime();
    Destroy(std::exchange(_cloneObject, nullptr));
}

}  // namespace Lurewick::Tutorial
