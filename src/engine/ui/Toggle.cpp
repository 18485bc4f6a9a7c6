/*
 * Shows a toggle's state by switching marked descendants, and lets a group hold its toggles to one
 * that is on. A toggle joins its group lazily, in Group, so ToggleGroup::Toggles first asks those
 * below it to join and then reads the member list. Set does the work of both sides: it may refuse
 * to go off, and on going on it switches the others off through their own Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

void ShowMarks(const Transform& parent, bool on) {
    // Walks a copy, so that a change to the children during SetActive does not upset the loop.
    for (Transform* child : std::vector(parent.Children())) {
        // A nested toggle shows its own marks, so its whole subtree is left alone.
        if (child->GetComponent<Toggle>()) continue;
        if (const std::string& name = child->GetGameObject()->Name(); name == "whenOn" || name == "whenOff")
            child->SetActive(on == (name == "whenOn"));
        else
            ShowMarks(*child, on);
    }
}

}  // namespace

DESCRIBE(Toggle, Selectable) {
    type.Tag("toggle");
    BIND(_isOn, _grouped);
}

ToggleGroup* Toggle::Group() {
    if (!_group && _grouped) {
        if (auto* scope = GetComponentInParent<ToggleScope>()) SetGroup(scope);
    }
    return _group;
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving first means that setting the same group again does not list the toggle twice.
    if (_group) std::erase_if(_group->_members, [this](const Ref<Toggle>& member) { return member == this; });
    _group = group;
    // After a null group this stays false, so Group does not join the scope above again.
    _grouped = group != nullptr;
    if (group) group->_members.emplace_back(this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    ToggleGroup* group = Group();
    const std::vector<Toggle*> all = group ? group->Toggles() : std::vector<Toggle*>{};
    if (!on && group && !group->AllowsSwitchOff() && std::ranges::count_if(all, &Toggle::IsOn) == 1) return;
    // Stored before the others go off: they then count two toggles on and may switch off, where a
    // count of one would make them refuse.
    _isOn = on;
    ShowValue();
    for (Toggle* other : all) {
        // Checked on each pass, as a listener may have switched this toggle off or destroyed
        // another.
        if (on && _isOn && other != this && other->IsAlive()) other->Set(false, notify);
    }
    // A listener of the others may have changed the choice again, and that has been reported by now.
    if (notify && _isOn == on) OnValueChanged.Emit(on);
}

void Toggle::ShowValue() { ShowMarks(*GetTransform(), _isOn); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

DESCRIBE(ToggleGroup, UiComponent) { BIND(_allowSwitchOff); }
DESCRIBE(ToggleScope, ToggleGroup) { type.Tag("toggles"); }

std::vector<Toggle*> ToggleGroup::Toggles() {
    // Toggles join the scope above them when first asked.
    for (Toggle* below : GetComponentsInChildren<Toggle>(true)) below->Group();
    std::erase_if(_members, [](const Ref<Toggle>& member) { return !member; });
    return {_members.begin(), _members.end()};
}

Toggle* ToggleGroup::ActiveToggle() {
    const std::vector<Toggle*> all = Toggles();
    const auto found = std::ranges::find_if(all, &Toggle::IsOn);
    return found == all.end() ? nullptr : *found;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Lifts the rule for the loop, or the last toggle on would refuse to go off.
    const bool allowed = std::exchange(_allowSwitchOff, true);
    for (Toggle* toggle : Toggles()) notify ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
    _allowSwitchOff = allowed;
}

}  // namespace Engine
