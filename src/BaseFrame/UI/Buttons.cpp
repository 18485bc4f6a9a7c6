/*
 * Handles presses, tab highlights and swipes. PressScale owns the scale tween that FreezeButton
 * and ButtonScale start on pointer down and reverse on pointer up; both restore the scale when
 * disabled. FreezeButton sends each kind of firing through Fire, and Accepts turns presses away
 * while the freeze timer runs. ArrowEventTrigger is armed by StartEvent, follows the drag, emits
 * success once and then starts a routine that brings the handle back.
 */
#include "BaseFrame/UI/Buttons.h"

#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"

namespace BaseFrame {

// Has to come before Grow and Shrink, and while the element is at its resting size, since Shrink
// and Restore return to the scale read here.
void PressScale::Attach(Transform* transform) {
    _transform = transform;
    _originalScale = transform->LocalScale();
}

void PressScale::Grow(Vector3 to, float seconds) {
    // Ends the running tween first, or two of them would set the same scale.
    _tween.Kill();
    _tween = TweenScale(_transform, to, seconds).SetUnscaled();
}

Tween PressScale::Shrink(Vector3 from, float seconds) {
    // Jumps to the grown size, so that even a tap too short for Grow to finish shows the whole way
    // back.
    _transform->SetLocalScale(from);
    Grow(_originalScale, seconds);
    return _tween;
}

void PressScale::Restore() {
    _tween.Kill();
    if (_transform) _transform->SetLocalScale(_originalScale);
}

DESCRIBE(FreezeButton, Button) {
    BIND(scaleEnable, scaleToValue, scaleDuration, freezeEnable, freezeDuration, pointOfCall);
}

void FreezeButton::OnCreate() {
    Button::OnCreate();
    _pressScale.Attach(GetTransform());
}

void FreezeButton::OnDisable() {
    Button::OnDisable();
    _pressScale.Restore();
    // Ends the freeze and forgets a half-done press, so the button starts afresh when it is
    // enabled again.
    _freeze.Dispose();
    _downed = false;
}

void FreezeButton::Fire(bool freeze) {
    // The timer does nothing when it ends; that it is active is the freeze. It starts before
    // Press, so whatever the press sets off already finds the button frozen.
    if (freeze) _freeze = Timer::After(freezeDuration, this, [] {}, TimeMode::Unscaled);
    Press();
}

void FreezeButton::OnPointerDown(const PointerEvent& event) {
    // A refused press leaves _downed false, so its release is ignored as well.
    if (!Accepts()) return;
    _downed = true;
    if (scaleEnable) _pressScale.Grow(scaleToValue, scaleDuration);
    Button::OnPointerDown(event);
    if (pointOfCall == PointOfCall::Down) Fire(true);
}

void FreezeButton::OnPointerUp(const PointerEvent& event) {
    if (!std::exchange(_downed, false)) return;
    Button::OnPointerUp(event);
    // Decided before the shrink starts; with scaling on, the press itself waits for the tween to
    // complete.
    const bool fires = pointOfCall == PointOfCall::Up && Accepts();
    if (scaleEnable) {
        const Tween back = _pressScale.Shrink(scaleToValue, scaleDuration);
        if (fires) back.SetOwner(this).OnComplete([this] { Fire(false); });
    } else if (fires) {
        Fire(freezeEnable);
    }
}

void FreezeButton::OnPointerClick(const PointerEvent&) {
    // With Down or Up the button has its own moment to fire, and a click on top would fire it
    // twice.
    if (pointOfCall == PointOfCall::Click) OnSubmit();
}

void FreezeButton::OnSubmit() {
    if (Accepts()) Fire(freezeEnable);
}

DESCRIBE(ButtonMultiGraphicTarget, Button) {}

const std::vector<Ref<Graphic>>& ButtonMultiGraphicTarget::Graphics() {
    // The flag is set even if nothing is found, so the search runs once and graphics added later
    // are not tinted.
    if (std::exchange(_graphicsFound, true)) return m_graphics;
    const Graphic* target = TargetGraphic();
    const Transform* group = target ? target->GetTransform()->Parent() : nullptr;
    if (!group) return m_graphics;
    for (Graphic* graphic : group->GetGameObject()->GetComponentsInChildren<Graphic>())
        m_graphics.emplace_back(graphic);
    return m_graphics;
}

void ButtonMultiGraphicTarget::ShowState(SelectionState state, bool instant) {
    if (!IsActiveInHierarchy()) return;
    if (Transition() != SelectionTransition::ColorTint) return Button::ShowState(state, instant);
    if (!TargetGraphic()) return;
    const Color tint = ColorOf(state);
    for (const Ref<Graphic>& graphic : Graphics())
        if (graphic) graphic->CrossFadeColor(tint, instant ? 0 : FadeSeconds);
}

DESCRIBE(ButtonScale, UiComponent) {
    type.Field<&Self::_scale>("pressScale");
    BIND(_duration);
}

void ButtonScale::OnPointerDown(const PointerEvent&) {
    const auto* control = GetComponent<Selectable>();
    // Remembers whether this press grew the element. The release relies on that and not on the
    // control's present state, which may have changed in between.
    _grown = control && control->IsInteractable();
    if (_grown) _pressScale.Grow(_scale, _duration);
}

void ButtonScale::OnPointerUp(const PointerEvent&) {
    if (std::exchange(_grown, false)) _pressScale.Shrink(_scale, _duration);
}

DESCRIBE(EasyTabButton, Component) { BIND(_normalButtonArray, _highlightButtonArray); }

void EasyTabButton::SetActive(int index) {
    for (int i = 0; i < std::ssize(_normalButtonArray); ++i) {
        _normalButtonArray[i]->SetActive(i != index);
        // Both arrays must pair up by index; at() throws if the highlighted one is shorter. An
        // index outside the range, such as -1, highlights no tab.
        _highlightButtonArray.at(i)->SetActive(i == index);
    }
}

DESCRIBE(ArrowEventTrigger, UiComponent) {
    BIND(_handleRect, _triggerDistance, _triggerRadius, _accelerateFactor, _eventType);
}

void ArrowEventTrigger::StartEvent(ArrowEventType eventType) {
    _eventType = eventType;
    _complete = false;
    // A return still running would go on moving the handle after the reset below.
    _inertiaRoutine.Stop();
    _handleRect->SetAnchoredPosition(_originHandlePosition);
    SetEnabled(true);
}

void ArrowEventTrigger::EndEvent() {
    // Used for its reset; disabling has to follow, because StartEvent enables the component.
    StartEvent(ArrowEventType::None);
    SetEnabled(false);
}

void ArrowEventTrigger::OnBeginDrag(const PointerEvent&) {
    if (IsLock) return;
    onBeginEvent.Emit();
    _inertiaRoutine.Stop();
}

void ArrowEventTrigger::OnDrag(const PointerEvent& event) {
    if (IsLock) return;
    const Vector2 point = _handleRect->ParentRect()->ScreenToLocal(event.Position);
    const bool sideways = _eventType == ArrowEventType::Left || _eventType == ArrowEventType::Right;
    _handleRect->SetAnchoredPosition(_originHandlePosition + (sideways ? Vector2(point.x, 0) : Vector2(0, point.y)));
    if (_complete || !Reaches(point)) return;
    // Set before the signal, so a handler that calls StartEvent can arm the next swipe without
    // this undoing it.
    _complete = true;
    onSuccessEvent.Emit();
    OnEndDrag(event);
}

void ArrowEventTrigger::OnEndDrag(const PointerEvent&) {
    // After a success the return has already begun when the real end of the drag arrives, so a
    // running one is kept.
    if (!_inertiaRoutine.IsRunning()) _inertiaRoutine = StartRoutine(Return());
}

bool ArrowEventTrigger::Reaches(Vector2 point) const {
    // With 150 and 50 the swipe counts from 100 on: x of -100 or less for Left, 100 or more for
    // Right.
    const float threshold = _triggerDistance - _triggerRadius;
    switch (_eventType) {
        case ArrowEventType::Left: return point.x <= -threshold;
        case ArrowEventType::Right: return point.x >= threshold;
        case ArrowEventType::Up: return point.y >= threshold;
        case ArrowEventType::Down: return point.y <= -threshold;
        default: return false;
    }
}

Routine ArrowEventTrigger::Return() {
    constexpr float CloseEnough = 0.1f;
    const Vector2 offset = _handleRect->AnchoredPosition() - _originHandlePosition;
    for (float distance = glm::length(offset); distance > CloseEnough;) {
        // Takes off a share of what is left: with 0.01 seconds and a factor of 20, 100 becomes 80,
        // then 64. Such steps do not reach zero, hence the cut-off and the exact placement after
        // the loop.
        distance -= distance * Time::Delta() * _accelerateFactor;
        _handleRect->SetAnchoredPosition(_originHandlePosition + Normalized(offset) * distance);
        co_await NextFrame();
    }
    _handleRect->SetAnchoredPosition(_originHandlePosition);
}

}  // namespace BaseFrame
