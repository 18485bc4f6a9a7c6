/*
 * Two popups that stand at either end of a stat's training: one shows what the next level brings
 * and sends the request to begin, the other presents the level just reached. Both take their input
 * from the push parameters and fill their elements from it in OnPush. Stat icons come from
 * TrainingTexts and stat names from StatusViewModel, so both popups show a stat alike. The first
 * also keeps the pushed model, because the tap that uses it comes later.
 */
#include "BaseFrame/UI/Images.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "screens/ads/RewardedAd.h"
#include "screens/training/TrainingTexts.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"

namespace Lurewick {

using LocalizeHelper::FromUI;

/// Starts the training of the parameter "model", plainly or after an advertisement.
class TrainingProgressPopupController : public PopupController {
    COMPONENT(TrainingProgressPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(confirmButton, this, Fx::fx_btn_common, [this] { StartTraining(false); });
        // Both buttons end in StartTraining and differ only in the flag. Here the call is a
        // callback given to WatchAdFor, so it can come well after the tap, when the other button
        // may already have been used.
        OnClick(adsButton->button, this, Fx::fx_btn_common,
                [this] { WatchAdFor(Token(), [this] { StartTraining(true); }); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // Without a model nothing below can be filled in, and StartTraining returns at once while
        // _model is empty.
        if (!parameters.ContainsKey("model")) return;
        _model = parameters.GetValue<PlayerStatusModel>("model");
        adsButton->SetButtonText(FromUI("SUI000585"));
        adsButton->SetActiveGuide(false);
        adsButton->InitializeDirection();
        adsButton->StartDirection();
        for (const auto& image : {nowStatImage, nextStatImage})
            image->SetSpriteName(TrainingTexts::GetStatusIconName(_model->TrainingType));
        nowStatText->SetText(std::to_string(_model->Level));
        nextStatText->SetText(std::to_string(_model->Level + 1));
        // The time belongs to the step from the present level to the next: at level 7 the texts
        // read 7 and 8, and the duration is looked up with level 7.
        remainTimeText->SetText(TrainingTexts::GetTrainingTime(*_model));
        contentText->SetText(Format(FromUI("SUI000574"), StatusViewModel::GetStatusName(_model->TrainingType)));
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_sub);
        PopupController::OnClickClose();
    }

    void StartTraining(bool isAds) {
        // Taking the model out of the member makes the start a one-time act. A second tap, or an
        // advertisement that ends after a plain start, finds it empty and sends no second request.
        const auto model = std::exchange(_model, {});
        if (!model) return;
        // The callback captures only the flag and nothing of the popup, which is popped below
        // without waiting for the answer. The view is reported only once the request has
        // succeeded.
        Resolve<StatusViewModel>().RequestStartTraining(model->TrainingType, isAds).OnSuccess([isAds] {
            if (isAds) AttributionHelper::SendAdsViewTrackingEvent(MasterData::AdType::Training);
        });
        FlowNavigationHelper::Pop();
    }

    Ref<AtlasImage> nowStatImage, nextStatImage;
    Ref<Text> nowStatText, nextStatText, remainTimeText, contentText;
    Ref<AdsButton> adsButton;
    Ref<Button> confirmButton;
    // Filled by OnPush and emptied by the first StartTraining, so it holds a value only while a
    // start is still possible.
    std::optional<PlayerStatusModel> _model;
};

DESCRIBE(TrainingProgressPopupController, PopupController) {
    BIND(nowStatImage, nowStatText, nextStatImage, nextStatText, remainTimeText, contentText, adsButton, confirmButton);
}

/// Celebrates a finished training. Parameters: "status_type", and "status_amount" for the new level.
class TrainingCompletePopupController : public PopupController {
    COMPONENT(TrainingCompletePopupController);

    void OnPush(Parameters parameters) override {
        constexpr std::array Descriptions{"SUI000521", "SUI000522", "SUI000523", "SUI000524", "SUI000525"};
        PopupController::OnPush(parameters);
        const auto type = parameters.GetValue<MasterData::TrainingType>("status_type");
        const int level = parameters.GetValueOrDefault("status_amount", 0);
        for (const auto& image : iconImage) image->SetSpriteName(TrainingTexts::GetStatusIconName(type));
        titleText->SetText(Format(FromUI("SUI000526"), StatusViewModel::GetStatusName(type)));
        avatarController->Setup(Resolve<AvatarViewModel>().MyAvatar);
        // The parameter carries the level already reached, so the old one is derived: for 8 the
        // texts show 7 and 8.
        originStatusText->SetText(std::to_string(level - 1));
        nextStatusText->SetText(std::to_string(level));
        // Training types count from 1 and the array from 0: type 1 takes SUI000521 and type 5
        // takes SUI000525. A type outside 1 to 5 makes at() throw.
        descText->SetText(FromUI(Descriptions.at(ToInt(type) - 1)));
        AudioHelper::Play(Fx::fx_ui_good01);
        AudioHelper::Play(Fx::fx_ui_whistle2);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_sub);
        PopupController::OnClickClose();
    }

    Ref<Text> titleText, originStatusText, nextStatusText, descText;
    Ref<AvatarImageController> avatarController;
    std::vector<Ref<AtlasImage>> iconImage;
};

DESCRIBE(TrainingCompletePopupController, PopupController) {
    BIND(titleText, originStatusText, nextStatusText, descText, avatarController, iconImage);
}

}  // namespace Lurewick
