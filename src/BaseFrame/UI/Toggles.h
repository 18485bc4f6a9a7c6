#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/ui/Toggle.h"

namespace Engine {
class Text;
}

namespace BaseFrame {

/// Toggles with a label each, coloured by their state, and a stream for each.
class ToggleArray : public Component {
    COMPONENT(ToggleArray);

public:
    Observable<bool> ToggleStateObservable(int index) const { return _toggleStateSubject.at(index); }
    void ChangeToggleValue(int index, bool isOn);
    /// Turns that one on and the others off.
    void SetState(int index);
    /// Replaces all subscribers. They are also dropped when the component is disabled.
    void SetSubscribeEvent(const Owner& owner, std::function<void(bool isOn)> action);
    void SetSubscribeEventAsIndex(const Owner& owner, std::function<void(bool isOn, int index)> action);
    void SetContentText(const std::vector<std::string>& contents);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Colour(int index, bool isOn);

    std::vector<Ref<Toggle>> _toggleArr;
    std::vector<Ref<Text>> _toggleTextArr;
    Color _selectTextColor, _deselectTextColor;
    std::vector<Subject<bool>> _toggleStateSubject;
};

/// A pair of them: the left and the right one.
class ToggleTwoButtonType : public ToggleArray {
    COMPONENT(ToggleTwoButtonType);

public:
    NESTED_ENUM(ToggleSide, left, right);

    Observable<bool> LeftToggleStateObservable() const { return ToggleStateObservable(ToInt(ToggleSide::left)); }
    Observable<bool> RightToggleStateObservable() const { return ToggleStateObservable(ToInt(ToggleSide::right)); }
    void SetState(ToggleSide toggleSide);

protected:
    /// Its subscribers stay.
    void OnDisable() override {}
};

/// Shows one set of objects while the toggle on its element is on, and another while it is off.
class ToggleActiveObjects : public Component {
    COMPONENT(ToggleActiveObjects);

public:
    void ManuallyActive(bool isOn);

protected:
    void OnCreate() override;

private:
    std::vector<Ref<GameObject>> activeObjAtIsOff, activeObjAtIsOn;
};

/// A switch: the same, with a stream of its state.
class ToggleSwitchType : public ToggleActiveObjects {
    COMPONENT(ToggleSwitchType);

public:
    Observable<bool> ToggleStateObservable() const { return GetComponent<Toggle>()->OnValueChanged; }
    void SetState(bool value) { GetComponent<Toggle>()->SetIsOn(value); }
};

/// Colours a graphic by the state of the toggle on its element.
class ToggleConvertLabelColor : public Component {
    COMPONENT(ToggleConvertLabelColor);

protected:
    void OnCreate() override;

private:
    Ref<Graphic> targetGraphic;
    Color isOnColor, isOffColor;
};

/// Colours the target graphics of several toggles as they change.
class ToggleGroupConvertLabelColor : public Component {
    COMPONENT(ToggleGroupConvertLabelColor);

protected:
    void OnCreate() override;

private:
    std::vector<Ref<Toggle>> toggle;
    Color onColor, offColor;
};

/// Two toggles, "on" and "off", of which exactly one is on.
class TwoButtonToggle : public ToggleGroup {
    COMPONENT(TwoButtonToggle);

public:
    bool IsOn() const { return _on->IsOn(); }
    void SetIsOn(bool on) { (on ? _on : _off)->SetIsOn(true); }
    Observable<bool> OnValueChanged() const { return _on->OnValueChanged; }
    void SetInteractable(bool interactable);

protected:
    void OnCreate() override;

private:
    Ref<Toggle> _on, _off;
};

}  // namespace BaseFrame
