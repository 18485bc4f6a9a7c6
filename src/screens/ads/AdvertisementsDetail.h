#pragma once

#include <functional>
#include <string>

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/core/Math.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Lurewick {

class AdvertisementsViewModel;

/// The button that offers an advertisement, with a guide line under it; in templates it is `<adsButton>`.
class AdsButton : public Component {
    COMPONENT(AdsButton);

public:
    Ref<Button> button;

    void SetActive(bool active);
    void SetButtonText(std::string text);
    /// An empty text hides the line.
    void SetGuideText(std::string text);
    void SetActiveGuide(bool active);
    void SetInteractable(bool interactable);
    void SetTargetGraphicColor(Color color);
    /// These two stop and start the movement that draws the eye.
    void InitializeDirection();
    void StartDirection();

private:
    Ref<Text> buttonText, guideText;
    Ref<GameObject> guideObj;
    Ref<RectTransform> iconImageScaleTransform, effectImageMoveTransform;
};

/// Drives one AdsButton for one kind of advertisement: ready, watching, reporting, cooling down.
class AdvertisementsDetail : public Component {
    COMPONENT(AdvertisementsDetail);

public:
    /// `adsCompleteAction` grants what the view pays. With `hookingNextAction` the host draws the countdown itself.
    void InitializeAdsDetail(MasterData::AdType adType, std::function<void()> adsReadyAction,
                             std::function<void()> adsCompleteAction,
                             std::function<void(double)> hookingNextAction = {});
    /// Shows the present state. True while the advertisement cools down.
    bool HasAdsTimeCheckKey();
    /// For when the host is hidden or popped; the cool-down runs on.
    void DeInitializeDetail();

private:
    void OnCreate() override;
    void ClickAdsView();
    void ReportView();
    void Next(double value);
    void Complete();
    double SecondsLeft() const;

    Ref<AdsButton> adsButton;
    Inject<AdvertisementsViewModel> _adsVm;
    MasterData::AdType _adType{};
    std::string _timeEventKey;
    std::function<void()> _adsViewReadyAction, _adsViewCompleteAction;
    std::function<void(double)> _hookingNextAction;
};

}  // namespace Lurewick
