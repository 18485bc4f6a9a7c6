#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/RewardModel.h"

namespace Engine {
class TweenAnimation;
}

namespace Lurewick {

class BuffEffectionViewModel;
class CooperationRoundMissionListDetailController;
class CooperationViewModel;
class MissionViewModel;
class PlayerViewModel;
class RoundResultBaseRewardDetail;
class RoundResultCurrencyDetail;
class RoundResultRewardItemsDetail;
class RoundResultSupporterDetail;
class SupporterViewModel;
struct FightingRewards;

/// `<resultPopup>`: counts up what a round or a run has paid. Its buttons come last, and the back key does nothing.
class RoundResultPopupController : public PopupController {
    COMPONENT(RoundResultPopupController);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    Task<> OnTransitionCompleteAsync() override;
    /// Fills SupporterExps, GoldExpReward and RewardModels.
    virtual void SetRewards() = 0;
    /// By default: CountUpAsync, ShowItemsAndButtonsAsync, and the buttons come alive.
    virtual Task<> PageDirectionAsync();

    /// SetRewards for a round, with the supporters in their slots.
    void SetRoundRewards(const FightingRewards& rewards);
    void SetEventInfo();
    /// Supporters, gold and experience.
    Task<> CountUpAsync();
    Task<> ShowItemsAndButtonsAsync();

    Ref<RoundResultCurrencyDetail> roundResultCurrencyDetail;
    Ref<RoundResultSupporterDetail> roundResultSupporterDetail;
    Ref<RoundResultBaseRewardDetail> roundResultBaseRewardDetail;
    Ref<RoundResultRewardItemsDetail> roundResultRewardItemsDetail;
    Ref<TweenAnimation> buttonGroup;
    Ref<CanvasGroup> buttonCanvasGroup;
    Inject<BuffEffectionViewModel> BuffVm;
    Inject<PlayerViewModel> PlayerVm;
    Inject<MissionViewModel> MissionVm;
    Inject<SupporterViewModel> SupporterVm;

    std::vector<Packet::Common::SupporterExp> SupporterExps;
    std::pair<int, int> GoldExpReward;
    std::vector<RewardModel> RewardModels;
};

class CooperationRoundResultPopupController : public RoundResultPopupController {
    COMPONENT(CooperationRoundResultPopupController);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void SetRewards() override;
    Task<> PageDirectionAsync() override;

private:
    void ClickHomeButton();
    void ClickRetryButton();

    Ref<CooperationRoundMissionListDetailController> roundMissionListDetail;
    Ref<Button> homeButton, retryButton;
    Inject<CooperationViewModel> _cooperationVm;
};

}  // namespace Lurewick
