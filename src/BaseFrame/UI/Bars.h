#pragma once

#include <optional>

#include "BaseFrame/Namespace.h"
#include "engine/core/Enum.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace BaseFrame {

/// Custom takes the value as {0}; CustomRatio the value and the maximum.
NAMED_ENUM(FormatterType, None, Custom, Percent, Ratio, CustomRatio);

/// A slider as a progress bar with a label. Unless "slider" and "valueLabel" name them, both are the first in or below
/// its element; the label may be missing.
class ProgressBarController : public Component {
    COMPONENT(ProgressBarController);

public:
    float Value() const;
    void SetValue(float value);
    float MaxValue() const;
    bool IsProgressCompleted() const { return Value() >= MaxValue(); }

    void SetInitializedValue(FormatterType formatterType, float max, float current,
                             std::optional<std::string> formatString = {});
    void SetInitializedValue(float max, float value);
    void SetInitializedValue(float max);
    /// Shows with the next change of value.
    void SetValueLabelFormat(std::string format) { _customFormatter = std::move(format); }
    /// Another formatter redraws the label at once.
    void SetDisplayFormat(FormatterType formatterType);
    void ChangeDisplayFormat(FormatterType formatterType);

    /// Fills by the amount, and gives how far that reaches past a full bar.
    Task<float> IncreaseProduction(float increaseAmount);
    /// The amount is negative. An empty bar starts from full. Gives where the bar would stand without its lower end.
    Task<float> DecreaseProduction(float decreaseAmount);
    /// The same as routines, at a chosen speed.
    Routine coIncreaseProduction(float increaseAmount, float progressSpeed, std::function<void(float)> callback);
    Routine coDecreaseProduction(float decreaseAmount, float progressSpeed, std::function<void(float)> callback);

protected:
    void OnCreate() override;

private:
    Slider& Bar() const;
    void DrawLabel();
    Routine MoveTo(float target, float sharePerSecond);
    float StartOfDecrease();

    Ref<Slider> _slider;
    Ref<Text> _valueLabel;
    FormatterType _formatterType = FormatterType::None;
    std::string _customFormatter = "{0}%";
};

/// A row of stars, made from one cell with a check mark of a given name inside it.
class RatingBarController : public Component {
    COMPONENT(RatingBarController);

public:
    void Init();
    /// The number of filled stars.
    void SetValue(int max);

private:
    Ref<GameObject> _cellTemplate;
    std::string _checkMarkName;
    int _numOfStar = 5;
    Vector2 cellSize{0};
    std::vector<Ref<Transform>> _checkMarkList;
};

/// A bar that fills and starts over for ever; `speed` is in per cent a second.
class ProgressLoadingBar : public Component {
    COMPONENT(ProgressLoadingBar);

protected:
    void OnUpdate() override;

private:
    Ref<Image> _loadingBar;
    float _currentAmount = 0;
    float _speed = 50;
};

}  // namespace BaseFrame
