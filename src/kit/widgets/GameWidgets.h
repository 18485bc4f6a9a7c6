#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

/// Sits on a button and sets its caption: "targetLabel", or else the first text inside.
class LabelButton : public Component {
    COMPONENT(LabelButton);

public:
    void SetLabel(std::string label);
    Button* TargetButton() const;

private:
    Ref<Text> targetLabel;
};

/// A button with a price.
class CurrencyButton : public LabelButton {
    COMPONENT(CurrencyButton);

public:
    void SetCurrencyLabel(int currencyAmount);
    /// In the warning colour when the owned amount is below it.
    void SetCurrencyLabel(int currencyAmount, int comparedAmount);
    void SetCurrencyLabel(MasterData::CurrencyType currencyType);
    void SetCurrencyLabel(MasterData::CurrencyType currencyType, int currencyAmount, int comparedAmount);

private:
    Ref<Text> priceLabel;
    Ref<Image> priceImage;
    MasterData::CurrencyType _nowCurrencyType = MasterData::CurrencyType::None;
};

/// Commands every tween animation in and below its element when that is enabled or disabled.
class TweenController : public Component {
    COMPONENT(TweenController);

public:
    NESTED_ENUM(OnEnabling, Nothing, Play, Restart);
    NESTED_ENUM(OnDisabling, Nothing, Pause, Rewind, Kill, CompleteAndKill, Destroy);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    OnEnabling enableBehaviour = OnEnabling::Nothing;
    OnDisabling disableBehaviour = OnDisabling::Nothing;
    std::vector<Ref<TweenAnimation>> _animations;
};

/// A slider with a button at each end that moves it by one unit.
class VolumeSlider : public Component {
    COMPONENT(VolumeSlider);

public:
    Observable<float> Value() const;
    float GetValue() const;
    void SetValue(float value);
    void SetMaxValue(float max);
    void SetVolumeUnit(float unit) { _volumeUnit = unit; }

protected:
    void OnCreate() override;

private:
    Ref<Button> _downButton, _upButton;
    Ref<Slider> _slider;
    float _volumeUnit = 0.1f;
};

}  // namespace Lurewick
