/*
 * Shows the gold badge and star rewards of an episode and carries out their claims. Both kinds
 * draw through BroadcastRewardTile, which reports a click as Claimed; the gold badge controller
 * acts on that directly, while a star cell publishes a message that its detail controller picks
 * up. Both paths meet in ProcessGetReward, which asks the server, shows the popups, redraws and
 * announces the result. SetRewardData has to come before a claim, because it stores the row and
 * the episode that the claim uses.
 */
#include "modes/broadcast/BroadcastRewards.h"

#include "BaseFrame/UI/Bars.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"
#include "screens/hud/Tooltips.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

using MasterData::TableName;

constexpr const char *ClaimableColorCode = "F9E224", *PlainColorCode = "C6C6C6";
constexpr int StarsPerRound = 3;

RewardModel RewardOf(const auto* row) { return {row->RewardId, row->RewardAmounts, row->RewardType}; }

// Taken outranks earned: a reward already received stays Received although its condition is still
// met.
RoundRewardState StateOf(bool isTaken, bool isEarned) {
    return isTaken ? RoundRewardState::Received : isEarned ? RoundRewardState::Rewardable : RoundRewardState::None;
}

}  // namespace

DESCRIBE(BroadcastRewardTile, Component) {
    BIND(rewardButton, claimableTween, rewardImage, rewardAmountLabel, receivedObj, claimableObj, tooltip);
}

void BroadcastRewardTile::OnCreate() {
    rewardButton->OnClick.Subscribe(this, [this] {
        // Gear needs a free place in the inventory. Without one the click offers to make room and
        // Claimed is not emitted, so no request goes out.
        _isGear && !Resolve<ItemViewModel>().IsPossibleToAcquireEquip() ? OfferInventoryRoom() : Claimed.Emit();
    });
}

void BroadcastRewardTile::Show(const RewardModel& reward, RoundRewardState state, bool allReceived, TableName table,
                               int index) {
    const bool isClaimable = state == RoundRewardState::Rewardable;
    // Kept for the click handler, which runs later and no longer has the reward at hand.
    _isGear = reward.RewardType == MasterData::RewardType::Gear;
    if (const auto icon = ItemSpriteHelper::GetRewardIconSprite(reward.RewardType, reward.ItemIndex))
        ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, rewardImage);
    rewardAmountLabel->SetText(CurrencyTool::ToString(reward.Amount));
    ChangeColorToHex(rewardAmountLabel, isClaimable ? ClaimableColorCode : PlainColorCode);
    // Rewards that are taken or not yet earned cannot be pressed, so Claimed comes from claimable
    // tiles alone.
    rewardButton->SetInteractable(isClaimable);
    claimableObj->SetActive(isClaimable);
    receivedObj->SetActive(state == RoundRewardState::Received);
    // The row's index is passed just while this reward cannot be claimed and the episode still has
    // others to receive; otherwise it is 0.
    tooltip->SetTooltip(table, isClaimable || allReceived ? 0 : index);
    // Tiles are shown again with new states, so the animation is rewound as well as started;
    // otherwise a tile just claimed would go on playing it.
    isClaimable ? claimableTween->DORestartAll() : claimableTween->DORewindAll();
}

DESCRIBE(BroadcastRewardBaseController, Component) {}

// The parameters are taken by value because the coroutine still needs them after its waits, when
// the caller's objects may be gone.
Task<bool> BroadcastRewardBaseController::ProcessGetReward(int index, BroadcastEpisodeModelPtr episodeModel,
                                                           Packet::StarBadgeType starBadgeType,
                                                           RewardModel rewardModel) {
    const auto request = EpisodeVm->RequestGetStarBadgeReward(index, episodeModel, starBadgeType);
    const auto response = co_await request;
    if (request.IsSuccess()) {
        Resolve<MissionViewModel>().RequestCompletedMission();
        // Each popup is awaited until it is hidden, so the supporter's unlock never covers the
        // reward and the redraw below comes after both.
        co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::ReceiveReward,
                                                            {{"title", LocalizeHelper::FromUI("SUI000277")},
                                                             {"reward_list", std::vector{rewardModel}},
                                                             {"sound", "fx_btn_receive"}});
        // 0 means that no supporter came with the reward.
        if (response.reward_suppoter != 0) {
            // Registered before the popup opens, since the popup is given no index of its own.
            Resolve<SupporterViewModel>().AddReadyToUnlockSupporterIndex(response.reward_suppoter);
            co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::SupporterUnlockDirection);
        }
    }
    // Runs after a failed request too, so the tiles show what the model holds now, whichever way
    // it went. The message that follows tells the broadcast page to update the episode's reward
    // mark.
    SetRewardData(_episodeIndex);
    Broker::Publish(RewardMsg{episodeModel});
    co_return request.IsSuccess();
}

DESCRIBE(BroadcastGoldBadgeRewardDetailController, BroadcastRewardBaseController) {
    BIND(rewardTile, progressLabel, getRewardObjs);
}

void BroadcastGoldBadgeRewardDetailController::OnCreate() {
    rewardTile->Claimed.Subscribe(this, [this] { ClickGetRewardButton(); });
}

void BroadcastGoldBadgeRewardDetailController::SetRewardData(int episodeIndex) {
    _episodeIndex = episodeIndex;
    _goldBadgeRewardRow =
        MasterData::TableExtension::GetItemByEpisodeIndex(MasterData::GoldBadgeReward::Manager, episodeIndex);
    // The reference is used for this call only; the claim looks the episode up again by its index.
    const BroadcastEpisodeModel& episode = *EpisodeVm->GetEpisode(episodeIndex);
    rewardTile->Show(RewardOf(_goldBadgeRewardRow),
                     StateOf(episode.GoldBadgeRewardData.is_get, episode.ReceivableGoldBadge()),
                     episode.AllReceiveReward(), TableName::GoldBadgeReward, _goldBadgeRewardRow->Index);
    const int count = episode.GoldenBadgeCount();
    progressLabel->SetText(Format("{0}/{1}", count, static_cast<int>(episode.Rounds.size())));
    // With 2 gold badges in an episode of 5 rounds, the label reads 2/5 and the first two objects
    // light up.
    for (int i = 0; i < std::ssize(getRewardObjs); ++i) getRewardObjs[i]->SetActive(i < count);
}

void BroadcastGoldBadgeRewardDetailController::ClickGetRewardButton() {
    ProcessGetReward(_goldBadgeRewardRow->Index, EpisodeVm->GetEpisode(_episodeIndex), Packet::StarBadgeType::GoldBadge,
                     RewardOf(_goldBadgeRewardRow));
}

DESCRIBE(BroadcastStarRewardCell, Component) { BIND(rewardTile, rewardValueLabel); }

void BroadcastStarRewardCell::OnCreate() {
    rewardTile->Claimed.Subscribe(this, [this] {
        // The cell knows neither the episode nor the request, so it sends the row's index and
        // reward and leaves the claim to the detail controller.
        Broker::Publish(
            BroadcastStarRewardDetailController::GetRewardMsg{_starRewardRow->Index, RewardOf(_starRewardRow)});
    });
}

void BroadcastStarRewardCell::SetRewardData(const MasterData::StarReward* row, bool receiveReward,
                                            const BroadcastEpisodeModel& episode) {
    _starRewardRow = row;
    rewardValueLabel->SetText(std::to_string(row->RequiredStarCounts));
    // Reaching the count exactly is enough: a reward for 10 stars is None at 9 and Rewardable at
    // 10, then Received once taken.
    rewardTile->Show(RewardOf(row), StateOf(receiveReward, episode.StarCount() >= row->RequiredStarCounts),
                     episode.AllReceiveReward(), TableName::StarReward, row->Index);
}

DESCRIBE(BroadcastStarRewardDetailController, BroadcastRewardBaseController) {
    BIND(broadcastStarRewardCells, progressBar);
}

void BroadcastStarRewardDetailController::OnCreate() {
    Broker::Receive<GetRewardMsg>().Subscribe(this, [this](const GetRewardMsg& message) {
        // A second broadcast page may lie covered below this one.
        if (!IsActiveInHierarchy() || GetComponentInParent<PageController>()->IsBackground) return;
        // The message names no episode; the one last given to SetRewardData is used.
        ProcessGetReward(message.RewardIndex, EpisodeVm->GetEpisode(_episodeIndex), Packet::StarBadgeType::Star,
                         message.Reward);
    });
}

void BroadcastStarRewardDetailController::SetRewardData(int episodeIndex) {
    _episodeIndex = episodeIndex;
    const BroadcastEpisodeModel& episode = *EpisodeVm->GetEpisode(episodeIndex);
    // An episode of 5 rounds has 15 stars to win, so 7 of them show as 7/15.
    const int allStars = static_cast<int>(episode.Rounds.size()) * StarsPerRound;
    progressBar->SetInitializedValue(FormatterType::Custom, static_cast<float>(allStars),
                                     static_cast<float>(episode.StarCount()), "{0}/" + std::to_string(allStars));
    for (std::size_t i = 0; i < broadcastStarRewardCells.size(); ++i) {
        broadcastStarRewardCells[i]->SetActive(i < episode.StarRewardData.size());
        // Spare cells are switched off above and must be skipped here, because there is no claim
        // at their position to read.
        if (i >= episode.StarRewardData.size()) continue;
        const auto& claim = episode.StarRewardData[i];
        // The claim holds just the index of the reward row and whether it was taken; the required
        // stars and the reward come from the table.
        broadcastStarRewardCells[i]->SetRewardData(MasterData::StarReward::Manager.GetItemByIndex(claim.star_index),
                                                   claim.is_get, episode);
    }
}

}  // namespace Lurewick
