/*
 * Looks up tier names, badges and rewards in the master tables, and gives match pages a base that
 * takes the player home once the season has gone into calculation. While such a page is shown, a
 * timed check calls NextMatchRemainTime, which starts LeaveFinishedSeasonAsync; IsCalculateState
 * holds further checks off until that task has ended.
 */
#include "screens/ranking/MatchWidgets.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/MatchTables.h"
#include "MasterData/ShopTables.h"
#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "screens/reward/RewardCells.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace MasterData;

// The tier's number serves as the table index. The functions below dereference the result, so a
// tier passed to them must have a row.
const Rank* MatchTier::Row(RankType tier) { return Rank::Manager.GetItemByIndex(ToInt(tier)); }

std::string MatchTier::Name(RankType tier) { return LocalizeHelper::FromName(Row(tier)->NameTerm); }

// Without a name label only the badge is set.
void MatchTier::Show(RankType tier, AtlasImage* badge, Text* name) {
    badge->SetSpriteName(Row(tier)->IconName);
    if (name) name->SetText(Name(tier));
}

std::vector<RewardModel> MatchTier::OneTimeRewards(RankType tier) {
    const Rank* row = Row(tier);
    std::vector<RewardModel> rewards;
    // Indexes and amounts are parallel lists, and the shorter one sets the count: 3 indexes with 2
    // amounts give 2 rewards.
    for (std::size_t i = 0; i < std::min(row->OneTimeRankRewardIndex.size(), row->OneTimeRankRewardAmounts.size()); ++i)
        rewards.emplace_back(row->OneTimeRankRewardIndex[i], row->OneTimeRankRewardAmounts[i], RewardType::Currency);
    return rewards;
}

std::vector<RewardModel> MatchTier::DailyRewards(RankType tier, int band) {
    // The band is a position in the tier's list of package groups; each item of the chosen group
    // becomes one reward.
    const int group = Row(tier)->DailyRewardPackageIndex.at(band);
    return Lists::Map(TableExtension::GetPackageItemsByGroupId(Package::Manager, group), [](const Package* item) {
        return RewardModel(item->ItemIndex, item->RewardAmounts, RewardType::Currency);
    });
}

// Rewards beyond the last cell are not shown: 3 cells and 5 rewards show the first 3.
void MatchTier::ShowRewards(const std::vector<Ref<ItemCellController>>& cells,
                            const std::vector<RewardModel>& rewards) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetActive(i < rewards.size());
        if (i < rewards.size()) cells[i]->SetIcon(rewards[i]);
    }
}

DESCRIBE(MatchSeasonPageController, PageController) {}

void MatchSeasonPageController::OnShow() {
    PageController::OnShow();
    TimeCheckHelper::AddTimeCheckEvent(MatchViewModel::TimeCheckKey, this, [this](double) {
        if (!IsCalculateState) NextMatchRemainTime();
    });
}

void MatchSeasonPageController::OnHid() {
    PageController::OnHid();
    // Takes the same key and owner as in OnShow, so only this page's check is removed.
    TimeCheckHelper::RemoveTimeCheckEvent(MatchViewModel::TimeCheckKey, this);
}

void MatchSeasonPageController::OnPop() {
    PageController::OnPop();
    Resolve<MissionViewModel>().RequestProgressMission();
}

void MatchSeasonPageController::NextMatchRemainTime() {
    // A search that is under way may still become a match, which the way home would tear apart.
    if (FlowNavigationHelper::GetViewController<PopupController>(Popup::MatchWaiting)) return;
    if (_matchVm->IsCalculateMatchResult()) LeaveFinishedSeasonAsync();
}

Task<> MatchSeasonPageController::LeaveFinishedSeasonAsync() {
    // Set before the first await, so that a check which comes while the message is open does not
    // open a second one.
    IsCalculateState = true;
    // Clears the flag however the coroutine ends, by an exception too; otherwise the page would
    // never check again.
    const Finally done([this] { IsCalculateState = false; });
    co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::Message,
        {{"title", LocalizeHelper::FromUI("SUI000134")}, {"explain", LocalizeHelper::FromUI("SUI000351")}});
    co_await FlowNavigationHelper::GoBackHome(TransitionType::LoadingPage);
}

}  // namespace Lurewick
