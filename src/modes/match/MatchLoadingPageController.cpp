/*
 * Presents the players of a realtime match while they load, then pushes the fighting page. The
 * page polls the view model for opponents and gives each a card, while session events mark cards
 * as ready and restart a single countdown. A map from user number to card links the two paths and
 * also records who has been shown already. Once the countdown has run out, a flag keeps late
 * events from opening a second fight.
 */
#include "BaseFrame/UI/Images.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/ranking/MatchWidgets.h"
#include "state/avatar/AvatarImageController.h"
#include "state/fight/FightingTypes.h"
#include "state/match/RankingUtil.h"
#include "state/match/RealtimeMatchController.h"

namespace Lurewick {

/// One player's card.
class MatchLoadingUserCellController : public Component {
    COMPONENT(MatchLoadingUserCellController);

public:
    void SetUserInfoData(const UserMatchModel& user) {
        // The page hides all its cards when pushed, so a card has to be switched on as it is
        // filled.
        SetActive(true);
        userNameLabel->SetText(user.Name);
        nationalFlagImage->SetSpriteName(user.CountryCode);
        MatchTier::Show(user.RankType, rankImage);
        // The card's captions read the same in every language.
        levelLabel->SetText(Format("Lv {0}", user.Level));
        rankLabel->SetText(RankCaption(user.Rank));
        winLabel->SetText(Format("Win {0}", user.WinCount));
        rankPointLabel->SetText(Format("Point {0}", user.RankPoint));
        skillValueLabel->SetText(StatusUtil::ToSkillValueString(user.SkillValue));
        avatarImageController->Setup(user.Avatar);
    }

    /// "Rank 12", or "Rank -" for a player without a place.
    static std::string RankCaption(int rank) {
        return "Rank " + (rank == 0 ? std::string(RankingUtil::DefaultRankString) : std::to_string(rank));
    }

    void SetState(bool isReady) {
        waitingObj->SetActive(!isReady);
        SetActiveSafe(matchingCompleteObj, isReady);
    }

private:
    Ref<Text> levelLabel, userNameLabel, rankLabel, winLabel, rankPointLabel, skillValueLabel;
    Ref<AtlasImage> nationalFlagImage, rankImage;
    Ref<GameObject> waitingObj;
    std::vector<Ref<GameObject>> matchingCompleteObj;
    Ref<AvatarImageController> avatarImageController;
};

DESCRIBE(MatchLoadingUserCellController, Component) {
    BIND(levelLabel, userNameLabel, rankLabel, winLabel, rankPointLabel, skillValueLabel, nationalFlagImage, rankImage,
         waitingObj, matchingCompleteObj, avatarImageController);
}

/// Shows the four players while they load, and opens the fight once all have, or ten seconds after the last news.
class MatchLoadingPageController : public PageController {
    COMPONENT(MatchLoadingPageController);

    // Seconds until the fight opens. The short wait applies once as many users have loaded as are
    // connected, or at the push if the match has already ended in the background; the long one
    // applies otherwise.
    static constexpr float LoadedShortWaitTime = 3, LoadedLongWaitTime = 10;
    static constexpr float PollSeconds = 0.5f, OwnLoadSeconds = 2;

    static RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }

    void OnPush(Parameters parameters) override;
    void ListenToSession();
    void ShowUser(std::size_t position, const UserMatchModel& user);
    void UpdateOtherUser();
    void UpdateLoadingComplete(std::int64_t userSn);
    void ScheduleFight(float seconds);
    void SetFightingReady();

    std::vector<Ref<MatchLoadingUserCellController>> matchUserCells;
    Inject<MatchViewModel> _matchVm;
    // Keyed by UserSn; a key that is present means that player's card has been filled.
    std::map<std::int64_t, Ref<MatchLoadingUserCellController>> _matchUserDict;
    // The one pending countdown, disposed of before another is set.
    Subscription _fightStart;
    bool _isFightOpening = false;
};

DESCRIBE(MatchLoadingPageController, PageController) { BIND(matchUserCells); }

void MatchLoadingPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    Resolve<NavigationController>().SetVisible(false);
    Resolve<StatusBarController>().SetVisible(false);
    SetActiveBackKey(false);
    // Needed for a repeated push: left true from an earlier fight, the flag would keep
    // ScheduleFight() from ever setting a timer.
    _isFightOpening = false;
    ListenToSession();

    // Must come before the first ShowUser(), which skips users already in the map; a left-over
    // entry would leave that player's card hidden.
    _matchUserDict.clear();
    SetActiveSafe(matchUserCells, false);
    // Set before ShowUser(), which reads it to choose between the waiting and the ready look.
    _matchVm->MyUserMatchModel->IsGameLoaded = true;
    ShowUser(0, *_matchVm->MyUserMatchModel);
    UpdateOtherUser();
    Timer::Every(PollSeconds, UntilPopped(), [this] { UpdateOtherUser(); });
    // The player's own card looks ready at once, but the session is told only after this delay.
    Timer::After(OwnLoadSeconds, UntilPopped(), [] { Session().SendLoadComplete(); });
    // The others may never say a word.
    ScheduleFight(_matchVm->IsEndMatchOnBackGround ? LoadedShortWaitTime : LoadedLongWaitTime);
}

void MatchLoadingPageController::ListenToSession() {
    RealtimeMatchController& session = Session();
    // A disconnection is handled like a finished load because it can also complete the set. With 4
    // connected and 3 loaded the long wait runs; once the session counts 3 and 3, the short one
    // takes over.
    const auto done = [this](std::int64_t userSn) { UpdateLoadingComplete(userSn); };
    session.LoadCompleteHandler.Subscribe(UntilPopped(), done);
    session.DisconnectedUserHandler.Subscribe(UntilPopped(), done);
    // A result can arrive while this page is still up. It is stored in the view model, and the
    // countdown runs on unchanged.
    session.FightingResultHandler.Subscribe(UntilPopped(), [this](const RankInfo& result) {
        _matchVm->SetEndMatchOnBackGround(true);
        _matchVm->SetResultRankInfo(result);
    });
}

void MatchLoadingPageController::ShowUser(std::size_t position, const UserMatchModel& user) {
    // The bounds test comes first, so the index is valid when emplace() uses it. A known user is
    // skipped, so repeated polls neither redraw a card nor undo a ready mark set by
    // UpdateLoadingComplete().
    if (position >= matchUserCells.size() || !_matchUserDict.emplace(user.UserSn, matchUserCells[position]).second)
        return;
    matchUserCells[position]->SetUserInfoData(user);
    matchUserCells[position]->SetState(user.IsGameLoaded);
}

void MatchLoadingPageController::UpdateOtherUser() {
    // The increment comes before the call because card 0 belongs to the player: three others fill
    // cards 1, 2 and 3.
    for (std::size_t position = 0; const auto& user : _matchVm->OtherUserCompetitionModelList)
        ShowUser(++position, *user);
}

// A user without a card still affects the timing. Each notice restarts the wait: if some are still
// loading at notices 4 and 9 seconds after the push, the fight opens at 19 seconds, not at 10.
void MatchLoadingPageController::UpdateLoadingComplete(std::int64_t userSn) {
    if (const auto card = _matchUserDict.find(userSn); card != _matchUserDict.end()) card->second->SetState(true);
    const bool haveAllLoaded = Session().GetConnectedUserCount() == Session().GetUserLoadedCount();
    ScheduleFight(haveAllLoaded ? LoadedShortWaitTime : LoadedLongWaitTime);
}

void MatchLoadingPageController::ScheduleFight(float seconds) {
    // Disposed of even when no new timer follows, so at most one countdown is pending.
    _fightStart.Dispose();
    if (!_isFightOpening) _fightStart = Timer::After(seconds, UntilPopped(), [this] { SetFightingReady(); });
}

void MatchLoadingPageController::SetFightingReady() {
    // Raised before the calls below, so that a session event they might trigger can no longer
    // schedule another fight.
    _isFightOpening = true;
    Session().FightingReady();
    FlowNavigationHelper::PushPage(Page::FightingMatch, {{"mode", FightingMode::Match}}, true);
}

}  // namespace Lurewick
