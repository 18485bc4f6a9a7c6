/*
 * Plays the result of a round as a fixed sequence: supporters, gold and experience, items, and
 * then the buttons. A push first hides the buttons and lets the derived popup hand over its
 * rewards, and the sequence starts when the transition is complete. The steps read only what
 * SetRoundRewards stored, so SetRewards has to call it during the push. The cooperation popup adds
 * its mission list and, after the sequence, may ask for a shop recommendation.
 */
#include "modes/result/RoundResultPopupController.h"

#include "engine/animation/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "fighting/controls/CooperationRoundMissionListDetailController.h"
#include "kit/ViewKit.h"
#include "modes/result/RoundResultDetails.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

// The sequence holds four of these pauses, so they alone take a second before the buttons respond.
constexpr float StepSeconds = 0.25f;

}  // namespace

DESCRIBE(RoundResultPopupController, PopupController) {
    BIND(roundResultSupporterDetail, roundResultBaseRewardDetail, roundResultRewardItemsDetail, buttonGroup,
         buttonCanvasGroup);
    BIND_OPTIONAL(roundResultCurrencyDetail);
}

void RoundResultPopupController::OnCreate() {
    // With the back key off, the player leaves through the buttons, which stay dead until the
    // sequence ends.
    SetActiveBackKey(false);
    PopupController::OnCreate();
}

void RoundResultPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    buttonGroup->DORewindAll();
    buttonCanvasGroup->SetAlpha(0);
    buttonCanvasGroup->SetInteractable(false);
    // Must come before the next line, which decides from the new list whether to show the empty
    // notice.
    SetRewards();
    roundResultRewardItemsDetail->SetRewardState(static_cast<int>(RewardModels.size()));
}

Task<> RoundResultPopupController::OnTransitionCompleteAsync() { return PageDirectionAsync(); }

void RoundResultPopupController::SetRoundRewards(const FightingRewards& rewards) {
    SupporterExps = rewards.SupporterExps;
    GoldExpReward = {rewards.AccumulatedGold, rewards.AccumulatedExp};
    RewardModels = rewards.RewardItems;
    roundResultSupporterDetail->SetSupporterInfo(SupporterVm->GetAllEquippedSupporterConfirmModels());
}

void RoundResultPopupController::SetEventInfo() {
    roundResultSupporterDetail->SetEventInfo();
    roundResultBaseRewardDetail->SetEventInfo();
}

Task<> RoundResultPopupController::PageDirectionAsync() {
    co_await CountUpAsync();
    co_await ShowItemsAndButtonsAsync();
    // Reached only if no step was cancelled, so an interrupted sequence leaves the buttons dead.
    buttonCanvasGroup->SetInteractable(true);
}

Task<> RoundResultPopupController::CountUpAsync() {
    const CancellationToken pushed = Token();
    co_await roundResultSupporterDetail->DirectionAsync(SupporterExps);
    co_await Delay(StepSeconds, pushed);
    co_await roundResultBaseRewardDetail->DirectionAsync(GoldExpReward);
    // The reward panel waits on its own life token, not on this one. The check keeps the items
    // from appearing if this push was cancelled in the meantime, for example while the level-up
    // popup was open.
    pushed.ThrowIfCancellationRequested();
}

Task<> RoundResultPopupController::ShowItemsAndButtonsAsync() {
    co_await Delay(StepSeconds, Token());
    roundResultRewardItemsDetail->Direction(RewardModels);
    co_await Delay(StepSeconds, Token());
    buttonGroup->DORestartAll();
    co_await Delay(StepSeconds, Token());
}

DESCRIBE(CooperationRoundResultPopupController, RoundResultPopupController) {
    BIND(roundMissionListDetail, homeButton, retryButton);
}

void CooperationRoundResultPopupController::OnCreate() {
    RoundResultPopupController::OnCreate();
    OnClick(homeButton, this, Fx::fx_btn_main, &Self::ClickHomeButton);
    OnClick(retryButton, this, Fx::fx_btn_main, &Self::ClickRetryButton);
}

void CooperationRoundResultPopupController::OnPush(Parameters parameters) {
    RoundResultPopupController::OnPush(parameters);
    const CooperateAnalytics& round = _cooperationVm->Analytics;
    // The flags go in a fixed order, the MVP first and then the three goals.
    roundMissionListDetail->SetMissionList(_cooperationVm->RoundMissionString(),
                                           _cooperationVm->SelectedRoundModel->Data->RewardRandomAmounts,
                                           {round.IsMvp, round.IsGoal[0], round.IsGoal[1], round.IsGoal[2]});
}

void CooperationRoundResultPopupController::SetRewards() { SetRoundRewards(_cooperationVm->RewardBox); }

Task<> CooperationRoundResultPopupController::PageDirectionAsync() {
    co_await RoundResultPopupController::PageDirectionAsync();
    // Being MVP does not count here. One goal out of three sets the flag, and two do not.
    if (std::ranges::count(_cooperationVm->Analytics.IsGoal, true) <= 1) _cooperationVm->IsShopRecommendPop = true;
}

void CooperationRoundResultPopupController::ClickHomeButton() {
    FlowNavigationHelper::GoBackHome(TransitionType::LoadingPage);
}

void CooperationRoundResultPopupController::ClickRetryButton() {
    // Trying again leads to the cooperation page, not straight into another fight.
    FlowNavigationHelper::ChangePage(Page::Cooperation, {}, TransitionType::LoadingPage);
}

}  // namespace Lurewick
