/*
 * Shows the season's ranking in two tabs, one for the player's own tier and one for everybody. The
 * page requests the player's rank and then the ranking during preparation, keeps the ranking until
 * the push and moves it into the tab sheet. The sheet puts the leader first, picks the card above
 * the list and hands the rows to the list cells. The remaining time travels from the page through
 * the sheet to the player's card.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"
#include "modes/ContestDetails.h"
#include "online/TimeTool.h"
#include "screens/gear/GearCells.h"
#include "screens/hud/NavigationController.h"
#include "screens/ranking/MatchWidgets.h"
#include "screens/reward/RewardCells.h"
#include "screens/supporter/SupporterCells.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/match/RankingUtil.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using Packet::Common::BattleRankData;
using Ranking = Packet::BattleRankDataPacket::Res;

/// One line of the ranking; it takes a BattleRankData.
class RankingListCellController : public ListCell {
    COMPONENT(RankingListCellController);

    void SetupCell(int index, const std::any& content) override {
        const auto* user = std::any_cast<BattleRankData>(&content);
        // The pointer form of any_cast gives null for content of another type, in which case the
        // cell is left as it was.
        if (!user) return;
        const PlayerViewModel& player = Resolve<PlayerViewModel>();
        SetActiveSafe(rankObjs, false);
        // Picks one badge after all have been hidden. With 4 badges, rank 1 gives index 0, rank 3
        // gives index 2, and rank 57 is clamped to 4 and gives index 3; a rank of 0 falls on the
        // first. At least one badge must be bound, since clamp needs an upper bound no lower than
        // 1.
        rankObjs[std::clamp<int>(user->rank, 1, rankObjs.size()) - 1]->SetActive(true);
        rankLabel->SetText(std::to_string(user->rank));
        avatarImage->Setup(AvatarModel(user->avatar_parts_datas, {}));
        rankPointLabel->SetText(std::to_string(user->rp));
        clubNameLabel->SetText(user->guild_name.empty() ? FromUI("SUI000320") : user->guild_name);
        nameLabel->SetText(user->user_nickname);
        nameLabel->SetColor(HexadecimalToColor(user->user_nickname == player.NickName().Value() ? "FFE100" : "FFFFFF"));
        // A row without a country gets the "kr" flag.
        nationalFlagImage->SetSpriteName(user->country.empty() ? "kr" : user->country);
        // The player's own row offers no details.
        detailButton->SetActive(user->user_sn != player.UserSerialNumber);
        // Copies only the serial number, because the pointer into the row's content need not stay
        // valid until the click.
        OnClick(detailButton, this, Fx::fx_btn_common, [userSn = user->user_sn] { OpenRankedPlayer(userSn); });
    }

    Ref<Text> rankLabel, clubNameLabel, nameLabel, rankPointLabel;
    /// The last stands for every further rank.
    std::vector<Ref<GameObject>> rankObjs;
    Ref<AvatarImageController> avatarImage;
    Ref<AtlasImage> nationalFlagImage;
    Ref<Button> detailButton;
};

DESCRIBE(RankingListCellController, ListCell) {
    BIND(rankLabel, clubNameLabel, nameLabel, rankPointLabel, rankObjs, avatarImage, nationalFlagImage, detailButton);
}

/// The player's tier and place, and what that place earns in a day.
class RankingMyRankInfoDetail : public SubViewController {
    COMPONENT(RankingMyRankInfoDetail);

public:
    // Called from outside at each step of the countdown, and by OnShow() so that the time is
    // current as soon as the card appears.
    void OnNext() { remainTimeLabel->SetText(TimeTool::ToDDdHHmmss(_matchVm->RemainTime())); }

private:
    void OnCreate() override {
        SubViewController::OnCreate();
        OnClick(rewardInfoButton, this, Fx::fx_btn_common,
                [] { FlowNavigationHelper::PushPopup(Popup::MatchRewardInfo); });
    }

    void OnShow() override {
        SubViewController::OnShow();
        const UserMatchModel& me = *_matchVm->MyUserMatchModel;
        // A rank of 0 means no place yet. The boundary text is then asked for with 0, and no
        // reward lookup takes place.
        const bool isRanked = me.Rank > 0;
        OnNext();
        MatchTier::Show(me.RankType, rankIconImage, rankNameLabel);
        rankBoundaryLabel->SetText(RankingUtil::GetRankBoundaryString(isRanked ? me.Rank : 0));
        myRankLabel->SetText(RankingUtil::PlaceString(me.Rank));
        noneRewardObj->SetActive(!isRanked);
        // An unranked player passes an empty list for the two icons, so the call is made in either
        // case and the icons do not keep an earlier rank's rewards.
        MatchTier::ShowRewards({rewardIcon, reward2Icon},
                               isRanked ? MatchTier::DailyRewards(me.RankType, RankingUtil::RankBoundaryIndex(me.Rank))
                                        : std::vector<RewardModel>());
    }

    Ref<AtlasImage> rankIconImage;
    Ref<Text> rankNameLabel, remainTimeLabel, myRankLabel, rankBoundaryLabel;
    Ref<ItemCellController> rewardIcon, reward2Icon;
    Ref<GameObject> noneRewardObj;
    Ref<Button> rewardInfoButton;
    Inject<MatchViewModel> _matchVm;
};

DESCRIBE(RankingMyRankInfoDetail, SubViewController) {
    BIND(rankIconImage, rankNameLabel, remainTimeLabel, myRankLabel, rankBoundaryLabel, rewardIcon, reward2Icon,
         noneRewardObj, rewardInfoButton);
}

/// The season's leader, with rod and supporters.
class RankingTopmostUserInfoDetail : public SubViewController {
    COMPONENT(RankingTopmostUserInfoDetail);

public:
    // Name, avatar and points come from the leader's row, but gear and supporters are stored once
    // in the ranking, so both are needed and must belong to the same response.
    void SetUserInfo(const BattleRankData& leader, const Ranking& ranking) {
        avatarImageController->Setup(AvatarModel(leader.avatar_parts_datas, {}));
        MatchTier::Show(RankingUtil::GetRankByRankPoint(leader.rp), userRankImage);
        userNameLabel->SetText(leader.user_nickname);
        // The gear is optional: without it the icon is hidden, and the value is read only when
        // present.
        equipmentIcon->SetActive(ranking.gear_data.has_value());
        if (ranking.gear_data) equipmentIcon->SetCell(*ranking.gear_data);
        const auto& supporters = ranking.supporter_datas;
        // Walks the cells and not the data, so surplus supporters are ignored and every cell is
        // set. With 3 cells and supporter indices 7 and 0, the first is filled, while the second
        // and third are emptied.
        for (std::size_t i = 0; i < supporterCellBase.size(); ++i) {
            if (i < supporters.size() && supporters[i].supporter_index != 0) {
                supporterCellBase[i]->SetCellData(supporters[i]);
            } else {
                supporterCellBase[i]->SetEmptyState(SupporterSlotState::None);
            }
        }
    }

private:
    Ref<AtlasImage> userRankImage;
    Ref<Text> userNameLabel;
    Ref<EquipmentCellBaseController> equipmentIcon;
    std::vector<Ref<SupporterCellBaseController>> supporterCellBase;
    Ref<AvatarImageController> avatarImageController;
};

DESCRIBE(RankingTopmostUserInfoDetail, SubViewController) {
    BIND(userRankImage, userNameLabel, equipmentIcon, supporterCellBase, avatarImageController);
}

/// Serves both tabs: the player's tier, and everybody.
class RankingTabSheet : public TabSheetController {
    COMPONENT(RankingTabSheet);

public:
    void SetRankData(Ranking ranking) {
        _ranking = std::move(ranking);
        auto& all = _ranking.all_rank;
        // The key is false for the leader and true for everyone else, and false sorts first. With
        // users 5, 8, 9 and leader 8 the order becomes 8, 5, 9; being stable, the sort keeps the
        // others in place. If the leader is not in the list, nothing moves.
        std::ranges::stable_sort(all, {}, [&](const auto& row) { return row.user_sn != _ranking.first_user_sn; });
        // With no rows there is no front() to read, so the leader's card is left unfilled; the
        // page disables the second tab in that case.
        if (!all.empty()) rankTopmostUserInfo->SetUserInfo(all.front(), _ranking);
    }

    void OnNext() { rankMyRankInfo->OnNext(); }

    using TabSheetController::OnChangedTab;
    void OnChangedTab(int index) override {
        // Silent until the sheet is pushed; OnPush() calls ShowTab() directly, so opening on the
        // first tab makes no sound.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        ShowTab(index);
    }

private:
    static constexpr int TierTab = 0;

    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        ShowTab(TierTab);
    }

    void OnShow() override {
        TabSheetController::OnShow();
        // Runs after the base so that the choice of card is applied last.
        ShowCard();
    }

    void ShowTab(int index) {
        // Set first, because ShowCard() and the choice of rows below both read it.
        _isTierTab = index == TierTab;
        ShowCard();
        // Applies to the tier tab alone. A player of rank 0 sees the alert and an empty list there
        // even if tier_rank has 50 rows, while the other tab still lists everybody.
        const bool isRookie = _isTierTab && (_ranking.tier_rank.empty() || _matchVm->MyUserMatchModel->Rank == 0);
        alertRookieObj->SetActive(isRookie);
        std::vector<BattleRankData> rows;
        if (!isRookie) rows = _isTierTab ? _ranking.tier_rank : _ranking.all_rank;
        // Also called with no rows, which replaces whatever the previous tab had listed.
        loopScrollRect->Show(rows);
    }

    // Both cards are hidden before one is shown, so changing tabs cannot leave the two on top of
    // each other.
    void ShowCard() {
        rankMyRankInfo->Hide();
        rankTopmostUserInfo->Hide();
        _isTierTab ? rankMyRankInfo->Show() : rankTopmostUserInfo->Show();
    }

    Ref<RankingMyRankInfoDetail> rankMyRankInfo;
    Ref<RankingTopmostUserInfoDetail> rankTopmostUserInfo;
    Ref<RecyclingList> loopScrollRect;
    Ref<GameObject> alertRookieObj;
    Inject<MatchViewModel> _matchVm;
    Ranking _ranking;
    bool _isTierTab = true;
};

DESCRIBE(RankingTabSheet, TabSheetController) {
    BIND(rankMyRankInfo, rankTopmostUserInfo, loopScrollRect, alertRookieObj);
}

/// The season's ranking.
class MatchRankingPageController : public MatchSeasonPageController {
    COMPONENT(MatchRankingPageController);

    std::string GetNavigationName() override { return FromUI("SUI000339"); }

    // The two requests run one after the other, and the tracking event is sent only when both have
    // been awaited.
    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await _matchVm->RequestMyRankDataPacket();
        _ranking = co_await _matchVm->RequestBattleRankData();
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::Ranking);
    }

    void OnPush(Parameters parameters) override {
        MatchSeasonPageController::OnPush(parameters);
        // Must stay ahead of the move below: a moved-from ranking may have an empty all_rank,
        // which would disable the second tab.
        rankTabViewController->SetInteractable({true, !_ranking.all_rank.empty()});
        rankingTabSheet->SetRankData(std::move(_ranking));
        // The guide popup is held back while the match result is being calculated.
        if (!_matchVm->IsCalculateMatchResult()) Resolve<NavigationController>().PushFirstGuidePopupAsync();
    }

    // Passes each step of the base's countdown on to the sheet, whose card shows the time.
    void NextMatchRemainTime() override {
        MatchSeasonPageController::NextMatchRemainTime();
        rankingTabSheet->OnNext();
    }

    Ref<LegacyTabViewController> rankTabViewController;
    Ref<RankingTabSheet> rankingTabSheet;
    /// From the preparation to the push.
    Ranking _ranking;
};
DESCRIBE(MatchRankingPageController, MatchSeasonPageController) { BIND(rankTabViewController, rankingTabSheet); }

}  // namespace Lurewick
