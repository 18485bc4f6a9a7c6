/*
 * Shows tournament rewards in two popups: one claims a waiting reward and presents it, the other
 * lists what a season offers. The first makes its claim while preparing, before OnPush fills the
 * view, so what it shows has already been granted. The second splits the reward rows into those
 * for places in the final and those for having fished a round, and marks the latter by the
 * player's standing. Both turn a reward row into item cells through the same helper, which looks
 * up the packages whose group matches the row's RewardId.
 */
#include "BaseFrame/UI/Images.h"
#include "MasterData/MissionTables.h"
#include "MasterData/ShopTables.h"
#include "kit/ViewKit.h"
#include "modes/tournament/TournamentWidgets.h"
#include "screens/reward/RewardCells.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::TournamentRankReward;
using MasterData::TournamentState;
using Standing = MasterData::TournamentUserEntryState;

namespace {

/// The RankMin of a reward for having fished a round.
constexpr int ForTakingPart = -1;

// Fills the cells from the front, hides those left over and drops items for which there is no
// cell. With 2 items and 4 cells, the last two cells are hidden.
void ShowPackage(const TournamentRankReward& reward, const std::vector<Ref<ItemCellController>>& cells) {
    using MasterData::Package;
    const auto items = Package::Manager.FindAll([&](const Package* row) { return row->GroupId == reward.RewardId; });
    for (int i = 0; i < std::ssize(cells); ++i) {
        cells[i]->SetActive(i < std::ssize(items));
        if (i < std::ssize(items))
            cells[i]->SetupCell(i, RewardModel(items[i]->ItemIndex, items[i]->RewardAmounts, items[i]->Type));
    }
}

// A TrophyId of 0 means that the reward has no trophy, so the table is not searched.
std::string TrophyIcon(const TournamentRankReward& reward) {
    return reward.TrophyId == 0 ? "" : MasterData::Trophy::Manager.GetItemByIndex(reward.TrophyId)->IconName;
}

/// The round that the player has reached, or has just missed.
int RoundIndexOf(Standing standing) {
    // The result is an index into TournamentRounds. A failed standing gives the same index as the
    // round it missed, so FinalFail gives 2 just as Final does. Whatever is not named here, None
    // included, gives 0.
    if (standing == Standing::Final || standing == Standing::FinalFail) return 2;
    return standing == Standing::SemiFinal || standing == Standing::SemiFinalFail ? 1 : 0;
}

}  // namespace

/// Claims the reward that waits, and shows it. Parameters: "is_success", "reward_index".
class TournamentRewardPopupController : public PopupController {
    COMPONENT(TournamentRewardPopupController);

    static constexpr const char* ParticipationStringCode = "SUI000656";
    static constexpr const char* FinalResultStringCode = "SUI000680";

    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;
    void ShowFinalResult(const TournamentRankReward& reward);
    void ShowRoundResult(bool isSuccess);

    std::vector<Ref<GameObject>> successObjs, failureObjs;
    Ref<AtlasImage> successIconImage;
    Ref<Text> successTitleLabel, failureTitleLabel, explainLabel, rewardLabel;
    std::vector<Ref<ItemCellController>> rewardItemCells;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentRewardPopupController, PopupController) {
    BIND(successObjs, failureObjs, successIconImage, successTitleLabel, failureTitleLabel, explainLabel, rewardLabel,
         rewardItemCells);
}

Task<> TournamentRewardPopupController::OnPrepareAsync(Parameters) {
    // Kept in a variable because the outcome is read from the same request after the wait.
    const auto claim = _tournamentVm->RequestTournamentGetRewardData();
    co_await claim;
    // A failed claim leaves the preparation by an exception, so it is not taken for a reward
    // received.
    if (claim.IsError()) throw OperationCancelled();
}

void TournamentRewardPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // Without a "reward_index" row 0 is looked up. The index has to exist in the table, as the row
    // is dereferenced at once.
    const auto& reward = *TournamentRankReward::Manager.GetItemByIndex(parameters.GetValueOrDefault("reward_index", 0));
    // A trophy may also be collected after the next season has begun.
    const bool isFinalResult = _tournamentVm->TournamentState == TournamentState::FinalResult || reward.TrophyId != 0;
    // A final result counts as a success whatever "is_success" says. For a round, a missing
    // parameter counts as a failure.
    const bool isSuccess = isFinalResult || parameters.GetValueOrDefault("is_success", false);
    for (const auto& object : successObjs) object->SetActive(isSuccess);
    for (const auto& object : failureObjs) object->SetActive(!isSuccess);
    isFinalResult ? ShowFinalResult(reward) : ShowRoundResult(isSuccess);
    // Depends on the trophy alone and not on isFinalResult. In the FinalResult state a reward
    // without a trophy still gets the participation caption.
    rewardLabel->SetText(FromUI(reward.TrophyId != 0 ? FinalResultStringCode : ParticipationStringCode));
    ShowPackage(reward, rewardItemCells);
}

// Sets no failure title, since OnPush treats a final result as a success and hides the failure
// objects.
void TournamentRewardPopupController::ShowFinalResult(const TournamentRankReward& reward) {
    successIconImage->SetSpriteName(TrophyIcon(reward));
    successTitleLabel->SetText(FromUI("SUI000687"));
    explainLabel->SetText(FromUI(reward.TrophyId == 0 ? "SUI000686" : "SUI000685"));
}

// The round reached or missed is "ahead", and the one before it "behind". For FinalFail the index
// is 2, so the failure title names round 1 while the explanation names round 2.
void TournamentRewardPopupController::ShowRoundResult(bool isSuccess) {
    const Standing standing = _tournamentVm->UserTournamentState;
    const int round = RoundIndexOf(standing);
    const std::string ahead =
        standing == Standing::None ? "" : TournamentViewModel::GetRoundString(TournamentRounds[round]);
    // Round 0 has none before it, and the test keeps the index from becoming -1.
    const std::string behind = round == 0 ? "" : TournamentViewModel::GetRoundString(TournamentRounds[round - 1]);
    successIconImage->SetSpriteName(TournamentRoundIcon(TournamentRounds[round]));
    successTitleLabel->SetText(Format(FromUI("SUI000681"), ahead));
    failureTitleLabel->SetText(Format(FromUI("SUI000682"), behind));
    explainLabel->SetText(Format(FromSystemMessage(isSuccess ? "SSC000072" : "SSC000073"), ahead));
}

void TournamentRewardPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_common);
    PopupController::OnClickClose();
}

/// What a range of places in the final wins.
class TournamentRewardInfoCellController : public Component {
    COMPONENT(TournamentRewardInfoCellController);

public:
    void SetRewardInfo(const TournamentRankReward& row) {
        trophyImage->SetSpriteName(TrophyIcon(row));
        // A single place and a range have different texts, but both are given both numbers. A row
        // for places 4 to 10 takes the second text, and one for 1 to 1 the first.
        titleNameLabel->SetText(
            Format(FromUI(row.RankMin == row.RankMax ? "SUI000668" : "SUI000669"), row.RankMin, row.RankMax));
        ShowPackage(row, rewardItemCells);
    }

private:
    Ref<Text> titleNameLabel;
    Ref<AtlasImage> trophyImage;
    std::vector<Ref<ItemCellController>> rewardItemCells;
};
DESCRIBE(TournamentRewardInfoCellController, Component) { BIND(titleNameLabel, trophyImage, rewardItemCells); }

/// What having fished a round wins.
class TournamentAchieveRewardCellController : public Component {
    COMPONENT(TournamentAchieveRewardCellController);

public:
    // isReceived comes from the player's standing through HasAchieved, not from a record of
    // claims.
    void SetRewardInfo(const TournamentRankReward& row, bool isReceived) {
        receiveRewardObj->SetActive(isReceived);
        ShowPackage(row, rewardItemCells);
    }

private:
    Ref<GameObject> receiveRewardObj;
    std::vector<Ref<ItemCellController>> rewardItemCells;
};
DESCRIBE(TournamentAchieveRewardCellController, Component) { BIND(receiveRewardObj, rewardItemCells); }

/// All that a season can win.
class TournamentRewardInfoPopupController : public PopupController {
    COMPONENT(TournamentRewardInfoPopupController);

    void OnPush(Parameters parameters) override;
    bool HasAchieved(std::size_t achievement) const;

    std::vector<Ref<TournamentRewardInfoCellController>> tournamentRewardInfoCells;
    std::vector<Ref<TournamentAchieveRewardCellController>> tournamentAchieveRewardCell;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentRewardInfoPopupController, PopupController) {
    BIND(tournamentRewardInfoCells, tournamentAchieveRewardCell);
}

void TournamentRewardInfoPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // The rewards for places hang on the stage of the final, so its group is used whichever round
    // is running.
    const int group = _tournamentVm->GetProgressStage(TournamentState::Final)->RewardGroupId;
    const auto forRanks = TournamentRankReward::Manager.FindAll(
        [=](const auto* row) { return row->GroupId == group && row->RankMin != ForTakingPart; });
    for (std::size_t i = 0; i < tournamentRewardInfoCells.size(); ++i) {
        tournamentRewardInfoCells[i]->SetActive(i < forRanks.size());
        if (i < forRanks.size()) tournamentRewardInfoCells[i]->SetRewardInfo(*forRanks[i]);
    }
    // The position of a row in this result is passed to HasAchieved as the achievement, so the
    // rows have to come in the order of the rounds.
    const auto forRounds =
        TournamentRankReward::Manager.FindAll([](const auto* row) { return row->RankMin == ForTakingPart; });
    for (std::size_t i = 0; i < tournamentAchieveRewardCell.size(); ++i) {
        tournamentAchieveRewardCell[i]->SetActive(i < forRounds.size());
        if (i < forRounds.size()) tournamentAchieveRewardCell[i]->SetRewardInfo(*forRounds[i], HasAchieved(i));
    }
}

/// Finishing the qualifying round, finishing the semi-final, reaching the final. The standings count down.
bool TournamentRewardInfoPopupController::HasAchieved(std::size_t achievement) const {
    // A lower standing is a better one, hence the "at most" below. SemiFinalFail meets achievement
    // 0 but not 1, and FinalFail meets 0 and 1 but not 2. None lies outside that order and is
    // ruled out separately.
    const Standing standing = _tournamentVm->UserTournamentState;
    const Standing least = achievement == 0   ? Standing::SemiFinalFail
                           : achievement == 1 ? Standing::FinalFail
                                              : Standing::Final;
    return standing != Standing::None && standing <= least;
}

}  // namespace Lurewick
