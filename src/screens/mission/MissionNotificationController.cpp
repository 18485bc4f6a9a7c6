/*
 * Shows completed-mission toasts in turn and hands out tutorial missions as pages are visited.
 * Toasts wait in a queue that one routine drains, and a new one starts the routine only if none is
 * running. The tutorial check is a separate flow: it maps the page to a mission type, accepts the
 * mission, waits for its popup, and may then credit a nickname change made earlier.
 */
#include "screens/mission/MissionNotificationController.h"

#include "MasterData/MissionTables.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ViewKit.h"
#include "screens/supporter/NpcCells.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {

using MasterData::MissionType;
namespace Flow = FlowNavigationHelper;

namespace {

// Pages without a tutorial mission give an empty optional, which ends the check before any request
// is sent.
std::optional<MissionType> TutorialMissionOf(Page page) {
    switch (page) {
        case Page::UserInformation: return MissionType::ChangeNickname;
        case Page::Training: return MissionType::CompleteTraining;
        case Page::Supporter: return MissionType::SupporterUpgrade;
        case Page::Shop: return MissionType::ShopFreeGearBoxOpen;
        case Page::MatchReady: return MissionType::BattlePlay;
        case Page::Equipment: return MissionType::UpgradeItem;
        default: return std::nullopt;
    }
}

}  // namespace

DESCRIBE(MissionNotificationController, Component) {
    BIND(npcFrame, titleLabel, explainLabel, tweenAnimation, tweenDirectionTime, displayTime);
}

// Puts the toast at the start of its tween, so it is not seen in its end position before the first
// message.
void MissionNotificationController::OnCreate() { tweenAnimation->DORewindAll(); }

void MissionNotificationController::AddCompletedMissionList(MissionCompletedNotificationMessage notification) {
    _notificationList.push_back(std::move(notification));
    CheckDisplayDirection();
}

void MissionNotificationController::CheckDisplayDirection() {
    if (!_directionRoutine.IsRunning()) _directionRoutine = StartRoutine(PlayDirection());
}

Routine MissionNotificationController::PlayDirection() {
    while (!_notificationList.empty()) {
        // The reference stays valid across the waits: adding to the back of a deque does not move
        // its elements, and this entry is popped only after its toast has played back.
        const MissionCompletedNotificationMessage& message = _notificationList.front();
        titleLabel->SetText(message.Title);
        explainLabel->SetText(message.Description);
        npcFrame->Setup(message.SupporterCategory, message.IconName);

        tweenAnimation->DOPlayForwardsAll();
        // With the default times of 1 and 2 seconds, a toast has 3 seconds to slide in and be
        // read, then 2 to leave and pause, so the next one follows after about 5. The delays
        // ignore the game's time scale.
        co_await DelayUnscaled(displayTime + tweenDirectionTime);
        tweenAnimation->DOPlayBackwardsAll();
        co_await DelayUnscaled(displayTime);
        _notificationList.pop_front();
        co_await NextFrame();
    }
}

Task<> MissionNotificationController::TutorialMissionCheckAsync(Page pageEnum) {
    const auto type = TutorialMissionOf(pageEnum);
    if (!type || !Resolve<TutorialViewModel>().IsAllCompleted()) co_return;
    const TutorialMissionModelPtr model = _missionVm->GetTutorialMissionModelByMissionType(*type);
    // Only a Ready mission goes on, so one already accepted is not announced again on the next
    // visit.
    if (!model || !model->IsReady()) co_return;

    if ((co_await _missionVm->RequestAcceptMissionData(model)).IsFailure()) co_return;
    // Converted to the base pointer type, since that is the type the popup asks for under "model".
    co_await Flow::WaitForHidePushPopup(Popup::MissionNotification, {{"model", MissionStatusModelPtr(model)}});

    // Changing the name again would cost something, so an earlier change counts.
    if (type != MissionType::ChangeNickname || Resolve<PlayerViewModel>().NickNameChangeCount < 1) co_return;
    Flow::BeginNetworkProgress();
    // Lowers the progress guard on any way out of the scope, even if the request below throws.
    const Finally lowerGuard(Flow::EndNetworkProgress);
    _missionVm->AddMissionProgress(*type, 1, 0, model->Row->Index);
    co_await _missionVm->RequestCompletedMissionAsync();
    Broker::Publish(TutorialMissionSortMessage{});
}

}  // namespace Lurewick
