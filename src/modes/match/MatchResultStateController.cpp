/*
 * Shows how a match ended: the podium, then the new rank points with the box won, then a change of
 * tier if there was one. OnEnter starts the base class's routine and DirectionAsync side by side.
 * The ranking reaches SetRankData either at once from the match view model or, after an end in the
 * background, from the request in RequestCompleteAsync. SetRankData leaves the own place in
 * _myRank, which DirectionAsync reads after the ceremony to decide whether ShowRewardsAsync runs.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Lists.h"
#include "fighting/anglers/AnglerFishingSystem.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/result/ResultStateController.h"
#include "screens/ranking/MatchWidgets.h"
#include "screens/reward/RewardCells.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::RankType;

/// The new rank points, and the box that the place has won.
class MatchRewardDetailController : public SubViewController {
    COMPONENT(MatchRewardDetailController);

public:
    void SetDetail(int nowRP, int increasedRP, int rank);
    void SetActiveConfirmButton(bool active) { confirmButton->SetActive(active); }

private:
    struct Prize {
        const char *LabelTerm, *Icon, *NameTerm;
    };
    // Indexed by place minus one, so place 1 takes the first row. The third and fourth places win
    // the same box with the same icon and differ only in the label.
    static constexpr std::array<Prize, 4> Prizes{{{"SUI000255", "lwk_icon_randombox_item003", "SNA_BOX_112_00003"},
                                                  {"SUI000256", "lwk_icon_randombox_item002", "SNA_BOX_112_00002"},
                                                  {"SUI000257", "lwk_icon_randombox_item001", "SNA_BOX_112_00001"},
                                                  {"SUI000372", "lwk_icon_randombox_item001", "SNA_BOX_112_00001"}}};
    static constexpr Color NotEmptySpaceColor{0.25f, 0.25f, 0.25f, 1};

    void OnCreate() override;
    void OnPop() override;

    Ref<Text> rankPointLabel, rewardBoxLabel;
    Ref<Button> confirmButton;
    Ref<Image> rewardBoxImage;
    Ref<GameObject> alertObj;
    Inject<TreasureBoxViewModel> _treasureVm;
};

DESCRIBE(MatchRewardDetailController, SubViewController) {
    BIND(rankPointLabel, rewardBoxLabel, confirmButton, rewardBoxImage, alertObj);
}

void MatchRewardDetailController::OnCreate() {
    SubViewController::OnCreate();
    OnClick(confirmButton, this, Fx::None, [this] {
        Hide();
        // The flag tells whether the slots were full before the box of this match was asked for,
        // so a player who had no room gets no headline.
        if (!_treasureVm->IsFullBoxSlot) Resolve<HeadlineController>().AddHeadline(FromSystemMessage("SSC000067"));
    });
}

void MatchRewardDetailController::OnPop() {
    SubViewController::OnPop();
    ResourcesLoadHelper::ReleaseSprite(rewardBoxImage);
}

void MatchRewardDetailController::SetDetail(int nowRP, int increasedRP, int rank) {
    const bool isGain = increasedRP >= 0;
    // The plus sign is added by hand because a formatted number brings only its minus: 12 becomes
    // "(+12)" and -8 becomes "(-8)". Zero counts as a gain and shows a green "(+0)".
    const std::string change = Format(isGain ? "(+{0})" : "({0})", increasedRP);
    rankPointLabel->SetText(Format("{0} {1}", nowRP, AddTag(change, "color", isGain ? "#00BF00" : "#FF0000")));

    // The place counts from 1, and at() throws outside the table, so only 1 to 4 will do.
    // DirectionAsync limits the place by the size of RankPointResult, so that list must not grow
    // longer than this one.
    const Prize& prize = Prizes.at(rank - 1);
    rewardBoxLabel->SetText(FromUI(prize.LabelTerm) + " " + FromName(prize.NameTerm));
    PushAndShow();
    ResourcesLoadHelper::LoadShopIconAsync(prize.Icon, rewardBoxImage);
    rewardBoxImage->SetColor(_treasureVm->IsFullBoxSlot ? NotEmptySpaceColor : Color::White());
    alertObj->SetActive(_treasureVm->IsFullBoxSlot);
}

/// A rise or fall in tier, with the rewards for reaching one for the first time.
class MatchChangeTierDetailController : public SubViewController {
    COMPONENT(MatchChangeTierDetailController);

public:
    // Expects two different tiers, since equal ones would be drawn as a fall. The reward cells are
    // filled in either case, but the area around them shows only on a rise to a tier reached for
    // the first time.
    void SetDetail(bool isFirstGrade, RankType beforeRank, RankType afterRank) {
        PushAndShow();
        const bool isRising = beforeRank < afterRank;
        titleLabel->SetText(FromUI(isRising ? "SUI000359" : "SUI000360"));
        MatchTier::Show(afterRank, tierImage, changeTierLabel);
        beforeTierLabel->SetText(MatchTier::Name(beforeRank));
        SetActiveSafe(upgradeObjs, isRising);
        SetActiveSafe(downgradeObjs, !isRising);
        rewardAreaObj->SetActive(isFirstGrade && isRising);
        MatchTier::ShowRewards(rewardItemCells, MatchTier::OneTimeRewards(afterRank));
    }

private:
    void OnCreate() override {
        SubViewController::OnCreate();
        OnClick(confirmButton, this, Fx::None, &Self::Hide);
    }

    Ref<Text> titleLabel, beforeTierLabel, changeTierLabel;
    std::vector<Ref<GameObject>> upgradeObjs, downgradeObjs;
    Ref<AtlasImage> tierImage;
    Ref<Button> confirmButton;
    Ref<GameObject> rewardAreaObj;
    std::vector<Ref<ItemCellController>> rewardItemCells;
};

DESCRIBE(MatchChangeTierDetailController, SubViewController) {
    BIND(titleLabel, beforeTierLabel, changeTierLabel, upgradeObjs, downgradeObjs, tierImage, confirmButton,
         rewardAreaObj, rewardItemCells);
}

namespace Fighting::FSM {

/// The podium by the server's ranking, then rank points, box and tier. The way out appears whatever is known by then.
class MatchResultStateController : public ResultStateController {
    COMPONENT(MatchResultStateController);

    using Row = Quillon::FinghtingResultData;
    static constexpr float CeremonySeconds = 5, TierChangeSeconds = 2;

    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    Task<> RequestCompleteAsync(bool isFirstRank) override;

    void SetRankData(const std::vector<Row>& rows);
    static AnglerAwardModel ToAwardModel(const Row& row, AvatarModel avatar);
    Routine DirectionAsync();
    Routine ShowRewardsAsync();

    Ref<Button> exitButton;
    Ref<GameObject> noResultObj;
    Ref<Transform> noResultFrame;
    Ref<MatchRewardDetailController> matchRewardDetail;
    Ref<MatchChangeTierDetailController> matchChangeTierDetail;
    Inject<MatchViewModel> _matchVm;
    /// 0 until the ranking is known.
    int _myRank = 0;
};

DESCRIBE(MatchResultStateController, ResultStateController) {
    BIND(exitButton, noResultObj, noResultFrame, matchRewardDetail, matchChangeTierDetail);
}

void MatchResultStateController::OnCreate() {
    ResultStateController::OnCreate();
    exitButton->OnClick.Subscribe(
        this, [] { FlowNavigationHelper::ChangePage(Page::MatchReady, {}, TransitionType::LoadingPage); });
}

void MatchResultStateController::OnEnter() {
    InitializeState();
    exitButton->SetActive(false);
    // A former match without a podium may have moved the button into noResultFrame, so it is
    // brought back here before DirectionAsync decides anew.
    exitButton->GetTransform()->SetParent(GetTransform());
    noResultObj->SetActive(false);
    // Must be cleared before SetRankData, which sets it only if the own row is found. Otherwise
    // the place from the previous match would count again.
    _myRank = 0;
    // After an end in the background the stored result is not used; RequestCompleteAsync asks the
    // server for the ranking instead.
    if (!_matchVm->IsEndMatchOnBackGround) SetRankData(_matchVm->MatchResultInfo.rank);
    StartRoutine(PlayDirectionAsync());
    StartRoutine(DirectionAsync());
}

void MatchResultStateController::OnExit() {
    ResultStateController::OnExit();
    matchRewardDetail->PopAndHide();
    matchChangeTierDetail->PopAndHide();
}

Task<> MatchResultStateController::RequestCompleteAsync(bool) {
    TreasureBoxViewModel& treasure = Resolve<TreasureBoxViewModel>();
    // Read before RequestBattleBoxData, which may put the box of this match into the last slot.
    // Read afterwards, it would tell a player who has just filled that slot that there had been no
    // room.
    treasure.IsFullBoxSlot = !treasure.IsExistEmptySpace();
    if (_matchVm->IsEndMatchOnBackGround) {
        co_await _matchVm->RequestBattleResult().OnSuccess(
            Token(), [this](const auto& response) { SetRankData(response.rank); });
    }
    co_await treasure.RequestBattleBoxData();
    MissionViewModel& missions = Resolve<MissionViewModel>();
    if (ViewModel->Analytics.NumberOfFishCatch > 0) missions.AddMissionProgressByMatchResult();
    missions.RequestAllMissionUpdate();
}

/// A row has one length and one weight: the best or the sum, whichever the stage asks for.
AnglerAwardModel MatchResultStateController::ToAwardModel(const Row& row, AvatarModel avatar) {
    return {.UserSn = row.user_sn,
            .NickName = row.user_nickname,
            .Rank = row.rank,
            .FishMaxLength = row.fish_length,
            .FishTotalLength = row.fish_length,
            .FishMaxWeight = row.fish_weight,
            .FishTotalWeight = row.fish_weight,
            .CatchCount = row.catch_count,
            .CountryCode = row.country,
            .Avatar = std::move(avatar)};
}

void MatchResultStateController::SetRankData(const std::vector<Row>& rows) {
    const auto mine = std::ranges::find(rows, PlayerVm->UserSerialNumber, &Row::user_sn);
    // Without an own row nothing changes: _myRank stays 0, no podium is set here, and
    // DirectionAsync skips the rewards.
    if (mine == rows.end()) return;
    const auto& opponents = _matchVm->OtherUserCompetitionModelList;

    std::vector<AnglerAwardModel> rivals;
    for (const Row& row : rows) {
        if (row.user_sn == mine->user_sn) continue;
        const auto user = std::ranges::find(opponents, row.user_sn, &UserMatchModel::UserSn);
        rivals.push_back(ToAwardModel(row, user == opponents.end() ? AvatarModel() : (*user)->Avatar));
    }
    // Those who have left stand last.
    for (const UserMatchModelPtr& user : opponents) {
        if (std::ranges::count(rows, user->UserSn, &Row::user_sn) > 0) continue;
        // They get a place one above the number of opponents: with three opponents that is 4, and
        // two players who have left share it. Lengths, weights and catches keep their defaults.
        rivals.push_back({.UserSn = user->UserSn,
                          .NickName = user->Name,
                          .Rank = static_cast<int>(opponents.size()) + 1,
                          .CountryCode = user->CountryCode,
                          .Avatar = user->Avatar});
    }
    _myRank = mine->rank;
    // The music and the missions go by the server's word, not by what this side has seen.
    Anglers().PlayerAngler->Rank = ViewModel->Analytics.Ranking = _myRank;
    noResultObj->SetActive(false);
    SetPodium(ToAwardModel(*mine, AvatarVm->MyAvatar), std::move(rivals), FightingMode::Match);
}

Routine MatchResultStateController::DirectionAsync() {
    co_await Delay(CeremonySeconds, Token());
    // If the ceremony has not been pushed after five seconds, this panel stands in for it, and its
    // frame takes in the exit button.
    noResultObj->SetActive(!awardsCeremony->Pushed);
    if (!awardsCeremony->Pushed) exitButton->GetTransform()->SetParent(noResultFrame.Get());
    awardsCeremony->ActiveInfoButtonsAtMatch();
    // Rules out 0, which stands for an unknown ranking, and places beyond the table of rank
    // points.
    if (_myRank >= 1 && _myRank <= std::ssize(MatchViewModel::RankPointResult)) co_await ShowRewardsAsync();
    exitButton->SetActive(true);
    _matchVm->RequestMyRankDataPacket();
    // Holds for an unknown place as well as for each one below the first, since 0 also differs
    // from 1.
    if (_myRank != 1) _matchVm->IsShopRecommendPop = true;
}

Routine MatchResultStateController::ShowRewardsAsync() {
    const RankPointOutcome outcome = _matchVm->GetRankPointOutcome(_myRank);
    matchRewardDetail->SetDetail(outcome.ShownRankPoint, outcome.Change, _myRank);
    // With a change of tier the button stays off for two seconds, so the player cannot confirm
    // this panel before the tier panel arrives. The exit button waits too, because DirectionAsync
    // awaits this routine: five seconds plus two makes seven after entry.
    matchRewardDetail->SetActiveConfirmButton(!outcome.IsTierChanged);
    if (!outcome.IsTierChanged) co_return;
    co_await Delay(TierChangeSeconds, Token());
    matchRewardDetail->SetActiveConfirmButton(true);
    matchChangeTierDetail->SetDetail(outcome.IsFirstReach, outcome.Before, outcome.After);
}

}  // namespace Fighting::FSM
}  // namespace Lurewick
