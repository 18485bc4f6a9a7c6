/*
 * Turns each frame's touches into pointer and drag events. DispatchInput keeps one Gesture for
 * each finger: Begin picks the pressed element, Continue follows the finger and may find an
 * element that takes the drag, and the release ends both. Targets are searched upwards from the
 * element that was hit first, so later movement does not change the pressed one to another. The
 * wheel and the focused field's keystrokes are served in the same call, and KeyFinger sends a key
 * press down the same path as a touch.
 */
#include "engine/ui/Pointer.h"

#include "engine/core/PerRun.h"
#include "engine/host/Screen.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

constexpr int KeyFingerId = 1;

// The list is complete before a handler runs, so one that changes the components cannot disturb
// the walk; Send checks the Ref before it uses the raw pointer.
template <class Handler>
std::vector<std::pair<Ref<Component>, Handler*>> HandlersOn(const GameObject* object) {
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component); handler && component->IsActiveAndEnabled())
            handlers.emplace_back(component, handler);
    }
    return handlers;
}

/// The nearest object, from this one upwards, with a handler that says yes.
template <class Handler, class Accepts>
GameObject* NearestWith(GameObject* object, Accepts accepts) {
    for (Transform* node = object ? object->GetTransform() : nullptr; node; node = node->Parent()) {
        for (const auto& [component, handler] : HandlersOn<Handler>(node->GetGameObject())) {
            if (accepts(*handler)) return node->GetGameObject();
        }
    }
    return nullptr;
}

// One handler that accepts is enough to choose the object; Send then calls its enabled handlers,
// also one that declined.
GameObject* PressTargetOf(GameObject* hit) {
    return NearestWith<IPointerHandler>(hit, [](const IPointerHandler& handler) { return handler.AcceptsPointer(); });
}

template <class Handler>
void Send(const GameObject* target, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    for (const auto& [component, handler] : HandlersOn<Handler>(target)) {
        // An earlier handler may have switched this one off.
        if (component && component->IsActiveAndEnabled())
            RunGuarded("a pointer handler", [&] { (handler->*method)(event); });
    }
}

/// One finger, from its press to its release.
class Gesture {
public:
    void Begin(const Touch& touch) {
        _event = {.PointerId = touch.FingerId,
                  .Position = touch.Position,
                  .PressPosition = touch.Position,
                  .Over = Ui::TopAt(touch.Position)};
        _hit = _event.Over;
        _pressed = PressTargetOf(_hit);
        // A press on the focused field itself keeps the focus; a press elsewhere takes it away
        // before handlers hear of the press.
        if (InputField* field = InputField::Focused(); field && field->GetGameObject() != _pressed) field->Unfocus();
        Send(_pressed, &IPointerHandler::OnPointerEnter, _event);
        Send(_pressed, &IPointerHandler::OnPointerDown, _event);
    }

    void Continue(const Touch& touch) {
        _event.Position = touch.Position;
        _event.Delta = touch.Delta;
        const bool moved = touch.Delta != Vector2(0);
        // A resting finger sends nothing, but on its release the element under it is looked up
        // again, since it may have moved away.
        if (!moved && !touch.IsOver()) return;
        _event.Over = Ui::TopAt(touch.Position);
        // Comes before the test of inside, because a drag by another element empties _pressed;
        // inside is then false and the release brings no Click.
        if (moved) Drag();
        const bool inside = _pressed && _event.Over && _event.Over->GetTransform()->IsChildOf(_pressed->GetTransform());
        if (std::exchange(_inside, inside) != inside)
            Send(_pressed, inside ? &IPointerHandler::OnPointerEnter : &IPointerHandler::OnPointerExit, _event);
        if (touch.IsOver()) End(touch.Phase == TouchPhase::Ended && _inside);
    }

private:
    void Drag() {
        // Until a handler accepts, each further movement beyond the threshold asks again.
        if (!_event.Dragging && glm::distance(_event.Position, _event.PressPosition) >= PointerEvent::DragThreshold()) {
            _dragged = NearestWith<IDragHandler>(
                _hit, [this](const IDragHandler& handler) { return handler.AcceptsDrag(_event); });
            _event.Dragging = _dragged != nullptr;
            Send(_dragged, &IDragHandler::OnBeginDrag, _event);
            // An element that drags itself stays pressed, so it can still get a Click, with
            // Dragging set in the event.
            if (_dragged && _dragged.Get() != _pressed.Get()) Release(false);
        }
        Send(_dragged, &IDragHandler::OnDrag, _event);
    }

    void Release(bool click) {
        // Emptied first, so the release at the end of the gesture sends nothing to an element that
        // a drag has already released.
        const Ref<GameObject> pressed = std::exchange(_pressed, nullptr);
        Send(pressed, &IPointerHandler::OnPointerUp, _event);
        if (click) Send(pressed, &IPointerHandler::OnPointerClick, _event);
        if (_inside) Send(pressed, &IPointerHandler::OnPointerExit, _event);
    }

    void End(bool click) {
        Release(click);
        Send(_dragged, &IDragHandler::OnEndDrag, _event);
    }

    PointerEvent _event;
    Ref<GameObject> _hit;
    Ref<GameObject> _pressed;
    Ref<GameObject> _dragged;
    bool _inside = true;
};

/// Until a scene sets it from the display, in screen units.
constexpr float DefaultDragThreshold = 10;

struct DragSetting {
    std::optional<int> Pixels;
};

struct Gestures {
    std::map<int, Gesture> ByFinger;
};

}  // namespace

// A setting of 30 pixels at a scale of 2 makes a threshold of 15 units.
float PointerEvent::DragThreshold() {
    const std::optional<int> pixels = PerRun<DragSetting>().Pixels;
    return pixels ? static_cast<float>(*pixels) / Screen::Scale() : DefaultDragThreshold;
}

void PointerEvent::SetDragThreshold(int pixels) { PerRun<DragSetting>().Pixels = std::max(pixels, 1); }

void DispatchInput() {
    auto& gestures = PerRun<Gestures>().ByFinger;
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Began)
            (gestures[touch.FingerId] = {}).Begin(touch);
        else if (gestures.contains(touch.FingerId))
            gestures[touch.FingerId].Continue(touch);
        if (touch.IsOver()) gestures.erase(touch.FingerId);
    }
    // The test does the work: views are asked from the innermost outwards, and the first whose
    // TurnWheel says yes ends the search.
    if (Input::Wheel() != Vector2(0))
        NearestWith<ScrollView>(Ui::TopAt(Input::PointerPosition()),
                                [](ScrollView& view) { return view.TurnWheel(Input::Wheel()); });
    // Comes after the touches, so keys go to the field that this frame's press left focused.
    if (InputField* field = InputField::Focused()) field->HandleKeystrokes();
}

GameObject* Ui::TapTargetAt(Vector2 screenPoint) { return PressTargetOf(TopAt(screenPoint)); }

DESCRIBE(EventTrigger, UiComponent) { type.Tag("eventTrigger"); }

bool EventTrigger::AcceptsDrag(const PointerEvent&) const {
    return On(EventTriggerType::BeginDrag).HasSubscribers() || On(EventTriggerType::Drag).HasSubscribers() ||
           On(EventTriggerType::EndDrag).HasSubscribers();
}

DESCRIBE(KeyFinger, UiComponent) {
    type.Tag("keyFinger");
    BIND(_key);
}

void KeyFinger::OnUpdate() {
    if (Input::GetKeyDown(_key) && !_heldAt && !InputField::Focused()) {
        // The finger lands only where a real one would reach the element, never on a popup that lies over it.
        const Vector2 middle = GetRectTransform()->ScreenRect().Center();
        const GameObject* top = Ui::TopAt(middle);
        // Either way round counts: a label inside the element, or a parent that is hit in its
        // place.
        if (top && (top->GetTransform()->IsChildOf(GetTransform()) || GetTransform()->IsChildOf(top->GetTransform()))) {
            _heldAt = middle;
            Input::PressTouch(KeyFingerId, middle);
        }
    }
    if (!Input::GetKey(_key)) Lift();
}

void KeyFinger::Lift() {
    // Lifts where it pressed, even if the element has moved since, and does nothing when no finger
    // is down.
    if (_heldAt) Input::ReleaseTouch(KeyFingerId, *std::exchange(_heldAt, std::nullopt));
}

}  // namespace Engine
