#pragma once

#include "engine/ui/Button.h"

namespace Engine {

class ToggleGroup;

/// `<toggle isOn="true">`: descendants named "whenOn" are active while it is on, and those named "whenOff" while it is
/// off.
class Toggle : public Selectable {
    COMPONENT(Toggle);

public:
    /// At once, and only on a change. In a group the toggle that goes off reports first.
    Subject<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    /// The last toggle that is on in a group stays on, unless the group allows otherwise.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    /// The one that was set, else the nearest `<toggles>` above it, else null.
    ToggleGroup* Group();
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override { ShowValue(); }

private:
    void Set(bool on, bool notify);
    void ShowValue();

    bool _isOn = false;
    bool _grouped = true;
    Ref<ToggleGroup> _group;
};

/// Keeps at most one of its toggles on. Attribute: allowSwitchOff.
class ToggleGroup : public UiComponent {
    COMPONENT(ToggleGroup);

public:
    bool AllowsSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    std::vector<Toggle*> Toggles();
    /// Null when all are off.
    Toggle* ActiveToggle();
    bool AnyTogglesOn() { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _members;
};

/// `<toggles>`: a group that every toggle below it joins, unless that says grouped="false".
class ToggleScope : public ToggleGroup {
    COMPONENT(ToggleScope);
};

}  // namespace Engine
