/*
 * Draws one collection entry at a time: its fish cells and a reward box that is in progress,
 * claimable or already opened. A new group or a tab change stores its state and then runs
 * SetEpisodeData, which reads the current entry through Entry() and redraws cells and box from it.
 * The box button either previews the rewards or claims them. A claim changes the shared models
 * first and redraws the sheet last, so the group must be set before anything else here runs.
 */
#include "screens/collection/FishCollectionSheetController.h"

#include "MasterData/ShopTables.h"
#include "engine/animation/Animator.h"
#include "kit/ViewKit.h"
#include "state/RewardModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromUI;

DESCRIBE(FishCollectionSheetController, TabSheetController) {
    BIND(fishCollectionCells, normalBoxObject, openedBoxObject, normalParticle, completeParticle, completeAnimator,
         dialogObject, progressText, persentText, treasureBoxButton);
}

void FishCollectionSheetController::OnCreate() {
    TabSheetController::OnCreate();
    OnClick(treasureBoxButton, this, Fx::fx_btn_common, [this] {
        // The same button serves both cases, so the entry is asked at click time and not when the
        // handler is bound.
        if (!Entry()->IsRewardable()) return ShowRewardPreview();
        RequestReward_Action();
    });
}

void FishCollectionSheetController::SetFishCollectionModelGroupData(FishCollectionModelGroupPtr group,
                                                                    int episodeIndex) {
    _collectionModelGroup = std::move(group);
    // Must follow the assignment above, since the redraw reaches the entry through the stored
    // group.
    OnChangedTab(episodeIndex);
}

void FishCollectionSheetController::OnChangedTab(int index) {
    _episodeIndex = index;
    SetEpisodeData();
}

void FishCollectionSheetController::SetEpisodeData() {
    const FishCollectionModelPtr entry = Entry();
    SetRewardBox(*entry);
    const auto fishes = entry->FishRecordGroupDict.Values();
    // The cells are a fixed pool. With 10 cells and 7 fish, cells 0 to 6 are filled and 7 to 9 are
    // switched off, so nothing from the previous tab stays visible.
    for (std::size_t i = 0; i < fishCollectionCells.size(); ++i) {
        fishCollectionCells[i]->SetActive(i < fishes.size());
        if (i < fishes.size()) fishCollectionCells[i]->SetFishCollectionModel(entry, fishes[i]->FishRow->Index);
    }
}

void FishCollectionSheetController::SetRewardBox(const FishCollectionModel& entry) {
    constexpr int ProgressFontSize = 18, CompleteFontSize = 26, DotSteps = 4;
    const bool isClaimable = entry.IsRewardable();
    normalBoxObject->SetActive(!entry.HasReward);
    openedBoxObject->SetActive(entry.HasReward);
    normalParticle->SetActive(!isClaimable);
    completeParticle->SetActive(isClaimable);
    completeAnimator->Play(isClaimable ? "Fish_Collection_box" : "Still");
    dialogObject->SetActive(!entry.HasReward);
    treasureBoxButton->SetInteractable(!entry.HasReward);
    // Runs before either early return. A ticker left from the previous entry would go on writing
    // the progress text over this box.
    _boxTextDisposable.Dispose();
    if (entry.HasReward) return;

    progressText->SetFontSize(isClaimable ? CompleteFontSize : ProgressFontSize);
    progressText->SetText(FromUI(isClaimable ? "SUI000342" : "SUI000308"));
    persentText->SetActive(!isClaimable);
    if (isClaimable) return;
    persentText->SetText(FishCollectionModel::GetProgressPercentText(entry.GetProgressPercent()));
    // The count starts at 0 and wraps at 4, so the ticks add no dot, one, two, three, then none
    // again.
    _boxTextDisposable = Timer::Every(1, UntilPopped(), [this, ticks = 0]() mutable {
        progressText->SetText(FromUI("SUI000308") + std::string(ticks++ % DotSteps, '.'));
    });
}

void FishCollectionSheetController::ShowRewardPreview() const {
    std::vector<RewardModel> rewards;
    for (const Package* row : TableExtension::GetPackageItemsByGroupId(Package::Manager, Entry()->RewardPackageIndex))
        rewards.emplace_back(row->ItemIndex, row->RewardAmounts, row->Type);
    FlowNavigationHelper::PushPopup(Popup::ReceiveReward, {{"title", FromUI("SUI000250")}, {"reward_list", rewards}});
}

Task<> FishCollectionSheetController::RequestReward_Action() {
    const Inject<FishCollectionViewModel> collection;
    const Inject<MissionViewModel> missions;
    // Held across the wait, so a tab change meanwhile cannot redirect the result to another entry.
    const FishCollectionModelPtr entry = Entry();
    const CancellationToken pushed = Token();
    // Blocks a second claim while the request runs. The redraw at the end sets the button again
    // from HasReward, which also re-enables it after a failed request.
    treasureBoxButton->SetInteractable(false);
    const auto response = co_await collection->RequestFishCollectionRewardData(
        entry->Row->WorldType == WorldType::Episode, entry->EpisodeId, entry->Row->Index);
    if (response.error_code == 0) {
        std::vector<RewardModel> rewards;
        for (const auto& currency : response.reward_currency) rewards.emplace_back(currency);
        for (const auto& gear : response.reward_gear) rewards.emplace_back(gear);
        if (!rewards.empty()) {
            FlowNavigationHelper::PushPopup(
                Popup::ReceiveReward,
                {{"reward_list", rewards}, {"title", FromUI("SUI000279")}, {"sound", EnumName(Fx::fx_btn_receive)}});
        }
        // Set once the server has accepted, and before the redraw, which picks the opened box from
        // it.
        entry->HasReward = true;
        collection->FishCollectionRewardResult(response);
        missions->AddMissionProgress(MissionType::CompleteChapterBook, 1, static_cast<float>(entry->Row->SeasonId));
        missions->RequestAllMissionUpdate();
    }
    // The models above are updated even when the view has gone. From here on the widgets are
    // touched, so a cancelled token ends the work.
    if (pushed.IsCancellationRequested()) co_return;
    SetEpisodeData();
}

}  // namespace Lurewick
