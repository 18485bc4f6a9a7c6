/*
 * Runs an advertisement button through its cycle of ready, watched, reported and cooling down.
 * InitializeAdsDetail must come first, since it sets the kind and the timer key that the other
 * steps read; HasAdsTimeCheckKey then shows the ready state or the countdown. A press leads to the
 * report of the view, whose success registers the timer and shows the state again. The cool-down
 * is kept by TimeCheckHelper under the key, and this component only listens to it.
 */
#include "screens/ads/AdvertisementsDetail.h"

#include "BaseFrame/Utility/CallSafe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "online/TimeTool.h"
#include "screens/ads/RewardedAd.h"
#include "state/ads/AdvertisementsViewModel.h"

namespace Lurewick {

namespace {

constexpr float DirectionSeconds = 1.5f;
constexpr Vector3 IconPunch{0.1f, 0.1f, 1};
constexpr int IconVibrato = 6;
// The streak of light sweeps across the button from beyond its left edge.
constexpr Vector2 EffectRest{-270.5f, 45.2f};
// Ten units to the right of the resting place, from where each sweep begins.
constexpr Vector2 EffectStart{-260.5f, 45.2f};
constexpr Vector2 EffectEnd{200, 0};

}  // namespace

DESCRIBE(AdsButton, Component) {
    BIND(button, buttonText, guideText, guideObj, iconImageScaleTransform, effectImageMoveTransform);
}

void AdsButton::SetActive(bool active) { GetGameObject()->SetActive(active); }

void AdsButton::SetButtonText(std::string text) { buttonText->SetText(std::move(text)); }

void AdsButton::SetGuideText(std::string text) {
    // Setting a text also shows the line, so a caller that wants it hidden must call
    // SetActiveGuide afterwards.
    SetActiveGuide(!text.empty());
    guideText->SetText(std::move(text));
}

void AdsButton::SetActiveGuide(bool active) { guideObj->SetActive(active); }

void AdsButton::SetInteractable(bool interactable) { button->SetInteractable(interactable); }

void AdsButton::SetTargetGraphicColor(Color color) { button->TargetGraphic()->SetColor(color); }

// The tweens loop forever and would overwrite the resting values, so they are killed before scale
// and position are put back.
void AdsButton::InitializeDirection() {
    KillTweens(iconImageScaleTransform);
    KillTweens(effectImageMoveTransform);
    iconImageScaleTransform->SetLocalScale(Vector3(1));
    effectImageMoveTransform->SetAnchoredPosition(EffectRest);
}

void AdsButton::StartDirection() {
    // Starting from rest keeps a repeated call from stacking a second pair of endless tweens on
    // the first.
    InitializeDirection();
    PunchScale(iconImageScaleTransform, IconPunch, DirectionSeconds, IconVibrato)
        .SetEase(Ease::OutBack)
        .SetLoops(LoopForever);
    effectImageMoveTransform->SetAnchoredPosition(EffectStart);
    TweenAnchoredPosition(effectImageMoveTransform, EffectEnd, DirectionSeconds)
        .SetEase(Ease::OutBack)
        .SetLoops(LoopForever);
}

DESCRIBE(AdvertisementsDetail, Component) { BIND(adsButton); }

void AdvertisementsDetail::OnCreate() { OnClick(adsButton->button, this, Fx::fx_btn_sub, &Self::ClickAdsView); }

void AdvertisementsDetail::InitializeAdsDetail(MasterData::AdType adType, std::function<void()> adsReadyAction,
                                               std::function<void()> adsCompleteAction,
                                               std::function<void(double)> hookingNextAction) {
    _adType = adType;
    _timeEventKey = AdvertisementsModel::TimeCheckKey(adType);
    _adsViewReadyAction = std::move(adsReadyAction);
    _adsViewCompleteAction = std::move(adsCompleteAction);
    _hookingNextAction = std::move(hookingNextAction);
}

void AdvertisementsDetail::DeInitializeDetail() {
    adsButton->InitializeDirection();
    // Only this component's listener goes. Calling HasAdsTimeCheckKey later picks the countdown up
    // again.
    TimeCheckHelper::RemoveTimeCheckEvent(_timeEventKey, this);
}

double AdvertisementsDetail::SecondsLeft() const {
    return _adsVm->GetAdvertisementsModelByAdType(_adType)->GetLeftTime().TotalSeconds();
}

bool AdvertisementsDetail::HasAdsTimeCheckKey() {
    // No timer under the key means that nothing is cooling down, so the button is made ready at
    // once.
    if (!TimeCheckHelper::HasTimeCheckEvent(_timeEventKey)) {
        Complete();
        return false;
    }
    // The time left can already have run out while the timer is still registered; -0.4 would be
    // shown as 0.
    const double seconds = std::max(SecondsLeft(), 0.0);
    adsButton->SetGuideText(LocalizeHelper::FromSystemMessage("SSE000042"));
    adsButton->SetInteractable(false);
    adsButton->SetButtonText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)));
    adsButton->SetTargetGraphicColor(ColorHelper::AdvertisementsInActiveColor);
    adsButton->InitializeDirection();
    TimeCheckHelper::AddTimeCheckEvent(
        _timeEventKey, this, [this](double left) { Next(left); }, [this] { Complete(); });
    // Shows the first value now instead of waiting for the timer's next tick. With a hook set,
    // this is also how the host gets its starting value.
    Next(seconds);
    return true;
}

void AdvertisementsDetail::Next(double value) {
    // A hook replaces the button's own countdown text, which then stays at the value set when the
    // cool-down was shown.
    if (_hookingNextAction) return _hookingNextAction(value);
    adsButton->SetButtonText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(value)));
}

// Reached both from HasAdsTimeCheckKey without a timer and from the timer's end. The ready action
// comes last, so that what the host changes on the button is not overwritten here.
void AdvertisementsDetail::Complete() {
    adsButton->SetButtonText(
        Format(LocalizeHelper::FromUI("SUI000628"), _adsVm->GetAdvertisementsModelByAdType(_adType)->ProcessTime));
    adsButton->SetActiveGuide(false);
    adsButton->SetInteractable(true);
    adsButton->SetTargetGraphicColor(ColorHelper::AdvertisementsActiveColor);
    adsButton->StartDirection();
    adsButton->SetActive(true);
    CallSafe(_adsViewReadyAction);
}

void AdvertisementsDetail::ClickAdsView() {
    // The reward passed on is only the report; what the view pays waits for the request to
    // succeed.
    WatchAdFor(this, [this] { ReportView(); },
               {.music = Bgm::bgm_ui_episode, .beforeExplaining = [this] { adsButton->SetInteractable(true); }});
}

// If the request does not succeed, none of this runs: nothing is granted and no cool-down starts.
void AdvertisementsDetail::ReportView() {
    _adsVm->RequestAdvertisingView(_adType).OnSuccess(this, [this] {
        CallSafe(_adsViewCompleteAction);
        // Must come before HasAdsTimeCheckKey, which would otherwise find no timer and offer the
        // advertisement again at once. The seconds are read after the request has succeeded, not
        // when it is sent.
        TimeCheckHelper::RegisterRemainingTimeEvent(_timeEventKey, SecondsLeft(), {}, {}, {},
                                                    AdvertisementsModel::TimeCheckInterval);
        HasAdsTimeCheckKey();
        AttributionHelper::SendAdsViewTrackingEvent(_adType);
    });
}

}  // namespace Lurewick
