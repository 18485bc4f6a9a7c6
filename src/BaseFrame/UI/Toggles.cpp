/*
 * Ties toggles to what they show and to those who listen to them. Most components here subscribe
 * to their toggles once, in OnCreate, with themselves as owner, and then recolour graphics or
 * switch objects at each change. ToggleArray also passes each change on through a subject of its
 * own per toggle, so its listeners can be replaced without touching the toggles. TwoButtonToggle
 * is itself the group of its two toggles and reads its state from the first.
 */
#include "BaseFrame/UI/Toggles.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Text.h"

namespace BaseFrame {
namespace {

/// Reports the state of the toggle beside the component now and at every change.
void FollowToggle(Component* component, const std::function<void(bool)>& show) {
    // The toggle has to be on the same object as the component, for it is used without a test.
    const Ref<Toggle> toggle = component->GetComponent<Toggle>();
    toggle->OnValueChanged.Subscribe(component, show);
    show(toggle->IsOn());
}

}  // namespace

DESCRIBE(ToggleArray, Component) { BIND(_toggleArr, _toggleTextArr, _selectTextColor, _deselectTextColor); }

void ToggleArray::OnCreate() {
    // One subject for each toggle under the same index, made before a handler can emit through it.
    _toggleStateSubject.resize(_toggleArr.size());
    for (int i = 0; i < std::ssize(_toggleArr); ++i)
        _toggleArr[i]->OnValueChanged.Subscribe(this, [this, i](bool isOn) { ChangeToggleValue(i, isOn); });
}

// Drops the outside listeners only. The subscriptions to the toggles from OnCreate remain, so the
// labels go on changing colour.
void ToggleArray::OnDisable() {
    for (const auto& subject : _toggleStateSubject) subject.UnsubscribeAll();
}

void ToggleArray::Colour(int index, bool isOn) {
    // Each toggle needs a label at its index; a missing one throws std::out_of_range.
    _toggleTextArr.at(index)->SetColor(isOn ? _selectTextColor : _deselectTextColor);
}

void ToggleArray::ChangeToggleValue(int index, bool isOn) {
    Colour(index, isOn);
    _toggleStateSubject.at(index).Emit(isOn);
}

void ToggleArray::SetState(int index) {
    for (int i = 0; i < std::ssize(_toggleArr); ++i) {
        // Coloured here as well, so the label is right even if the toggle already has that state.
        // An index outside the array, such as -1, turns them all off.
        Colour(i, i == index);
        _toggleArr[i]->SetIsOn(i == index);
    }
}

void ToggleArray::SetSubscribeEvent(const Owner& owner, std::function<void(bool)> action) {
    SetSubscribeEventAsIndex(owner, [action = std::move(action)](bool isOn, int) { action(isOn); });
}

void ToggleArray::SetSubscribeEventAsIndex(const Owner& owner, std::function<void(bool, int)> action) {
    for (int i = 0; i < std::ssize(_toggleStateSubject); ++i) {
        _toggleStateSubject[i].UnsubscribeAll();
        // The action is copied, not moved, because every toggle needs its own.
        _toggleStateSubject[i].Subscribe(owner, [action, i](bool isOn) { action(isOn, i); });
    }
}

void ToggleArray::SetContentText(const std::vector<std::string>& contents) {
    // The shorter list decides: surplus labels keep their text and surplus strings are ignored.
    for (std::size_t i = 0; i < std::min(contents.size(), _toggleTextArr.size()); ++i)
        _toggleTextArr[i]->SetText(contents[i]);
}

DESCRIBE(ToggleTwoButtonType, ToggleArray) {}

void ToggleTwoButtonType::SetState(ToggleSide toggleSide) {
    // The enum's number is used as the index, so a value without a name is ignored.
    if (IsNamed(toggleSide)) ToggleArray::SetState(ToInt(toggleSide));
}

DESCRIBE(ToggleActiveObjects, Component) { BIND_OPTIONAL(activeObjAtIsOff, activeObjAtIsOn); }

void ToggleActiveObjects::OnCreate() {
    FollowToggle(this, [this](bool isOn) { ManuallyActive(isOn); });
}

void ToggleActiveObjects::ManuallyActive(bool isOn) {
    SetActiveSafe(activeObjAtIsOff, !isOn);
    SetActiveSafe(activeObjAtIsOn, isOn);
}

DESCRIBE(ToggleSwitchType, ToggleActiveObjects) {}

DESCRIBE(ToggleConvertLabelColor, Component) { BIND(targetGraphic, isOnColor, isOffColor); }

void ToggleConvertLabelColor::OnCreate() {
    FollowToggle(this, [this](bool isOn) { targetGraphic->SetColor(isOn ? isOnColor : isOffColor); });
}

DESCRIBE(ToggleGroupConvertLabelColor, Component) { BIND(toggle, onColor, offColor); }

void ToggleGroupConvertLabelColor::OnCreate() {
    // Nothing is coloured until a toggle first changes, unlike with FollowToggle.
    for (const Ref<Toggle>& each : toggle)
        each->OnValueChanged.Subscribe(
            this, [this, each](bool isOn) { each->TargetGraphic()->SetColor(isOn ? onColor : offColor); });
}

DESCRIBE(TwoButtonToggle, ToggleGroup) { BIND(_on, _off); }

void TwoButtonToggle::OnCreate() {
    _on->SetGroup(this);
    _off->SetGroup(this);
    // Once both are in the group, the state of _on decides: if it is off, _off is turned on, even
    // when both began off.
    SetIsOn(IsOn());
}

void TwoButtonToggle::SetInteractable(bool interactable) {
    _on->SetInteractable(interactable);
    _off->SetInteractable(interactable);
}

}  // namespace BaseFrame
