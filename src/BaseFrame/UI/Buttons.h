#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace BaseFrame {

/// Grows an element while it is pressed.
class PressScale {
public:
    /// Takes the element's present scale as the one to come back to.
    void Attach(Transform* transform);
    void Grow(Vector3 to, float seconds);
    Tween Shrink(Vector3 from, float seconds);
    void Restore();

private:
    Ref<Transform> _transform;
    Vector3 _originalScale{1};
    Tween _tween;
};

/// A button that grows while it is pressed and can ignore presses for a while after it has fired.
class FreezeButton : public Button {
    COMPONENT(FreezeButton);

public:
    /// Down always freezes. Up with scaling fires once the button is back at its size, and never freezes.
    NESTED_ENUM(PointOfCall, Click, Down, Up);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

    bool scaleEnable = true;
    Vector3 scaleToValue{1.2f, 1.2f, 1};
    float scaleDuration = 0.1f;
    bool freezeEnable = false;
    float freezeDuration = 0.5f;
    PointOfCall pointOfCall = PointOfCall::Click;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool Accepts() const { return IsInteractable() && !_freeze.IsActive(); }
    void Fire(bool freeze);

    PressScale _pressScale;
    Subscription _freeze;
    bool _downed = false;
};

/// A button whose state tints, each on its own, every graphic beside and below its target graphic, for a button drawn
/// by the graphics of a larger group than its own element.
class ButtonMultiGraphicTarget : public Button {
    COMPONENT(ButtonMultiGraphicTarget);

protected:
    void ShowState(SelectionState state, bool instant) override;

private:
    /// Found on first use: the active graphics on the target graphic's parent and below it.
    const std::vector<Ref<Graphic>>& Graphics();

    std::vector<Ref<Graphic>> m_graphics;
    bool _graphicsFound = false;
};

/// Grows the control on its element while that is pressed. Attributes: pressScale, duration.
class ButtonScale : public UiComponent, public IPointerHandler {
    COMPONENT(ButtonScale);

public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnCreate() override { _pressScale.Attach(GetTransform()); }
    void OnDisable() override { _pressScale.Restore(); }

private:
    Vector3 _scale{1.2f, 1.2f, 1};
    float _duration = 0.1f;
    PressScale _pressScale;
    bool _grown = false;
};

/// A tab strip in which each tab has a normal and a highlighted button.
class EasyTabButton : public Component {
    COMPONENT(EasyTabButton);

public:
    void SetActive(int index);

private:
    std::vector<Ref<Button>> _normalButtonArray, _highlightButtonArray;
};

NAMED_ENUM(ArrowEventType, None, Left, Right, Up, Down);

/// A handle that succeeds once when it is swiped far enough in one direction, and then springs back.
class ArrowEventTrigger : public UiComponent, public IDragHandler {
    COMPONENT(ArrowEventTrigger);

public:
    void StartEvent(ArrowEventType eventType);
    void EndEvent();

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Signal onBeginEvent, onSuccessEvent;
    bool IsLock = false;

protected:
    void OnCreate() override { _originHandlePosition = _handleRect->AnchoredPosition(); }

private:
    bool Reaches(Vector2 point) const;
    Routine Return();

    Ref<RectTransform> _handleRect;
    float _triggerDistance = 150, _triggerRadius = 50, _accelerateFactor = 100;
    ArrowEventType _eventType = ArrowEventType::None;
    Vector2 _originHandlePosition{0};
    RoutineHandle _inertiaRoutine;
    bool _complete = false;
};

}  // namespace BaseFrame
