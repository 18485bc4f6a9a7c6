/*
 * Drives progress bars, star ratings and a looping loading bar. ProgressBarController keeps its
 * value in the slider, whose change event redraws the label, so the animations only have to set
 * values. The increase and decrease calls work out their target first and then share MoveTo, which
 * moves the slider frame by frame. The other two components hold their own state and are
 * independent of it.
 */
#include "BaseFrame/UI/Bars.h"

#include "BaseFrame/Utility/Util.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace BaseFrame {
namespace {

// Shares of a fill that pass in a second.
constexpr float FillRate = 3.5f;
// Multiplied by the caller's progressSpeed: 0.2 gives 3 shares a second, so a fill takes a third
// of a second.
constexpr float RoutineFillRate = 15;

}  // namespace

DESCRIBE(ProgressBarController, Component) {
    BIND(_formatterType, _customFormatter);
    BIND_OPTIONAL(_slider, _valueLabel);
}

void ProgressBarController::OnCreate() {
    Bar().OnValueChanged.Subscribe(this, [this] { DrawLabel(); });
    DrawLabel();
}

// Without a bound slider the search runs on each call, inactive children included, so one has to
// exist there.
Slider& ProgressBarController::Bar() const { return _slider ? *_slider : *Ref(GetComponentInChildren<Slider>(true)); }
float ProgressBarController::Value() const { return Bar().Value(); }
void ProgressBarController::SetValue(float value) { Bar().SetValue(value); }
float ProgressBarController::MaxValue() const { return Bar().MaxValue(); }

void ProgressBarController::SetInitializedValue(FormatterType formatterType, float max, float current,
                                                std::optional<std::string> formatString) {
    // Stored before the formatter changes, because that may redraw the label with it. Without a
    // string the earlier format stays.
    if (formatString) _customFormatter = std::move(*formatString);
    SetDisplayFormat(formatterType);
    SetInitializedValue(max, current);
}

void ProgressBarController::SetInitializedValue(float max, float value) {
    SetInitializedValue(max);
    SetValue(value);
    // A new maximum alters a percentage or ratio even when the value stays the same, so the label
    // is drawn here in any case.
    DrawLabel();
}

void ProgressBarController::SetInitializedValue(float max) { Bar().SetMaxValue(max); }

void ProgressBarController::SetDisplayFormat(FormatterType formatterType) {
    if (std::exchange(_formatterType, formatterType) != formatterType) DrawLabel();
}

// Redraws even when the formatter is the same, which brings out a format set through
// SetValueLabelFormat.
void ProgressBarController::ChangeDisplayFormat(FormatterType formatterType) {
    SetDisplayFormat(formatterType);
    DrawLabel();
}

void ProgressBarController::DrawLabel() {
    if (!_valueLabel) _valueLabel = GetComponentInChildren<Text>(true);
    if (!_valueLabel) return;
    const float value = Value(), max = MaxValue();
    switch (_formatterType) {
        case FormatterType::Percent:
            // 30 of 120 gives 25; a maximum of 0 gives 0 instead of a division by zero.
            return _valueLabel->SetText(Util::PercentValueToString(max > 0 ? value / max * 100 : 0) + "%");
        // The value is cut, not rounded, so 9.9 of 10 does not read as full.
        case FormatterType::Ratio: return _valueLabel->SetText(Format("{0:N0} / {1:N0}", TruncateToInt(value), max));
        case FormatterType::CustomRatio: return _valueLabel->SetText(Format(_customFormatter, value, max));
        default:
            // None and Custom both end here. With an empty format None leaves the label alone,
            // while Custom shows the bare value.
            if (_customFormatter.empty() && _formatterType != FormatterType::Custom) return;
            _valueLabel->SetText(Format(_customFormatter.empty() ? "{0}" : _customFormatter, FormatValue(value, "N0")));
    }
}

// The time depends on the rate, not the distance: at 3.5 shares a second every move takes about
// 0.29 seconds. The rate must be above 0, or a move that has any way to go never ends. The last
// SetValue lands exactly on the limit, whatever the final step was.
Routine ProgressBarController::MoveTo(float target, float sharePerSecond) {
    const float start = Value(), limit = Clamp(target, Bar().MinValue(), MaxValue());
    for (float t = 0; t < 1 && start != limit;) {
        t += Time::Delta() * sharePerSecond;
        SetValue(Lerp(start, limit, t));
        co_await NextFrame(this);
    }
    SetValue(limit);
}

float ProgressBarController::StartOfDecrease() {
    if (Value() == 0) SetValue(MaxValue());
    return Value();
}

Task<float> ProgressBarController::IncreaseProduction(float increaseAmount) {
    // Taken before the bar moves, since MoveTo changes Value. With a maximum of 100, 80 plus 50
    // leaves 30, and 80 plus 10 leaves -10, meaning 10 short of full.
    const float target = Value() + increaseAmount, leftover = target - MaxValue();
    co_await MoveTo(target, FillRate);
    co_return leftover;
}

Task<float> ProgressBarController::DecreaseProduction(float decreaseAmount) {
    // Not clamped, unlike the bar itself: 20 with an amount of -50 returns -30. An empty bar with
    // a maximum of 100 and an amount of -30 jumps to 100 and falls to 70.
    const float target = StartOfDecrease() + decreaseAmount;
    co_await MoveTo(target, FillRate);
    co_return target;
}

Routine ProgressBarController::coIncreaseProduction(float increaseAmount, float progressSpeed,
                                                    std::function<void(float)> callback) {
    const float target = Value() + increaseAmount, leftover = target - MaxValue();
    co_await MoveTo(target, RoutineFillRate * progressSpeed);
    if (callback) callback(leftover);
}

Routine ProgressBarController::coDecreaseProduction(float decreaseAmount, float progressSpeed,
                                                    std::function<void(float)> callback) {
    const float target = StartOfDecrease() + decreaseAmount;
    co_await MoveTo(target, RoutineFillRate * progressSpeed);
    if (callback) callback(target);
}

DESCRIBE(RatingBarController, Component) { BIND(_cellTemplate, _checkMarkName, _numOfStar, cellSize); }

void RatingBarController::Init() {
    // Adds only the cells still lacking, so SetValue can call this each time.
    while (std::ssize(_checkMarkList) < _numOfStar) {
        GameObject* cell = Clone(_cellTemplate, GetTransform());
        cell->SetActive(true);
        // A zero size keeps that of the template.
        if (cellSize != Vector2(0)) RectTransform::Of(cell)->SetSize(cellSize);
        _checkMarkList.emplace_back(cell->GetTransform()->FindDescendant(_checkMarkName));
        _checkMarkList.back()->SetActive(false);
    }
}

void RatingBarController::SetValue(int max) {
    Init();
    // With 5 stars, 3 fills the first three, 0 or less fills none, and more than 5 fills all.
    for (int i = 0; i < _numOfStar; ++i) _checkMarkList[i]->SetActive(i < max);
}

DESCRIBE(ProgressLoadingBar, Component) { BIND(_loadingBar, _speed); }

void ProgressLoadingBar::OnUpdate() {
    constexpr float Full = 100;
    // At a speed of 50 a round takes two seconds. The amount may pass 100 for one frame and
    // restarts from 0 on the next.
    _currentAmount = _currentAmount < Full ? _currentAmount + _speed * Time::Delta() : 0;
    _loadingBar->SetFillAmount(_currentAmount / Full);
}

}  // namespace BaseFrame
