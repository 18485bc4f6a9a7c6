/*
 * Loads one player's data and spreads it over a profile page with tabs, a figure and side buttons.
 * Each accepted load turns the answer into a new description, hands it to the summary and detail
 * sheets, and sets up the figure and the buttons; those sheets draw from it when their tab
 * changes. Opening the page and a refresh message share this load, and a refused one leaves the
 * player shown as before. The photo view hides the controls around the figure and later brings
 * them back, using the place and the tab stored on entry.
 */
#include "BaseFrame/UI/Bars.h"
#include "BaseFrame/UI/Holders.h"
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "MasterData/MatchTables.h"
#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "kit/widgets/TabViews.h"
#include "online/NetworkService.h"
#include "screens/avatar/UserAvatarSheetController.h"
#include "screens/gear/GearCells.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/profile/ProfileTexts.h"
#include "screens/profile/UserInfoRefreshMsg.h"
#include "screens/ranking/MatchWidgets.h"
#include "screens/supporter/SupporterCells.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/match/RankingUtil.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using MasterData::OptionType;

}  // namespace

// Cutting off keeps an unfinished way below full: 399 of 400 is 99.75 and gives 99. The result is
// not capped, so a done above the whole gives more than 100.
int FlooredPercent(int64_t done, int64_t whole) {
    return whole > 0 ? static_cast<int>(std::floor(static_cast<float>(done) / whole * 100)) : 0;
}

std::string GetSeasonWinsString(int wins, int plays) {
    // No matches played would divide by zero, so the rate is then set to 0.
    const double rate = plays == 0 ? 0 : static_cast<float>(wins) / plays * 100;
    // nearbyint follows the current rounding mode, by default half to even: 5 of 8 is 62.5 and
    // gives 62, while 7 of 8 is 87.5 and gives 88.
    return Format("{0}{1} ({2}%)", wins, FromUI("SUI000015"), static_cast<int>(std::nearbyint(rate)));
}

std::string GetExpString(int64_t exp, int64_t nextExp, bool isMaxLevel) {
    // At the highest level both exp numbers are ignored, so they need not make sense there.
    return isMaxLevel ? "MAX" : Format("{0}/{1} ({2}%)", exp, nextExp, FlooredPercent(exp, nextExp));
}

std::string GetSeasonRankingString(int rank) {
    // Each language puts its word for a place on its own side of the number, as in "No. 31" and "第31名"; without a
    // place a plain dash takes the number's seat.
    const std::string place = rank == 0 ? RankingUtil::DefaultRankString : AddTag(std::to_string(rank), "size", "35");
    return Format(FromUI("SUI000010"), place);
}

std::pair<std::string, std::string> GetOptionColumns(std::span<const std::pair<std::string, std::string>> options) {
    std::vector<std::string> names, values;
    // Both columns grow by one entry per option, which keeps line n of one beside line n of the
    // other. A line break inside a name or value would shift the pairs below it.
    for (const auto& [name, value] : options) {
        names.push_back(Trim(name));
        values.push_back(value);
    }
    return {Join(names, "\n"), Join(values, "\n")};
}

/// Everything that the profile's sheets show of one player, made anew at each load.
struct UserDetailInformationDesc {
    bool isRival = false;
    std::string userName;
    std::string userCountryCode;
    std::string clubName;
    int level = 0;
    // The exp gained within the current level, not the total; expOrdinal is what the next level
    // needs. Both come from SplitExp.
    int64_t expCardinal = 0;
    int64_t expOrdinal = 0;
    int goldBadgeAmount = 0;
    int intimacyLevel = 0;
    // A whole percent of the way to the next intimacy level, not raw exp. It stays 0 on the own
    // profile and for a player who is not known as a friend.
    int intimacyExp = 0;
    std::string intimacyCommentary;
    int seasonRanking = 0;
    int seasonWinningTimes = 0;
    int seasonRankingScore = 0;
    int seasonPlayTimes = 0;
    int firstTimes = 0;
    Lurewick::UserStatusModel UserStatusModel;
    int gearIndex = 0;
    int gearExp = 0;
    std::vector<int> gearIndexes;
    // Supporters of slots 1, 2 and 3 in this order; one without a value is drawn as an empty cell.
    std::optional<Packet::Common::SupporterData> mc, pro1, pro2;
    AvatarModel AvatarAnd;
};

using UserDescription = std::shared_ptr<const UserDetailInformationDesc>;

/// Name, level, rank and season of a player; on the own profile also the exp and the nickname change.
class UserSummarySheetController : public TabSheetController {
    COMPONENT(UserSummarySheetController);

public:
    // Null until the first load. The page sets it before it turns the tab on or calls
    // OnChangedTab, because that call draws from it.
    UserDescription Description;

    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        // The page also calls this itself while loading; before the sheet is pushed such a call
        // draws without the tap sound.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        if (Description) Draw(*Description);
    }

private:
    void OnCreate() override {
        TabSheetController::OnCreate();
        OnClick(changeNickNameButton, this, Fx::fx_btn_common, &Self::ChangeNickName_Click);
    }

    void Draw(const UserDetailInformationDesc& user) {
        nameLabel->SetText(user.userName);
        flagImage->SetSpriteName(user.userCountryCode);
        clubLabel->SetText(user.clubName.empty() ? FromUI("SUI000320") : user.clubName);
        levelLabel->SetText("<size=28>Lv </size>" + std::to_string(user.level));
        changeNickNameButton->SetActive(!user.isRival);
        expObject->SetActive(!user.isRival);
        intimacyObject->SetActive(user.isRival);
        skillValueLabel->SetText(StatusUtil::ToSkillValueString(user.UserStatusModel.SkillValue));
        // The two branches fill only the block that was made visible above. The hidden block may
        // keep values of an earlier player, so its visibility and its content have to follow the
        // same flag.
        if (user.isRival) {
            intimacyLevelLabel->SetText(std::to_string(user.intimacyLevel));
            intimacyExpLabel->SetText(std::to_string(user.intimacyExp) + "%");
            commentaryLabel->SetText(user.intimacyCommentary);
            // The fill runs from 0 to 1, so 45 percent becomes 0.45.
            heartImage->SetFillAmount(static_cast<float>(user.intimacyExp) / 100);
        } else {
            // The maximum is asked of the signed-in player's view model, which fits only because
            // this branch draws the own profile.
            const bool isMax = _playerVm->IsMaxLevel();
            expLabel->SetText(GetExpString(user.expCardinal, user.expOrdinal, isMax));
            // The gauge counts in percent out of 100, so it agrees with the number in expLabel:
            // 120 of 400 sets 30. At the highest level it is simply full.
            expGauge->SetInitializedValue(
                FormatterType::None, 100,
                static_cast<float>(isMax ? 100 : FlooredPercent(user.expCardinal, user.expOrdinal)));
        }
        goldBadgeLabel->SetText(Format(FromUI("SUI000335"), user.goldBadgeAmount));
        firstPlaceLabel->SetText(Format(FromUI("SUI000280"), user.firstTimes));
        // The tier comes from the season's score, while the place below comes from the ranking;
        // one cannot be worked out from the other here.
        MatchTier::Show(RankingUtil::GetRankByRankPoint(user.seasonRankingScore), rankImage, rankNameLabel);
        seasonRankingLabel->SetText(GetSeasonRankingString(user.seasonRanking));
        seasonScoreLabel->SetText(std::to_string(user.seasonRankingScore));
        seasonWinsLabel->SetText(GetSeasonWinsString(user.seasonWinningTimes, user.seasonPlayTimes));
    }

    Task<> ChangeNickName_Click() {
        // The button is hidden for other players, and this check also holds if the handler is
        // reached without a description.
        if (!Description || Description->isRival) co_return;
        if (co_await Flow::WaitForHidePushPopup(Popup::ChangeNickname) != PopupEndCode::Ok) co_return;
        nameLabel->SetText(_playerVm->NickName().Value());
        auto& missions = Resolve<MissionViewModel>();
        const auto mission = missions.GetTutorialMissionModelByMissionType(MasterData::MissionType::ChangeNickname);
        // Only a tutorial mission that exists and is in progress gets the step. The null check has
        // to come first, as the mission's row is read below.
        if (!mission || !mission->IsProgress()) co_return;
        missions.AddMissionProgress(MasterData::MissionType::ChangeNickname, 1, 0, mission->Row->Index);
        missions.RequestCompletedMission();
    }

    Ref<Text> nameLabel, clubLabel, levelLabel, skillValueLabel, intimacyLevelLabel, intimacyExpLabel, commentaryLabel;
    Ref<Text> expLabel, goldBadgeLabel, firstPlaceLabel, rankNameLabel, seasonRankingLabel, seasonScoreLabel;
    Ref<Text> seasonWinsLabel;
    Ref<AtlasImage> flagImage, heartImage, rankImage;
    Ref<Button> changeNickNameButton;
    Ref<GameObject> expObject, intimacyObject;
    Ref<ProgressBarController> expGauge;
    Inject<PlayerViewModel> _playerVm;
};

DESCRIBE(UserSummarySheetController, TabSheetController) {
    BIND(nameLabel, clubLabel, levelLabel, skillValueLabel, intimacyLevelLabel, intimacyExpLabel, commentaryLabel);
    BIND(expLabel, goldBadgeLabel, firstPlaceLabel, rankNameLabel, seasonRankingLabel, seasonScoreLabel);
    BIND(seasonWinsLabel, flagImage, heartImage, rankImage, changeNickNameButton, expObject, intimacyObject, expGauge);
}

/// Stats, gear, supporters and options.
class UserDetailSheetController : public TabSheetController {
    COMPONENT(UserDetailSheetController);

public:
    // The same object that the summary sheet holds, so both tabs show one load. Null until the
    // page has loaded a player.
    UserDescription Description;

private:
    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        if (Description) Draw(*Description);
    }

    void Draw(const UserDetailInformationDesc& user) {
        const Lurewick::UserStatusModel& status = user.UserStatusModel;
        constexpr std::array Stats{OptionType::HealthIncrease, OptionType::StrengthIncrease,
                                   OptionType::DexterityIncrease, OptionType::CharmIncrease, OptionType::LuckIncrease};
        // Stats and labels pair up by position, so statLabels must be bound in the order of Stats.
        // The double bound leaves out what has no partner when the scene binds fewer labels.
        for (std::size_t i = 0; i < Stats.size() && i < statLabels.size(); ++i) {
            statLabels[i]->label1->SetText(std::to_string(status.GetBaseStatusValue(Stats[i])));
            statLabels[i]->label2->SetText(Format("(+{0})", status.GetAdditionalStatusValue(Stats[i])));
        }
        const GearStats& base = status.BaseGearStatus;
        const GearStats& more = status.AdditionalGearStatus;
        // Generic, so that one helper formats each bonus whatever its number type. A bonus of zero
        // is shown as well, as "(+0)".
        const auto extra = [](auto value) { return AddTag(Format("(+{0})", value), "color", "#4dc000"); };
        attackLabel->SetText(Format("{0}", base.AttackDamage) + extra(more.AttackDamage));
        reelSpeedLabel->SetText(Format("{0}", base.ReelSpeed) + extra(more.ReelSpeed));
        lineLengthLabel->SetText(Format("{0}m", base.LineLength) + extra(more.LineLength));
        strikeLabel->SetText(Format("{0}%", base.StrikeDamageRate) + extra(more.StrikeDamageRate));
        gearCell->SetCell(user.gearIndex, user.gearExp);
        // The cells are reused when the page reloads another player, so a missing supporter must
        // be set to empty, or the earlier one would stay visible.
        const auto showSupporter = [](SupporterCellBaseController* cell, const auto& data) {
            if (data) return cell->SetCellData(*data);
            cell->SetEmptyState(SupporterSlotState::None);
        };
        showSupporter(mcCell, user.mc);
        showSupporter(pro1Cell, user.pro1);
        showSupporter(pro2Cell, user.pro2);
        const auto [names, values] = GetOptionColumns(StatusUtil::GetOptionStatusTupleAllOptions(status.OptionIndexes));
        optionLabels->label1->SetText(names);
        optionLabels->label2->SetText(values);
    }

    std::vector<Ref<Text2Complex>> statLabels;
    Ref<Text2Complex> optionLabels;
    Ref<Text> attackLabel, reelSpeedLabel, lineLengthLabel, strikeLabel;
    Ref<EquipmentCellBaseController> gearCell;
    Ref<SupporterCellBaseController> mcCell, pro1Cell, pro2Cell;
};

DESCRIBE(UserDetailSheetController, TabSheetController) {
    BIND(statLabels, optionLabels, attackLabel, reelSpeedLabel, lineLengthLabel, strikeLabel, gearCell, mcCell);
    BIND(pro1Cell, pro2Cell);
}

/// One player's profile: the own, with avatar and speech lines, or another's, with friend request or gift.
/// Parameters: "sn", "rival" and, for another player, "model" (a FriendModelPtr).
class UserInformationPageController : public PageController {
    COMPONENT(UserInformationPageController);

    // Depends on _isRival, which a load sets; before the first accepted load it names the own
    // page.
    std::string GetNavigationName() override { return FromUI(_isRival ? "SUI000318" : "SUI000317"); }

    void OnCreate() override {
        PageController::OnCreate();
        OnClick(guestBookBtn, this, Fx::fx_btn_common, &Self::GuestBookPushPopup_OnClick);
        OnClick(friendGiftBtn, this, Fx::fx_btn_common, &Self::RequestFriendGiftAsync);
        OnClick(requestFriendBtn, this, Fx::fx_btn_common, &Self::RequestFriend_Click);
        // The open tab is remembered on entry, so that leaving the photo view brings back the same
        // sheet that entering it hid.
        OnClick(photoViewActiveButton, this, Fx::fx_btn_common, [this] {
            _tabType = userInfoTabView->FindActiveOnTabCanvas();
            SetActiveSwitchView(true, _tabType);
        });
        OnClick(photoViewInactiveButton, this, Fx::fx_btn_common, [this] { SetActiveSwitchView(false, _tabType); });
        // The avatar tab stands its own figure, the one being dressed, where this one is.
        avatarTab->OnValueChanged.Subscribe(this, [this](bool) { ShowFigure(); });
    }

    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::UserInformation);
        // The subscriptions end with the pop, so a message cannot reload or redress a page that is
        // gone.
        Broker::Receive<UserInfoRefreshMsg>().Subscribe(
            UntilPopped(), [this](const UserInfoRefreshMsg& message) { Reload(message.Param); });
        Broker::Receive<AvatarViewModel::AvatarUpdateMessage>().Subscribe(UntilPopped(), [this] { WearSavedLook(); });
        photoViewInactiveButton->SetActive(false);
        // Not awaited: the push goes on while the guide and the mission check run one after the
        // other.
        ProcessPopupAsync();
    }

    // Static, as it may still be waiting when the page is popped; it takes what it needs from
    // Resolve and reads no member.
    static Task<> ProcessPopupAsync() {
        co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
        co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::UserInformation);
    }

    /// A refused profile request opens nothing.
    Task<> OnPrepareAsync(Parameters parameters) override {
        // Throwing here ends the preparation before the page is pushed, so OnPush does not run for
        // a player without data.
        if (!co_await LoadAsync(parameters)) throw OperationCancelled();
        // Taken before the page or its photo view changes the bar, since OnPop and the photo view
        // restore this value.
        _isVisibleStatusBarOnPush = Resolve<StatusBarController>().IsVisible();
        co_await avatarImageController->LoadSpritesAsync();
    }

    /// Another player on this page; a refused request keeps the one shown.
    Task<> Reload(Parameters parameters) {
        // The result is not looked at: the view on top is popped after a refusal too.
        co_await LoadAsync(parameters);
        co_await Flow::Pop(true, TransitionType::None);
    }

    // Parameters come by value because the coroutine reads them again after its wait, when the
    // caller's own may be gone.
    Task<bool> LoadAsync(Parameters parameters) {
        // "sn" is read without a fallback, while a missing "rival" means the own profile.
        const auto userSn = parameters.GetValue<int64_t>("sn");
        const bool isRival = parameters.GetValueOrDefault("rival", false);
        const auto response = co_await _playerVm->RequestUserInfo(userSn, isRival);
        // Nothing of the page has changed up to here, which is what keeps the current player
        // intact after a refusal.
        if (response.error_code != 0 || !response.user_info) co_return false;
        // Both are set before the description is built and the buttons are chosen, because those
        // steps read them.
        _userSn = userSn;
        _isRival = isRival;
        // The own description copies the view model's status, so that status has to be refreshed
        // first.
        if (!_isRival) _statusVm->SetMyUserStatus();
        const auto description = SetDefaultUserDetailInformationDesc(response);
        SetRivalUserDetailInformationDesc(*description, parameters);
        // Stored only when complete. The sheets get it as const, and a later load replaces the
        // object and does not edit it.
        _userDetailInformationDesc = description;
        _userName = description->userName;
        SetSheets();
        SetSideMenuButtons();
        avatarCostumeInfo->GetComponent<CanvasGroup>()->SetAlpha(0);
        co_return true;
    }

    std::shared_ptr<UserDetailInformationDesc> SetDefaultUserDetailInformationDesc(
        const Packet::GetUserInfoPacket::Res& response) const {
        const Packet::Common::UserInfo& info = *response.user_info;
        auto user = std::make_shared<UserDetailInformationDesc>();
        user->isRival = _isRival;
        user->userName = info.user_nickname;
        user->userCountryCode = info.country.empty() ? "kr" : info.country;
        // The answer carries one total; SplitExp divides it into the level, the exp within it and
        // the exp the next one needs.
        const LevelProgress level = PlayerViewModel::SplitExp(info.user_exp);
        user->level = level.Level;
        user->expCardinal = level.Exp;
        user->expOrdinal = level.NextExp;
        user->goldBadgeAmount = info.gold_badge;
        user->seasonRanking = response.battle_rank;
        // Both fields take the one win count of the answer.
        user->seasonWinningTimes = user->firstTimes = response.battle_win_count;
        user->seasonRankingScore = response.battle_rp;
        user->seasonPlayTimes = response.battle_play_count;
        // Another player's status is computed from the grades, gear and supporters in the answer;
        // the own one is taken ready from the view model.
        user->UserStatusModel =
            _isRival ? _statusVm->GetUserStatusModel(info.health_grade, info.strength_grade, info.dexterity_grade,
                                                     info.charm_grade, info.luck_grade, info.gear_index, info.gear_exp,
                                                     response.gear_list, info.supporter_datas, false)
                     : _statusVm->UserStatusModel;
        user->gearIndex = info.gear_index;
        user->gearExp = info.gear_exp;
        user->gearIndexes = response.gear_list;
        for (const auto& supporter : info.supporter_datas) {
            // Slots outside 1 to 3 are ignored, and of two supporters with the same slot the later
            // one stays.
            if (supporter.slot_number == 1) user->mc = supporter;
            if (supporter.slot_number == 2) user->pro1 = supporter;
            if (supporter.slot_number == 3) user->pro2 = supporter;
        }
        user->AvatarAnd = AvatarModel(response.avatar_parts_datas, response.avatar_script_datas);
        return user;
    }

    void SetRivalUserDetailInformationDesc(UserDetailInformationDesc& user, const Parameters& parameters) const {
        if (!_isRival) return;
        const auto model = parameters.GetValueOrDefault<FriendModelPtr>("model");
        // Without a model, or for a player who is not in the friends list, level and percent stay
        // 0. With 50 of 200 exp the percent is 25.
        if (model && model->FriendListType == FriendListType::Friends) {
            user.intimacyLevel = model->IntimacyLevel;
            // A level that needs nothing more is full.
            user.intimacyExp =
                model->TargetIntimacyExp > 0 ? FlooredPercent(model->NowIntimacyExp, model->TargetIntimacyExp) : 100;
        }
        // Runs for each other player, friend or not, so a stranger gets the commentary of level 0.
        user.intimacyCommentary = SupporterViewModel::GetIntimacyCommentary(user.intimacyLevel);
    }

    void SetSheets() {
        avatarSheet->SetMyPage(_isRival);
        // Must precede the tab switch below, which may draw the summary at once from this
        // description.
        summarySheet->Description = detailSheet->Description = _userDetailInformationDesc;
        // By position: the first two tabs are open for everyone, the last two on the own profile
        // only.
        userInfoTabView->SetActives({true, true, !_isRival, !_isRival});
        _avatarModel = _userDetailInformationDesc->AvatarAnd;
        avatarImageController->Setup(_avatarModel);
        // A reload from another tab comes back to the summary, which the tab view draws as its tab turns on; otherwise
        // it is drawn here, as a tab change would, with the tap once the sheet is pushed.
        Toggle& summaryTab = *userInfoTabView->TabViews.at(0).Tab;
        // Read before SetIsOn, which would make the answer false each time. For example, a reload
        // while the second tab is open gives true and leaves the drawing to the tab; a first load
        // gives false, as the tab view is not pushed yet.
        const bool drawnByTab = !summaryTab.IsOn() && userInfoTabView->Pushed;
        summaryTab.SetIsOn(true);
        if (!drawnByTab) summarySheet->OnChangedTab(0);
    }

    /// A look saved on the avatar tab is the own figure's at once: on the other tabs, in the photo view and in the
    /// guest book.
    void WearSavedLook() {
        // The message tells of the own avatar, so it must not dress the figure of another player.
        if (_isRival) return;
        _avatarModel = Resolve<AvatarViewModel>().MyAvatar;
        avatarImageController->Setup(_avatarModel);
    }

    void SetSideMenuButtons() {
        const bool isFriend = _friendVm->IsFriend(_userSn);
        // Request and gift exclude each other: a stranger gets the first, a friend the second, and
        // the own profile neither.
        requestFriendBtn->SetActive(_isRival && !isFriend);
        requestFriendBtn->SetInteractable(!_friendVm->IsExistRequestFriendList(_userSn));
        friendGiftBtn->SetActive(_isRival && isFriend);
        const FriendModelPtr friendModel = _friendVm->GetFriendModel(_userSn);
        // The null check guards the date read after it. A gift is possible from the very moment of
        // NextGiftDate on, and only with at least one gift box in hand.
        friendGiftBtn->SetInteractable(friendModel && friendModel->NextGiftDate <= NetworkService::Now() &&
                                       _playerVm->HasEnoughCurrency(MasterData::CurrencyType::FriendshipGiftBox, 1));
        guestBookNoticeObj->SetActive(!_isRival && _noticeVm->UserInfoNoticeModelTotalState());
    }

    void OnForeground(const std::string& viewName) override {
        PageController::OnForeground(viewName);
        // The avatar sheet is told about the return only while its tab is the open one.
        if (avatarSheet->Activated) avatarSheet->OnForeGroundByBeforeShopPage();
    }

    void OnPop() override {
        PageController::OnPop();
        // One remembered flag serves both bars: the navigation bar's own state is not stored, so
        // it follows the status bar's.
        Resolve<StatusBarController>().SetVisible(_isVisibleStatusBarOnPush);
        Resolve<NavigationController>().SetVisible(_isVisibleStatusBarOnPush);
        Resolve<MissionViewModel>().RequestProgressMission();
    }

    void OnBackKey() override {
        // The first press closes only the costume info and the page stays; the next one reaches
        // the page.
        if (avatarCostumeInfo->Activated) return avatarCostumeInfo->PopAndHide();
        PageController::OnBackKey();
    }

    void GuestBookPushPopup_OnClick() {
        // Passes _avatarModel and not the description's avatar, as only the former follows a look
        // saved since the load.
        Flow::PushPopup(
            Popup::GuestBook,
            {{"avatarModel", _avatarModel}, {"isRival", _isRival}, {"userSn", _userSn}, {"userName", _userName}});
    }

    Task<> RequestFriend_Click() {
        const Ref<Button> button = requestFriendBtn;
        // Switched off before the checks and the popup, so a second tap cannot start a second
        // request. Within this method only a declined answer switches it on again.
        button->SetInteractable(false);
        if (_friendVm->IsImPossibleAddToFriendRequest() || _friendVm->IsImPossibleAddToFriendList())
            co_return Headline(FromSystemMessage("SSC000043"));
        if (_friendVm->IsExistRequestFriendList(_userSn)) co_return Headline(FromSystemMessage("SSC000044"));
        // This reference is used up before the wait below; a reload may replace the description it
        // points into.
        const UserDetailInformationDesc& user = *_userDetailInformationDesc;
        const auto model =
            std::make_shared<FriendModel>(_userSn, user.userName, user.clubName, user.level,
                                          user.expCardinal + user.expOrdinal, user.intimacyExp, user.AvatarAnd);
        model->CountryCode = user.userCountryCode;
        const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
            Popup::FriendRequest,
            {{"model", model}, {"title", FromUI("SUI000423")}, {"explain", FromSystemMessage("SSQ000020")}});
        if (answer != PopupEndCode::Ok) co_return button->SetInteractable(true);
        const std::string name = _userName;
        // The callback owns a copy of the name, so it needs nothing of the page when the answer
        // arrives.
        co_await _friendVm->RequestFriendRequest(model).OnSuccess(
            [name] { Headline(Format(FromSystemMessage("SSC000042"), KeepTagsAsText(name))); });
    }

    Task<> RequestFriendGiftAsync() {
        const Ref<Button> button = friendGiftBtn;
        // Number and name are copied before the first wait, so the gift and its message stay with
        // the player who was tapped even if a reload puts another one on the page.
        const int64_t userSn = _userSn;
        const std::string name = _userName;
        button->SetInteractable(false);
        const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
            Popup::FriendGiftBox, {{"title", FromUI("SUI000420")},
                                   {"explain", Format(FromSystemMessage("SSQ000018"), KeepTagsAsText(name))}});
        if (answer != PopupEndCode::Ok) co_return button->SetInteractable(true);
        if ((co_await _friendVm->RequestFriendGiftSend(userSn)).error_code != 0) {
            // The request may outlast the page, hence the check that the button still exists.
            // After a success it stays off until a load sets it anew.
            if (button) button->SetInteractable(true);
            co_return;
        }
        Headline(Format(FromSystemMessage("SSC000041"), KeepTagsAsText(name)));
        auto& missions = Resolve<MissionViewModel>();
        missions.AddMissionProgress(MasterData::MissionType::FriendSendGift, 1, 0, 0);
        missions.RequestCompletedMission();
    }

    void SetActiveSwitchView(bool active, int type) {
        const auto show = [active](CanvasGroup* group) {
            // Alpha alone would only hide the group; the other two keep its invisible buttons from
            // taking taps.
            group->SetAlpha(active ? 0 : 1);
            group->SetBlocksRaycasts(!active);
            group->SetInteractable(!active);
        };
        show(tabCanvasGroup);
        show(menuButtonGroup);
        // The status bar comes back only if it was visible when the page opened; the navigation
        // bar comes back in any case.
        Resolve<StatusBarController>().SetVisible(!active && _isVisibleStatusBarOnPush);
        Resolve<NavigationController>().SetVisible(!active);
        photoViewInactiveButton->SetActive(active);
        // FrameFigure goes first, because ShowFigure decides by the _figurePlace that it sets or
        // clears.
        FrameFigure(active);
        ShowFigure();
        // Guards the index before the tab list is read. The signed size avoids comparing a
        // negative type as a huge unsigned number.
        if (type >= 0 && type < std::ssize(userInfoTabView->TabViews)) {
            if (auto* sheet = userInfoTabView->TabViews[type].View->canvasGroup.Get()) show(sheet);
        }
    }

    void ShowFigure() {
        // In the photo view the figure is always shown, even when the avatar tab is open;
        // otherwise it gives way to that tab's own figure.
        avatarImageController->GetGameObject()->SetActive(_figurePlace.has_value() || !avatarTab->IsOn());
    }

    /// In the photo view the figure stands larger in the middle of the screen, with nothing around it.
    void FrameFigure(bool active) {
        static constexpr float PhotoScale = 1.3f;
        // A stored place means that the photo view is on. Entering twice therefore does not
        // overwrite the page's place with the photo's, and leaving twice does nothing.
        if (active && !_figurePlace) {
            _figurePlace = {figureColumn->AnchorMin(), figureColumn->AnchorMax(), figureColumn->Pivot(),
                            figureColumn->AnchoredPosition()};
            // Anchored to the middle across and stretched from bottom to top. Anchors and pivot
            // are set before the position, since the position is measured from them.
            figureColumn->SetAnchors({0.5f, 0}, {0.5f, 1});
            // With the pivot in the centre, a well 600 high in a column 1000 high gives (600 -
            // 1000) / 2 = -200: the well's middle sits 200 above the column's, so moving the
            // column down 200 centres it.
            figureColumn->SetPivot({0.5f, 0.5f});
            // The column is as tall as the page and the figure stands at its top: bring the figure to the middle.
            figureColumn->SetAnchoredPosition({0, (figureWell->Size().y - figureColumn->Size().y) / 2});
            figureWell->SetLocalScale({PhotoScale, PhotoScale, 1});
            SetWellGround(false);
        } else if (!active && _figurePlace) {
            figureColumn->SetAnchors(_figurePlace->anchorMin, _figurePlace->anchorMax);
            figureColumn->SetPivot(_figurePlace->pivot);
            figureColumn->SetAnchoredPosition(_figurePlace->position);
            // The scale is set back to 1 and not to a stored value, so the well has to stand at
            // scale 1 on the page.
            figureWell->SetLocalScale({1, 1, 1});
            SetWellGround(true);
            // Cleared last, as the lines above still read from it; from here on the figure counts
            // as back on the page.
            _figurePlace.reset();
        }
    }

    /// The photo shows the figure on the sea itself, without the darker well that it stands in on the page.
    void SetWellGround(bool shown) const {
        // A well without a Graphic is left as it is.
        if (auto* ground = figureWell->GetGameObject()->GetComponent<Graphic>()) ground->SetEnabled(shown);
    }

    struct Place {
        Vector2 anchorMin, anchorMax, pivot, position;
    };
    std::optional<Place> _figurePlace;
    Ref<RectTransform> figureColumn, figureWell;
    Ref<LegacyTabViewController> userInfoTabView;
    Ref<UserSummarySheetController> summarySheet;
    Ref<UserDetailSheetController> detailSheet;
    Ref<UserAvatarSheetController> avatarSheet;
    Ref<AvatarImageController> avatarImageController;
    Ref<Toggle> avatarTab;
    Ref<SubViewController> avatarCostumeInfo;
    Ref<Button> requestFriendBtn, friendGiftBtn, guestBookBtn, photoViewActiveButton, photoViewInactiveButton;
    Ref<GameObject> guestBookNoticeObj;
    Ref<CanvasGroup> menuButtonGroup, tabCanvasGroup;

    Inject<PlayerViewModel> _playerVm;
    Inject<FriendViewModel> _friendVm;
    Inject<StatusViewModel> _statusVm;
    Inject<NoticeViewModel> _noticeVm;
    bool _isRival = false;
    int _tabType = 0;
    std::string _userName;
    int64_t _userSn = 0;
    // The look that the figure wears now. It starts as the description's avatar and moves on when
    // the own player saves another.
    AvatarModel _avatarModel;
    bool _isVisibleStatusBarOnPush = true;
    std::shared_ptr<UserDetailInformationDesc> _userDetailInformationDesc;
};

DESCRIBE(UserInformationPageController, PageController) {
    BIND(userInfoTabView, summarySheet, detailSheet, avatarSheet, avatarImageController, avatarTab, avatarCostumeInfo);
    BIND(requestFriendBtn, friendGiftBtn, guestBookBtn, photoViewActiveButton, photoViewInactiveButton);
    BIND(guestBookNoticeObj, menuButtonGroup, tabCanvasGroup, figureColumn, figureWell);
}

}  // namespace Lurewick
