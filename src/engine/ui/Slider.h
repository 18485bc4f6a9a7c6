#pragma once

#include "engine/ui/Button.h"

namespace Engine {

NAMED_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

/// `<slider min max value wholeNumbers direction>`; with interactable="false" it is a progress bar that lets touches
/// by. The descendant named "sliderFill" spans the value's share of its parent (or takes it as its fill amount, if it
/// is a filled image); the one named "sliderHandle" rides on the value's point of its parent.
class Slider : public Selectable, public IDragHandler {
    COMPONENT(Slider);

public:
    Slider() { SetTransition(SelectionTransition::None); }

    /// At once, and only on a change; a new range that moves the value counts.
    Subject<float> OnValueChanged;

    float Value() const { return Constrain(_value); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const { return InverseLerp(_min, _max, Value()); }
    void SetNormalizedValue(float fraction) { SetValue(Lerp(_min, _max, fraction)); }
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    /// Null when the template has none.
    RectTransform* FillRect() const;
    RectTransform* HandleRect() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool AcceptsPointer() const override { return IsInteractableSelf(); }
    bool IsTouchArea() const override { return IsInteractableSelf(); }
    bool AcceptsDrag(const PointerEvent& event) const override { return IsInteractable(); }

protected:
    void OnCreate() override { ShowValue(); }

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void ShowValue() const;
    int Axis() const;
    bool IsReversed() const;

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
};

}  // namespace Engine
