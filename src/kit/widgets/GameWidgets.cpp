#include "kit/widgets/GameWidgets.h"

#include "MasterData/AccountTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/GameTexts.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

using MasterData::Currency;
using MasterData::CurrencyType;

DESCRIBE(LabelButton, Component) { BIND_OPTIONAL(targetLabel); }

void LabelButton::SetLabel(std::string label) {
    if (!targetLabel) targetLabel = GetComponentInChildren<Text>(true);
    targetLabel->SetText(std::move(label));
}

Button* LabelButton::TargetButton() const { return GetComponent<Button>(); }

DESCRIBE(CurrencyButton, LabelButton) { BIND(priceLabel, priceImage); }

void CurrencyButton::SetCurrencyLabel(int currencyAmount) {
    priceLabel->SetText(CurrencyTool::ToString(currencyAmount));
}

void CurrencyButton::SetCurrencyLabel(int currencyAmount, int comparedAmount) {
    priceLabel->SetText(CurrencyTool::ToColorString(currencyAmount, comparedAmount));
}

void CurrencyButton::SetCurrencyLabel(CurrencyType currencyType) {
    const Currency* row = MasterData::TableExtension::GetItemByType(Currency::Manager, currencyType);
    if (!row || std::exchange(_nowCurrencyType, currencyType) == currencyType) return;
    if (const auto icon = ItemSpriteHelper::GetRewardIconSprite(MasterData::RewardType::Currency, row->Index))
        ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, priceImage);
}

void CurrencyButton::SetCurrencyLabel(CurrencyType currencyType, int currencyAmount, int comparedAmount) {
    SetCurrencyLabel(currencyType);
    SetCurrencyLabel(currencyAmount, comparedAmount);
}

DESCRIBE(TweenController, Component) {
    BIND(enableBehaviour, disableBehaviour);
    BIND_OPTIONAL(_animations);
}

void TweenController::OnCreate() {
    if (!_animations.empty()) return;
    for (auto* animation : GetComponentsInChildren<TweenAnimation>(true)) _animations.emplace_back(animation);
}

void TweenController::OnEnable() {
    for (TweenAnimation* animation : _animations) {
        if (animation && enableBehaviour == OnEnabling::Play) animation->GetTween().Play();
        if (animation && enableBehaviour == OnEnabling::Restart) animation->Restart();
    }
}

void TweenController::OnDisable() {
    for (TweenAnimation* animation : _animations) {
        if (!animation) continue;
        switch (disableBehaviour) {
            case OnDisabling::Nothing: break;
            case OnDisabling::Pause: animation->GetTween().Pause(); break;
            case OnDisabling::Rewind: animation->Rewind(); break;
            case OnDisabling::Kill: animation->GetTween().Kill(); break;
            case OnDisabling::CompleteAndKill: animation->GetTween().Kill(true); break;
            case OnDisabling::Destroy: Destroy(animation->GetGameObject()); break;
        }
    }
}

DESCRIBE(VolumeSlider, Component) { BIND(_downButton, _upButton, _slider, _volumeUnit); }

void VolumeSlider::OnCreate() {
    _downButton->OnClick.Subscribe(this, [this] { SetValue(GetValue() - _volumeUnit); });
    _upButton->OnClick.Subscribe(this, [this] { SetValue(GetValue() + _volumeUnit); });
}

Observable<float> VolumeSlider::Value() const { return _slider->OnValueChanged; }
float VolumeSlider::GetValue() const { return _slider->Value(); }
void VolumeSlider::SetValue(float value) { _slider->SetValue(value); }
void VolumeSlider::SetMaxValue(float max) { _slider->SetMaxValue(max); }

}  // namespace Lurewick
