/*
 * Turns pointer events and the control's own switch into one of three states and shows that state
 * as a tint. The pointer handlers set two flags and then call RefreshState, which picks the state
 * and hands it to the virtual ShowState. Pressing and clicking also depend on the canvas groups
 * above, while the Disabled look follows the control's own switch alone.
 */
#include "engine/ui/Button.h"

#include "engine/scene/ComponentType.h"

namespace Engine {

DESCRIBE(Selectable, UiComponent) {
    BIND(_interactable, _transition, _pressedColor, _disabledColor, _disabledDim, _touchPadding);
}

// Walks up from the control's own element; the first enabled group that forbids input or ignores
// its parents settles the answer. A control that is switched off skips the walk, because the loop
// also tests _interactable.
bool Selectable::IsInteractable() const {
    for (const Transform* node = GetTransform(); node && _interactable; node = node->Parent()) {
        const auto* group = node->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && (!group->IsInteractable() || group->IgnoresParentGroups()))
            return group->IsInteractable();
    }
    return _interactable;
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) != interactable) RefreshState(true);
}

Color Selectable::ColorOf(SelectionState state) const {
    if (state == SelectionState::Disabled)
        return _disabledDim ? Color(DimmedShade, DimmedShade, DimmedShade, 1) : _disabledColor;
    return state == SelectionState::Pressed ? _pressedColor : Color::White();
}

Graphic* Selectable::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic.Get() : GetComponentInChildren<Graphic>(true);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A press counts as inside without waiting for an enter event, since IsPressed needs both
    // flags.
    _pointerDown = _pointerInside = true;
    RefreshState(true);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    _pointerInside = false;
    RefreshState();
}

// Without this, a control disabled in mid-press would come back looking pressed when OnEnable
// refreshes it.
void Selectable::OnDisable() { _pointerDown = _pointerInside = false; }

void Selectable::RefreshState(bool instant) {
    if (IsActiveAndEnabled())
        ShowState(!_interactable                    ? SelectionState::Disabled
                  : IsPressed() && IsInteractable() ? SelectionState::Pressed
                                                    : SelectionState::Normal,
                  instant);
}

void Selectable::ShowState(SelectionState state, bool instant) {
    if (_transition == SelectionTransition::ColorTint) _tint.To(ColorOf(state), instant ? 0 : FadeSeconds);
}

DESCRIBE(Button, Selectable) { type.Tag("button"); }

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) OnClick.Emit();
}

}  // namespace Engine
