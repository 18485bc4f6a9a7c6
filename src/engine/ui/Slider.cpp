/*
 * Keeps a number within a range and shows it through the anchors or fill amount of two
 * descendants. A press or drag becomes a fraction of the track, which passes through Set and
 * Constrain; ShowValue then turns the stored value back into a fraction for display. The range
 * setters take the same path, so a narrowed range can move the value and notify.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"

namespace Engine {

DESCRIBE(Slider, Selectable) {
    type.Tag("slider");
    BIND(_value, _min, _max, _wholeNumbers, _direction);
}

int Slider::Axis() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

RectTransform* Slider::FillRect() const { return RectTransform::Of(GetTransform()->FindDescendant("sliderFill")); }

RectTransform* Slider::HandleRect() const { return RectTransform::Of(GetTransform()->FindDescendant("sliderHandle")); }

float Slider::Constrain(float value) const {
    // NaN becomes the minimum. Whole numbers round ties to even in the default mode: 2.5 gives 2
    // and 3.5 gives 4.
    const float inRange = std::isnan(value) ? _min : Clamp(value, _min, _max);
    return _wholeNumbers ? std::nearbyint(inRange) : inRange;
}

void Slider::Set(float value, bool notify) {
    // Compares the old value with the constrained new one: in a range of 0 to 1, going from 1 to 5
    // stores 1 again and emits nothing.
    const bool changed = std::exchange(_value, Constrain(value)) != Constrain(value);
    ShowValue();
    if (changed && notify) OnValueChanged.Emit(_value);
}

void Slider::SetMinValue(float min) {
    _min = min;
    SetValue(_value);
}

void Slider::SetMaxValue(float max) {
    _max = max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::ShowValue() const {
    const auto span = [this](RectTransform& element, float from, float to) {
        Vector2 min = element.AnchorMin();
        Vector2 max = element.AnchorMax();
        // Reversed, the span is mirrored: 0 to 0.3 becomes 0.7 to 1.
        min[Axis()] = IsReversed() ? 1 - to : from;
        max[Axis()] = IsReversed() ? 1 - from : to;
        element.SetAnchors(min, max);
    };
    const float share = NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        if (auto* image = fill->GetComponent<Image>(); image && image->GetFillMethod() != FillMethod::None)
            image->SetFillAmount(share);
        else
            span(*fill, 0, share);
    }
    if (RectTransform* handle = HandleRect()) span(*handle, share, share);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const RectTransform* handle = HandleRect();
    // The handle's anchors are fractions of its parent, so the pointer is measured against that
    // same box.
    const RectTransform* track = handle && handle->ParentRect() ? handle->ParentRect() : GetRectTransform();
    const Rect box = track->LocalRect();
    const float share = InverseLerp(box.Min()[Axis()], box.Max()[Axis()], track->ScreenToLocal(event.Position)[Axis()]);
    SetNormalizedValue(IsReversed() ? 1 - share : share);
}

}  // namespace Engine
