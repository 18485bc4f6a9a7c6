/*
 * Applies a level gain once on push, then holds the player on the celebration for a moment. The
 * push fills the texts and the reward list, applies the gain and reports it to missions and
 * tracking; the show starts the animations, particles and sound. The close button stays off from
 * the push until two seconds after the transition ends, and closing may lead on to the rating
 * popup.
 */
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "engine/ui/RecyclingList.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// Celebrates the levels gained and pays their rewards. Parameters: "level" before the gain, and its "amount".
class LevelUpPopupController : public PopupController {
    COMPONENT(LevelUpPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        SetActiveBackKey(false);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        _closeButton->SetInteractable(false);
        nowLevel = parameters.GetValueOrDefault("level", 0);
        levelupAmount = parameters.GetValueOrDefault("amount", 0);
        // Set once and not subscribed, so LevelUpProcess below does not change this text.
        levelText->SetText(std::to_string(_playerVm->Level().Value()));
        increaseTrainingPointLabel->SetText(Format(
            LocalizeHelper::FromUI("SUI000200"), PlayerViewModel::GetTrainingPointByLevelUp(nowLevel, levelupAmount)));
        std::vector<RewardModel> rewards;
        for (const auto& reward : PlayerViewModel::GetLevelUpRewards(nowLevel, levelupAmount))
            rewards.emplace_back(reward);
        loopScrollRect->Show(rewards);
        // Without a gain the popup still shows its texts and list, but applies, counts and tracks
        // nothing.
        if (levelupAmount == 0) return;

        _playerVm->LevelUpProcess(nowLevel, levelupAmount);
        Resolve<MissionViewModel>().AddMissionProgressByLevelUp(levelupAmount);
        Resolve<MissionViewModel>().RequestAllMissionUpdate();
        // The marketing side counts a level as achieved once it is left behind.
        AttributionHelper::SendLevelUpTrackingEvent(nowLevel);
    }

    /// The celebration starts as the popup begins to show, not after its fade.
    void OnShow() override {
        PopupController::OnShow();
        pressScreenTweenAnimation->GetGameObject()->SetActive(true);
        pressScreenTweenAnimation->DORestartAll();
        levelUpTweenAnimation->DORestartAll();
        levelUpParticle->Play();
        AudioHelper::Play(Fx::fx_ui_levelup);
    }

    Task<> OnTransitionCompleteAsync() override {
        constexpr float HoldSeconds = 2;
        co_await Delay(HoldSeconds, Token());
        _closeButton->SetInteractable(true);
    }

    void OnClickClose() override {
        constexpr int RatingLevel = 3;
        AudioHelper::Play(Fx::fx_btn_common);
        // Asks for a rating only when this gain crosses level 3: from 2 by 1 it asks, from 3 by 1
        // it does not. A missing "level" counts as 0 and does not ask either.
        Close(nowLevel >= 1 && nowLevel < RatingLevel && nowLevel + levelupAmount >= RatingLevel);
    }

    // Static, with its flag by value, so nothing here reads the popup after Pop has taken it away.
    // The rating popup waits until that Pop is done.
    static Task<> Close(bool askForRating) {
        co_await FlowNavigationHelper::Pop();
        if (askForRating) FlowNavigationHelper::PushPopup(Popup::Rate);
    }

    Ref<Text> levelText, increaseTrainingPointLabel;
    Ref<TweenAnimation> levelUpTweenAnimation, pressScreenTweenAnimation;
    Ref<ParticleSystem> levelUpParticle;
    Ref<RecyclingList> loopScrollRect;

    Inject<PlayerViewModel> _playerVm;
    int nowLevel = 0;
    int levelupAmount = 0;
};

DESCRIBE(LevelUpPopupController, PopupController) {
    BIND(levelText, increaseTrainingPointLabel, levelUpTweenAnimation, pressScreenTweenAnimation, levelUpParticle,
         loopScrollRect);
}

}  // namespace Lurewick
