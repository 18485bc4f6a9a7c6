/*
 * Runs the home page, from which the player enters the game's modes, the shop and the season pass.
 * OnPrepareAsync loads the scene and the guide, while OnPush and OnForeground share Arrive to
 * bring badges, locks and popups up to date. OnShow registers the timed checks for match,
 * tournament and season pass, and their callbacks redraw the matching parts from the view models.
 * OnDisable takes these checks and both timers away again, so what is registered with this page as
 * owner must be matched there.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/SupporterTables.h"
#include "fighting/scene/FishingEnvironment.h"
#include "kit/AppHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "screens/home/HomeDetails.h"
#include "screens/home/HomePopupChain.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/ranking/MatchRankDetail.h"
#include "state/ModeGates.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using LocalizeHelper::FromUI;
using MasterData::TournamentState;

constexpr const char* HomeMap = "lwk_episode00";
constexpr Color ContinuityRunningColor = Color::Hex(0xFFEF97);
constexpr Color ContinuityCompleteColor = Color::Hex(0x4CF859);

// Both range tests depend on the order of the enumerators: the running rounds must lie between
// Final and QualiFying, the calculating ones between QualiFyingCalc and FinalCalc. A value
// inserted into either range joins it without any change here.
bool IsRunning(TournamentState state) {
    return state >= TournamentState::Final && state <= TournamentState::QualiFying;
}

bool IsCalculating(TournamentState state) {
    return state >= TournamentState::QualiFyingCalc && state <= TournamentState::FinalCalc;
}

}  // namespace

/// The hub: the modes with their locks and marks, the guide, the season pass and the match rank.
class HomePageController : public PageController {
    COMPONENT(HomePageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000001"); }

private:
    void OnCreate() override;
    void OnDisable() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    // Coming back asks for the home map again, just as OnPrepareAsync does on entry.
    Task<> OnForegroundingAsync(std::string viewName) override { return LoadHomeScene(); }
    void OnForeground(const std::string& viewName) override;
    void OnBackground(const std::string& viewName) override;
    void OnLanguageChanged() override;
    void OnBackKey() override { AskToQuit(); }

    Task<> LoadHomeScene() { return _environment->InitializeAsync(HomeMap, MasterData::SkyboxType::Basic01); }
    Task<> RefreshMc();
    void Arrive();
    void ShowRedDotsAndLocks();
    void ShowContinuityBadge();
    void ArmRankRefresh();
    Task<> RefreshRank();
    Task<> OnMatchTick();
    void ShowTournamentState();
    void OnTournamentTick(double secondsLeft);
    void ShowSeasonPass();
    void TournamentButton_Click();
    Task<> AskToQuit();

    Ref<Button> campaignButton, matchButton, cooperationButton, tournamentButton, shopShortCutButton, seasonPassBtn;
    Ref<GameObject> onContinuityFishingObj, noticeSingleMode, eventModeObject;
    Ref<GameObject> matchLockImage, onCalculateMatchObj, noticeMatch, cooperationLockImage, noticeCooperation;
    Ref<GameObject> prepareObj, inProgressObj, inCalculateObj, resultObj, lockTournamentObj;
    Ref<GameObject> shopEventObj, shopNoticeObj, seasonPassGetRewardGo;
    // The order of the bound objects matters, as ShowSeasonPass picks them by position: images are
    // without gold, then gold; texts are no purchase, silver, gold.
    std::vector<Ref<GameObject>> seasonPassTierImgGoArr, seasonPassTierTextGoArr;
    Ref<Text> continuityFishingStateLabel, inProgressLabel, inCalculateLabel, seasonPassTimeText;
    Ref<BattleRepeatRewardController> repeatRewardController;
    Ref<MatchRankDetail> rankDetail;
    Ref<HomeGuideDetail> homeGuideDetail;

    Inject<Fighting::FishingEnvironment> _environment;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<MatchViewModel> _matchVm;
    Inject<TournamentViewModel> _tournamentVm;
    Inject<NoticeViewModel> _noticeVm;
    Inject<SeasonPassViewModel> _seasonPassVm;
    Inject<EventViewModel> _eventVm;

    /// The new season's data have been asked for.
    bool _isRequestBattleStageData = false;
    // Each holds at most one timer. The old one is disposed before a new one is stored, otherwise
    // two would run side by side.
    Subscription _rankDataDisposable, _continuityFishingTimeCheckDisposable;
};

DESCRIBE(HomePageController, PageController) {
    BIND(campaignButton, matchButton, cooperationButton, tournamentButton, shopShortCutButton, seasonPassBtn,
         onContinuityFishingObj, noticeSingleMode, eventModeObject, matchLockImage, onCalculateMatchObj, noticeMatch,
         cooperationLockImage, noticeCooperation, prepareObj, inProgressObj, inCalculateObj, resultObj,
         lockTournamentObj, shopEventObj, shopNoticeObj, seasonPassGetRewardGo, seasonPassTierImgGoArr,
         seasonPassTierTextGoArr, continuityFishingStateLabel, inProgressLabel, inCalculateLabel, seasonPassTimeText,
         repeatRewardController, rankDetail, homeGuideDetail);
}

void HomePageController::OnCreate() {
    PageController::OnCreate();
    OnClick(campaignButton, this, Fx::fx_btn_main, [this] {
        // The target is chosen at the click, so a continuity fishing that has begun since the page
        // opened leads to its own page.
        Flow::PushPage(_episodeVm->IsInProgressContinuityFishing() ? Page::ContinuityFishing : Page::Broadcast);
    });
    OnClick(matchButton, this, Fx::fx_btn_main, [] {
        // The gate is asked at the click as well; the lock image is only a display and does not
        // stop the button.
        if (ModeGates::AdmitToMatch()) Flow::PushPage(Page::MatchReady);
    });
    OnClick(cooperationButton, this, Fx::fx_btn_main, [] {
        if (ModeGates::AdmitToCooperation()) Flow::PushPage(Page::Cooperation);
    });
    // Subscribed without a sound, because TournamentButton_Click plays it only once the gate has
    // let the player in.
    tournamentButton->OnClick.Subscribe(this, [this] { TournamentButton_Click(); });
    OnClick(shopShortCutButton, this, Fx::fx_btn_common, [] { Flow::PushPage(Page::Shop); });
    OnClick(seasonPassBtn, this, Fx::fx_btn_common, [] { Flow::PushPopup(Popup::SeasonPass); });
}

// The callbacks capture this page, so none of them may outlive its active time. The keys cover
// what OnShow and ShowTournamentState register; a new time check needs its key in this list.
void HomePageController::OnDisable() {
    _rankDataDisposable.Dispose();
    _continuityFishingTimeCheckDisposable.Dispose();
    for (const char* key :
         {MatchViewModel::TimeCheckKey, TournamentViewModel::TimeCheckKey, SeasonPassViewModel::EndTimeCheckKey}) {
        TimeCheckHelper::RemoveTimeCheckEvent(key, this);
    }
}

Task<> HomePageController::OnPrepareAsync(Parameters parameters) {
    AudioHelper::Play(Voice::voice_title_mc);
    co_await LoadHomeScene();
    // Awaited here, so preparation ends only after the character's portrait and line are set.
    co_await RefreshMc();
}

Task<> HomePageController::RefreshMc() {
    const bool isVeteran = Resolve<TutorialViewModel>().IsAllCompleted();
    // Until all tutorials are completed there is no character to show: the music falls back to
    // that of Mc2 and the guide is not filled.
    const MasterData::Supporter* mc = isVeteran ? Resolve<SupporterViewModel>().GetEquipMc()->Data.at(0) : nullptr;
    AudioHelper::SetSelectedMcBgmByMcType(mc ? mc->Type : MasterData::SupporterType::Mc2);
    AudioHelper::PlaySelectedMcBgm();
    // This is no coroutine itself. The music is started before the return, and the caller receives
    // the guide's task to await or to leave running.
    return mc ? homeGuideDetail->SetGuide(mc) : Task<>();
}

void HomePageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    Resolve<NavigationController>().SetVisible(true);
    Resolve<StatusBarController>().SetVisible(true);
    Arrive();
}

void HomePageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    // Not awaited, unlike in OnPrepareAsync: the rewards, the rank and Arrive need not wait for a
    // portrait to load. If the character is unchanged, this just draws a new line.
    RefreshMc();
    repeatRewardController->ShowRewards();
    rankDetail->UpdateRankInfo();
    Arrive();
}

void HomePageController::Arrive() {
    _environment->SetupHome();
    // Arrive runs on each push and each return, so a timer from the last visit has to go first.
    _continuityFishingTimeCheckDisposable.Dispose();
    // A finished or absent run needs no ticking; the single call below sets its badge. While a run
    // is under way, the tick each second lets the badge switch to finished without the player
    // leaving the page.
    if (_episodeVm->IsInProgressContinuityFishing() && !_episodeVm->IsCompleteContinuityFishing()) {
        _continuityFishingTimeCheckDisposable =
            Timer::Every(1, this, [this] { ShowContinuityBadge(); }, TimeMode::Unscaled);
    }
    ShowContinuityBadge();
    onCalculateMatchObj->SetActive(_matchVm->IsCalculateMatchResult());
    ShowRedDotsAndLocks();
    _noticeVm->RequestAlarmCheck();
    // Started last, after the locks, marks and badges behind the popups have been set.
    HomePopupChain::TryShowPopupAsync();
}

void HomePageController::OnShow() {
    PageController::OnShow();
    ArmRankRefresh();
    // The remaining seconds are ignored, since OnMatchTick reads the state from the view model.
    TimeCheckHelper::AddTimeCheckEvent(MatchViewModel::TimeCheckKey, this, [this](double) { OnMatchTick(); });
    ShowTournamentState();
    shopEventObj->SetActive(_eventVm->IsActiveShopEvent());
    // The tick and the end share one handler: ShowSeasonPass updates the remaining time and hides
    // the button once the time is no longer valid.
    TimeCheckHelper::AddTimeCheckEvent(
        SeasonPassViewModel::EndTimeCheckKey, this, [this](double) { ShowSeasonPass(); }, [this] { ShowSeasonPass(); });
    eventModeObject->SetActive(_eventVm->IsAvailEvent(MasterData::HomeEventType::EpisodeReward));
    ShowSeasonPass();
}

void HomePageController::OnBackground(const std::string& viewName) {
    PageController::OnBackground(viewName);
    // Lets OnMatchTick ask for the season's data once more after the player returns.
    _isRequestBattleStageData = false;
    _environment->HideHome();
}

void HomePageController::OnLanguageChanged() {
    PageController::OnLanguageChanged();
    // Rewrites the texts of the line already chosen; SetGuide would draw another one.
    homeGuideDetail->OnLocalize();
    rankDetail->UpdateRankInfo();
}

void HomePageController::ShowRedDotsAndLocks() {
    // The same two conditions drive the lock and the mark, so a locked mode shows its lock and no
    // notice, even if the view model has one.
    const bool matchOpen = _episodeVm->IsAllClearedEpisode(ModeGates::OpenMatchPageEpisodeNumber);
    const bool cooperationOpen = _episodeVm->GetTotalGoldBadgeAmount() >= ModeGates::OpenCooperationPageBadgeCount;
    noticeSingleMode->SetActive(_noticeVm->SingleModeNoticeModelTotalState());
    noticeMatch->SetActive(matchOpen && _noticeVm->MatchNoticeModelTotalState());
    noticeCooperation->SetActive(cooperationOpen && _noticeVm->CooperationNoticeModelTotalState());
    shopNoticeObj->SetActive(_noticeVm->ShopNoticeModelTotalState());
    matchLockImage->SetActive(!matchOpen);
    cooperationLockImage->SetActive(!cooperationOpen);
}

// There are three outcomes: hidden without a run, one text and colour while it is running, and
// another pair once it is complete but still counted as in progress.
void HomePageController::ShowContinuityBadge() {
    const bool running = _episodeVm->IsInProgressContinuityFishing();
    onContinuityFishingObj->SetActive(running);
    if (!running) return;
    const bool finished = _episodeVm->IsCompleteContinuityFishing();
    continuityFishingStateLabel->SetText(FromUI(finished ? "SUI000454" : "SUI000453"));
    continuityFishingStateLabel->SetColor(finished ? ContinuityCompleteColor : ContinuityRunningColor);
}

void HomePageController::ArmRankRefresh() {
    // Without a match server connection no refresh is planned, and a timer set earlier is left
    // alone.
    if (!_matchVm->IsConnectedMatchServer) return;
    const auto seconds = static_cast<float>((_matchVm->NextUpdateDate - NetworkService::Now()).TotalSeconds());
    _rankDataDisposable.Dispose();
    // Fires once, when the next update is due: 90 seconds ahead of NextUpdateDate it waits 90
    // seconds. RefreshRank then arms the next one from the new date.
    _rankDataDisposable = Timer::After(seconds, UntilPopped(), [this] { RefreshRank(); }, TimeMode::Unscaled);
}

Task<> HomePageController::RefreshRank() {
    co_await _matchVm->RequestMyRankDataPacket();
    rankDetail->UpdateRankInfo();
    // The page may have been disabled during the request. OnDisable has then already disposed the
    // timer, and arming a new one would leave it running behind another page.
    if (IsActiveAndEnabled()) ArmRankRefresh();
}

Task<> HomePageController::OnMatchTick() {
    rankDetail->OnNext();
    const bool calculating = _matchVm->IsCalculateMatchResult();
    onCalculateMatchObj->SetActive(calculating);
    // The order of the tests matters: the exchange is reached only when the calculation has ended,
    // so earlier ticks do not use up the flag. The first tick to get there finds false and goes
    // on; the next finds true and leaves. As the flag is set before the requests, ticks that
    // arrive while they are pending do not send them again.
    if (!calculating || !_matchVm->IsEndCalculateState() || std::exchange(_isRequestBattleStageData, true)) co_return;
    co_await _matchVm->RequestMyRankDataPacket();
    co_await _matchVm->RequestBattleStageData(false);
}

void HomePageController::ShowTournamentState() {
    const TournamentState state = _tournamentVm->TournamentState;
    prepareObj->SetActive(state == TournamentState::None);
    inProgressObj->SetActive(IsRunning(state));
    inCalculateObj->SetActive(IsCalculating(state));
    resultObj->SetActive(state == TournamentState::FinalResult);
    // OnTournamentTick can lead back here after a change of state, so the old check is removed
    // first. Only a calculating state registers a new one; the others need no countdown.
    TimeCheckHelper::RemoveTimeCheckEvent(TournamentViewModel::TimeCheckKey, this);
    if (IsRunning(state)) {
        inProgressLabel->SetText(AddTag(_tournamentVm->GetRoundNameString(state), "color", "#8EC841") + " " +
                                 FromUI("SUI000308"));
    } else if (IsCalculating(state)) {
        TimeCheckHelper::AddTimeCheckEvent(
            TournamentViewModel::TimeCheckKey, this, [this](double secondsLeft) { OnTournamentTick(secondsLeft); },
            [this] { inCalculateObj->SetActive(false); });
        // Fills the label right away instead of leaving the old text until the first tick. If the
        // time has already run out, this call also moves on to the next state.
        OnTournamentTick(_tournamentVm->RemainSeconds());
    }
}

void HomePageController::OnTournamentTick(double secondsLeft) {
    // Past the end, the view model is asked to move on. If the state changes, ShowTournamentState
    // redraws everything and this text is dropped; if not, the label stays with its countdown held
    // at zero, as -3 is raised to 0 below.
    if (secondsLeft < 0) {
        const TournamentState before = _tournamentVm->TournamentState;
        _tournamentVm->SetNextState();
        if (_tournamentVm->TournamentState != before) return ShowTournamentState();
    }
    std::string text = _tournamentVm->GetRoundNameString(_tournamentVm->TournamentState) + " " + FromUI("SUI000676");
    // A forced calculation shows the round's name without a countdown.
    if (!_tournamentVm->IsForceCalcState)
        text += "\n" + TimeTool::ToHHmmss(TimeSpan::FromSeconds(std::max(secondsLeft, 0.0)));
    inCalculateLabel->SetText(text);
}

void HomePageController::ShowSeasonPass() {
    // Also guards the reads of data below, which are reached only when IsValidData holds.
    const bool visible = _seasonPassVm->IsValidData() && _seasonPassVm->IsValidTime();
    seasonPassBtn->SetActive(visible);
    if (!visible) return;
    const bool gold = _seasonPassVm->data->isBuyGold;
    // Gold outranks silver, so a player who has bought both gets tier 2.
    const int tier = gold ? 2 : _seasonPassVm->data->isBuySilver ? 1 : 0;
    // There are two kinds of image but three of text. With silver alone, image 0 and text 1 are
    // shown; with gold, image 1 and text 2; with neither, image 0 and text 0.
    for (int position = 0; GameObject * image : seasonPassTierImgGoArr) image->SetActive(position++ == (gold ? 1 : 0));
    for (int position = 0; GameObject * label : seasonPassTierTextGoArr) label->SetActive(position++ == tier);
    seasonPassGetRewardGo->SetActive(_seasonPassVm->IsReceivableReward());
    seasonPassTimeText->SetText(SeasonPassViewModel::TimeToString(_seasonPassVm->GetRemainTime()));
}

void HomePageController::TournamentButton_Click() {
    if (!ModeGates::AdmitToTournament()) return;
    AudioHelper::Play(Fx::fx_btn_main);
    Flow::PushPopup(Popup::TournamentSummary);
}

Task<> HomePageController::AskToQuit() {
    AudioHelper::Play(Voice::voice_narrator_end);
    const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
        Popup::Message, {{"title", FromUI("SUI000134")},
                         {"explain", LocalizeHelper::FromSystemMessage("SSQ000007")},
                         {"cancel", true}});
    // Any other end of the popup, such as cancelling, keeps the game running.
    if (answer == PopupEndCode::Ok) AppHelper::Quit();
}

}  // namespace Lurewick
