/*
 * Shows a popup with the rewards just received and, on request, plays the opening of a box first.
 * OnPrepareAsync starts the box and turns the back key off, OnPush fills the title and the list,
 * and OnShow plays the requested sound. The animation has to raise EndRandomBox, since that event
 * hides the box and turns the back key on again.
 */
#include "BaseFrame/Utility/SceneComponents.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "state/RewardModel.h"

namespace Lurewick {

/// Lists what was just received. Parameters: "title", "reward_list" (std::vector<RewardModel>), "sound" (the name of an
/// effect) and "isRandomBox" (a box opens first).
class ReceiveRewardPopupController : public PopupController {
    COMPONENT(ReceiveRewardPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        randomBoxAniObserver->Register("EndRandomBox", [this] {
            SetActiveBackKey(true);
            randomBoxObj->SetActive(false);
        });
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        const bool isRandomBox = parameters.GetValueOrDefault("isRandomBox", false);
        // Set for both cases, so a push without a box also undoes a lock left by a box whose end
        // event never came.
        SetActiveBackKey(!isRandomBox);
        if (isRandomBox) {
            AudioHelper::Play(Fx::fx_openitem_pot);
            randomBoxObj->SetActive(true);
            randomBoxAni->Play("HoneyPot");
        }
        return PopupController::OnPrepareAsync(parameters);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        titleLabel->SetText(parameters.GetValue<std::string>("title"));
        // An empty title hides its label.
        titleLabel->SetActive(!titleLabel->GetText().empty());
        loopScrollRect->Show(parameters.GetValue<std::vector<RewardModel>>("reward_list"));
        // Only stored here; OnShow plays it and empties the name.
        _playSoundName = parameters.GetValue<std::string>("sound");
    }

    void OnShow() override {
        PopupController::OnShow();
        // Once for each push: a popup that closes over this one shows it again, and nothing new was received then.
        if (!_playSoundName.empty()) AudioHelper::PlayToStringName(std::exchange(_playSoundName, {}));
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_sub);
        PopupController::OnClickClose();
    }

    void OnPop() override {
        // The popup can be popped before the end event, and the box must not still be there at the
        // next push.
        randomBoxObj->SetActive(false);
        PopupController::OnPop();
    }

    Ref<Text> titleLabel;
    Ref<RecyclingList> loopScrollRect;
    Ref<GameObject> randomBoxObj;
    Ref<Animator> randomBoxAni;
    Ref<AnimationEventObserver> randomBoxAniObserver;
    // The sound still to be played for this push; empty when none was given or it has been played.
    std::string _playSoundName;
};

DESCRIBE(ReceiveRewardPopupController, PopupController) {
    BIND(titleLabel, loopScrollRect, randomBoxObj, randomBoxAni, randomBoxAniObserver);
}

}  // namespace Lurewick
