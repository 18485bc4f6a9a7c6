#pragma once

#include "engine/input/Input.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// One finger on the canvas, in screen units.
struct PointerEvent {
    /// How far a finger moves before it drags, in screen units.
    static float DragThreshold();
    /// In pixels of the display, so that a finger slips as far on any screen before it drags.
    static void SetDragThreshold(int pixels);

    int PointerId = 0;
    Vector2 Position{};
    Vector2 PressPosition{};
    /// The movement during this frame.
    Vector2 Delta{};
    bool Dragging = false;
    /// The top-most element under the finger.
    Ref<GameObject> Over;
};

/// A touch goes to the enabled handlers of the nearest element, from the one that was hit upwards, that has any.
/// A release brings Up, then Click if it is still over that element, then the end of a drag. When another element
/// begins to drag, the pressed one gets Up and no Click.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
    virtual void OnPointerClick(const PointerEvent& event) {}
    /// The pressing finger has come onto the element, or left it.
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
    /// False leaves touches to the elements above it in the hierarchy.
    virtual bool AcceptsPointer() const { return true; }
    /// Whether the element's whole box takes touches, with or without a graphic.
    virtual bool IsTouchArea() const { return false; }
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
    /// Asked when the finger passes the threshold; false leaves the drag to the elements above it in the hierarchy.
    virtual bool AcceptsDrag(const PointerEvent& event) const { return true; }
};

NAMED_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag);

/// `<eventTrigger>`: makes its box take touches and hands them on as events.
class EventTrigger : public UiComponent, public IPointerHandler, public IDragHandler {
    COMPONENT(EventTrigger);

public:
    const Subject<PointerEvent>& On(EventTriggerType type) const { return _events.at(ToInt(type)); }

    void OnPointerEnter(const PointerEvent& event) override { On(EventTriggerType::PointerEnter).Emit(event); }
    void OnPointerExit(const PointerEvent& event) override { On(EventTriggerType::PointerExit).Emit(event); }
    void OnPointerDown(const PointerEvent& event) override { On(EventTriggerType::PointerDown).Emit(event); }
    void OnPointerUp(const PointerEvent& event) override { On(EventTriggerType::PointerUp).Emit(event); }
    void OnPointerClick(const PointerEvent& event) override { On(EventTriggerType::PointerClick).Emit(event); }
    void OnBeginDrag(const PointerEvent& event) override { On(EventTriggerType::BeginDrag).Emit(event); }
    void OnDrag(const PointerEvent& event) override { On(EventTriggerType::Drag).Emit(event); }
    void OnEndDrag(const PointerEvent& event) override { On(EventTriggerType::EndDrag).Emit(event); }
    bool IsTouchArea() const override { return true; }
    bool AcceptsDrag(const PointerEvent& event) const override;

private:
    std::array<Subject<PointerEvent>, ToInt(EventTriggerType::EndDrag) + 1> _events;
};

/// `<keyFinger key="Space">`: while it is enabled, holding the key is a second finger on the middle of its element.
class KeyFinger : public UiComponent {
    COMPONENT(KeyFinger);

protected:
    void OnUpdate() override;
    void OnDisable() override { Lift(); }

private:
    void Lift();

    Key _key = Key::Space;
    std::optional<Vector2> _heldAt;
};

}  // namespace Engine
