// Accepting, claiming and giving up from the mission detail popup. A flow that succeeds closes the popup and has its
// sheet sorted again; one that is refused leaves the popup as it was.

#include "MasterData/MissionTables.h"
#include "kit/AttributionHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "screens/ads/RewardedAd.h"
#include "screens/mission/MissionDetailPopupController.h"
#include "screens/mission/MissionRewards.h"
#include "screens/supporter/SupporterScreens.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::AdType;
using MissionRewards::CheckGearRoom;
namespace Flow = FlowNavigationHelper;

namespace {

/// The button rests for as long as this lives.
auto Rest(Ref<Button> button) {
    button->SetInteractable(false);
    return Finally([button] {
        if (button) button->SetInteractable(true);
    });
}

Task<PopupEndCode> ShowMissionRewardPopupAsync(const Packet::MissionRewardPacket::Res& claim,
                                               const MasterData::StoryMission* story = nullptr) {
    std::vector<RewardModel> rewards = MissionRewards::ListOf(claim);
    for (const auto& post : claim.reward_post) rewards.emplace_back(post);
    if (claim.reward_suppoter != 0) rewards.emplace_back(claim.reward_suppoter, 1, MasterData::RewardType::Supporter);
    if (story) rewards.emplace_back(story);
    return Flow::WaitForHidePushPopup(
        Popup::ReceiveReward,
        {{"reward_list", rewards}, {"title", FromUI("SUI000279")}, {"sound", EnumName(Fx::fx_btn_receive)}});
}

Task<PopupEndCode> ShowNoticeAsync(const std::string& explain) {
    return Flow::WaitForHidePushPopup(Popup::Message, {{"title", FromUI("SUI000134")}, {"explain", explain}});
}

/// The local copy follows what the server has done.
void SetSupporterExpFromMissionReward(const MasterData::StoryMission* row) {
    const auto supporter = Resolve<SupporterViewModel>().GetModelBySupporterType(
        static_cast<MasterData::SupporterType>(row->SupporterType));
    if (!supporter) return;
    if (supporter->NowExp < SupporterViewModel::GetLimitMcSupporterExp()) {
        supporter->NowExp += row->SupportExpAmounts;
    } else {
        Resolve<HeadlineController>().AddHeadline(
            Format(FromSystemMessage("SSE000022"), FromName(supporter->NameTerm)));
    }
}

}  // namespace

Task<> MissionDetailPopupController::AcceptStoryMissionActionAsync(StoryMissionModelPtr model) {
    const auto resting = Rest(bottomActionButton);
    if ((co_await _missionVm->RequestAcceptMissionData(model)).IsFailure()) co_return;
    // The player may have what it asks for already.
    if (const auto update = _missionVm->CheckPreviousProgressStoryMissionData(model)) {
        _missionVm->AddMissionProgressToStoryMissionUpdateList(*update, model);
        co_await _missionVm->RequestCompletedMissionAsync();
    }
    Broker::Publish(StoryMissionSortMessage{});
    CloseAsync();
}

Task<> MissionDetailPopupController::AcceptAccidentalMissionActionAsync(AccidentalMissionModelPtr model) {
    // The offer may have run out while it was being read.
    if (model->Row) {
        const auto resting = Rest(bottomActionButton);
        if ((co_await _missionVm->RequestAcceptMissionData(model)).IsFailure()) co_return;
    }
    Broker::Publish(AccidentalMissionSortMessage{});
    CloseAsync();
}

Task<std::optional<Packet::MissionRewardPacket::Res>> MissionDetailPopupController::ClaimAsync(int index,
                                                                                               MissionCategory category,
                                                                                               bool isAds) {
    const Claim claim = co_await _missionVm->RequestRewardMissionData(index, category, isAds);
    if (claim.IsFailure()) co_return std::nullopt;
    _missionVm->RequestCompletedMission();
    co_return claim;
}

/// A new supporter is presented only once this popup has gone, since a pop takes whatever is on top.
Task<> MissionDetailPopupController::CloseAsync(int unlockedSupporter) {
    if (Pushed) co_await Flow::Pop();
    if (unlockedSupporter == 0) co_return;
    Resolve<SupporterViewModel>().AddReadyToUnlockSupporterIndex(unlockedSupporter);
    Flow::PushPopup(Popup::SupporterUnlockDirection);
}

Task<> MissionDetailPopupController::CompleteStoryMissionActionAsync(StoryMissionModelPtr model) {
    if (!CheckGearRoom(model->Row->PackageIndex)) co_return;
    const auto resting = Rest(bottomActionButton);
    const auto claim = co_await ClaimAsync(model->Row->Index, MissionCategory::Story);
    if (!claim) co_return;
    SetSupporterExpFromMissionReward(model->Row);
    co_await ShowMissionRewardPopupAsync(*claim, model->Row);
    Broker::Publish(StoryMissionSortMessage{});
    Broker::Publish(RefreshPageMessage{});
    co_await CloseAsync(claim->reward_suppoter);
}

Task<> MissionDetailPopupController::CompleteTutorialMissionActionAsync(TutorialMissionModelPtr model) {
    if (!CheckGearRoom(model->Row->PackageIndex)) co_return;
    const auto resting = Rest(bottomActionButton);
    const auto claim = co_await ClaimAsync(model->Row->Index, MissionCategory::Tutorial);
    if (!claim) co_return;
    co_await ShowMissionRewardPopupAsync(*claim);
    const bool isLast = _missionVm->IsAllTutorialMissionClear();
    if (isLast) {
        Broker::Publish(TutorialCompleteMessage{});
        co_await ShowNoticeAsync(FromUI("SUI000498"));
    }
    co_await CloseAsync(claim->reward_suppoter);
    // The list is sorted again once this popup has gone from over it.
    if (!isLast) Broker::Publish(TutorialMissionSortMessage{});
}

Task<> MissionDetailPopupController::CompleteAccidentalMissionActionAsync(AccidentalMissionModelPtr model, bool isAds) {
    if (!model->Row) co_return co_await CloseAsync();
    if (!isAds && !CheckGearRoom(model->Row->PackageIndex)) co_return;
    const auto resting = Rest(bottomActionButton);
    const auto claim = co_await ClaimAsync(model->Row->Index, MissionCategory::Accidental, isAds);
    if (!claim) co_return;
    if (isAds) StartAdsCoolDown(claim->ad_next_date);
    co_await ShowMissionRewardPopupAsync(*claim);
    co_await CloseAsync(claim->reward_suppoter);
    // The slot is freed for another offer once this popup has gone from over it.
    _missionVm->DeleteAccidentalMission(model);
    Broker::Publish(AccidentalMissionSortMessage{});
}

Task<> MissionDetailPopupController::GiveUpActionAsync(AccidentalMissionModelPtr model) {
    AudioHelper::Play(Fx::fx_btn_cancel);
    // A refused give-up leaves the popup open and its button off; the offer is shown afresh when it is opened again.
    topActionButton->SetInteractable(false);
    if ((co_await _missionVm->RequestMissionAbandon(model->Row->Index)).IsFailure()) co_return;
    _missionVm->DeleteAccidentalMission(model);
    Broker::Publish(AccidentalMissionSortMessage{});
    topActionButton->SetInteractable(true);
    CloseAsync();
}

// An advertisement in place of the work

void MissionDetailPopupController::AdsViewAction(const AccidentalMissionModelPtr& model) {
    AudioHelper::Play(Fx::fx_btn_sub);
    if (!model->Row || !CheckGearRoom(model->Row->PackageIndex)) return;
    WatchAdFor(UntilPopped(), [=, this] { CompleteAdView(model); });
}

void MissionDetailPopupController::CompleteAdView(const AccidentalMissionModelPtr& model) {
    StopAdsEffect();
    CompleteAccidentalMissionActionAsync(model, true);
}

void MissionDetailPopupController::StartAdsCoolDown(DateTime nextDate) {
    constexpr double TickSeconds = 0.5;
    const auto ads = Resolve<AdvertisementsViewModel>().GetAdvertisementsModelByAdType(AdType::AccidentalMission);
    ads->SetDateTime(nextDate, NetworkService::Now());
    const double left = ads->GetLeftTime().TotalSeconds();
    TimeCheckHelper::RegisterRemainingTimeEvent(AdvertisementsModel::TimeCheckKey(AdType::AccidentalMission), left, {},
                                                {}, {}, TickSeconds);
    SetAdsButton();
    SetAdsViewCoolTimeString(left);
    AttributionHelper::SendAdsViewTrackingEvent(AdType::AccidentalMission);
}

}  // namespace Lurewick
