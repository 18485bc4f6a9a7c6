/*
 * Runs the friend page: the friend count, the timed friend mission with its reward, and the tab
 * sheets that list friends, recommended or searched players, and sent or received requests. Data
 * comes through the injected FriendViewModel: a request refreshes it, then the page and sheets
 * read it again and redraw. The shared base sheet resets the sort on push, fills its list on show
 * and clears the cells on pop; derived sheets choose which players to show and what a refill does.
 * Broker messages trigger further refills while a view is shown. The mission runs its own loop of
 * drawing, counting down to the expiry, requesting friend data and drawing again.
 */
#include "MasterData/MissionTables.h"
#include "MasterData/ShopTables.h"
#include "engine/async/Time.h"
#include "engine/core/Lists.h"
#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "kit/widgets/TabViews.h"
#include "online/NetworkService.h"
#include "screens/friends/FriendScreens.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/mission/MissionHelper.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace FriendMessages;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;

constexpr double RecommendationSeconds = 300;
// The search treats this error code like a successful answer without a player: it shows the same
// message and clears the field.
constexpr int NotFound = 705;

/// When the friend page last asked for recommendations. The page is made anew for every visit, so the time is kept
/// for the run.
DateTime& RecentlyUpdatedRecommendFriendDateTime() {
    // PerRun is told apart only by its type argument, so this local struct gives the time a slot
    // that no other DateTime can share. A default DateTime means that nothing has been asked in
    // this run.
    struct LastAsked {
        DateTime at;
    };
    return PerRun<LastAsked>().at;
}

}  // namespace

// Integer division drops the rest, so seconds never show: 7384 gives 2 and 3 (7384 / 3600 = 2,
// then 184 / 60 = 3), 3599 gives 59 and 59 gives 0. The larger unit appears only from 3600
// upwards.
std::string GetFriendMissionLeftTimeString(int seconds) {
    if (seconds >= 3600)
        return Format("{0}{1} {2}{3}", seconds / 3600, FromUI("SUI000012"), seconds % 3600 / 60, FromUI("SUI000024"));
    return Format("{0}{1}", seconds / 60, FromUI("SUI000024"));
}

/// What the four sheets share: the sort toggles and a list of friend cells.
class FriendSheetController : public TabSheetController {
    COMPONENT(FriendSheetController);

protected:
    // Sort_Click runs for a toggle going off as well as for one going on. WhenOn sounds only for
    // the latter, Always for both.
    enum class SortSound { Always, WhenOn, Never };

    /// The sheet's players for the sort; null leaves the list as it is.
    virtual std::optional<FriendModelList> Models() { return std::nullopt; }
    virtual SortSound Sound() const { return SortSound::WhenOn; }
    // Sheets whose list needs a request or extra widgets override this; for the others it is
    // enough to override Models.
    virtual void Refill() { Fill(Models()); }

    void OnCreate() override {
        TabSheetController::OnCreate();
        // The type is captured by value because the handler runs long after this call has
        // returned.
        const auto bind = [this](Toggle* toggle, FriendSortType type) {
            toggle->OnValueChanged.Subscribe(this, [this, type](bool on) { Sort_Click(type, on); });
        };
        bind(levelSortToggle, FriendSortType::Level);
        bind(intimacySortToggle, FriendSortType::Intimacy);
        bind(accessTimeSortToggle, FriendSortType::AccessTime);
    }

    void OnPush(Parameters parameters) override {
        // Every push starts again at the level sort. The toggles are set without notifying, since
        // a notification would run Sort_Click and refill the list; OnShow does the filling.
        _friendSortType = FriendSortType::Level;
        levelSortToggle->SetIsOnWithoutNotify(true);
        intimacySortToggle->SetIsOnWithoutNotify(false);
        accessTimeSortToggle->SetIsOnWithoutNotify(false);
        TabSheetController::OnPush(parameters);
    }

    void OnShow() override {
        TabSheetController::OnShow();
        // Refill is virtual, so a derived OnShow that calls this one first already has its own
        // list filled when it goes on to subscribe.
        Refill();
    }

    void OnPop() override {
        TabSheetController::OnPop();
        friendScroll->ClearCells();
    }

    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        // Tab changes that arrive while the sheet is not pushed stay silent.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

    void Sort_Click(FriendSortType type, bool on) {
        if (Pushed && (Sound() == SortSound::Always || (Sound() == SortSound::WhenOn && on)))
            AudioHelper::Play(Fx::fx_btn_check);
        // A toggle going off may have made its sound above, but it must not change the sort: only
        // the one turned on names the new type.
        if (!on) return;
        _friendSortType = type;
        SortRefill();
    }

    // Kept apart from Refill so that a sheet can answer a tap on a sort toggle differently from a
    // refresh message.
    virtual void SortRefill() { Refill(); }

    // No value leaves both the cells and the empty notice untouched, while an empty list clears
    // the cells and shows the notice. A list whose first entry is null counts as empty too, as
    // with a search that found nobody.
    void Fill(const std::optional<FriendModelList>& models) {
        if (!models) return;
        // An empty list says so in words.
        if (emptyObject) emptyObject->SetActive(models->empty() || !models->front());
        friendScroll->ClearCells();
        friendScroll->Show(*models);
    }

    template <class Message>
    void RefillOn() {
        // The subscription lasts until the sheet is hidden, so it has to be made again in each
        // OnShow rather than once in OnCreate.
        Broker::Receive<Message>().Subscribe(UntilHid(), [this] { Refill(); });
    }

    Ref<Toggle> levelSortToggle, intimacySortToggle, accessTimeSortToggle;
    Ref<RecyclingList> friendScroll;
    Ref<GameObject> emptyObject;
    Inject<FriendViewModel> _friendVm;
    FriendSortType _friendSortType = FriendSortType::Level;
};

DESCRIBE(FriendSheetController, TabSheetController) {
    BIND(levelSortToggle, intimacySortToggle, accessTimeSortToggle, friendScroll);
    // Optional because not every sheet has the object; Fill tests it for null before use.
    BIND_OPTIONAL(emptyObject);
}

/// The friends, with the button that sends friendship points to all of them.
class FriendListSheetController : public FriendSheetController {
    COMPONENT(FriendListSheetController);

    void OnCreate() override {
        FriendSheetController::OnCreate();
        OnClick(allSendButton, this, Fx::fx_btn_common, &Self::FriendPointAllSendAsync);
    }

    void OnPush(Parameters parameters) override {
        FriendSheetController::OnPush(parameters);
        // Paired with DeactiveSubscribe in OnPop; a change to one needs the other.
        giftBoxStatusElement->SetUp(MasterData::CurrencyType::FriendshipGiftBox,
                                    Resolve<StatusBarController>().ElementClickHandler());
    }

    void OnShow() override {
        FriendSheetController::OnShow();
        SetAllSendButton();
        RefillOn<FriendListTabSortMessage>();
        // Redraws the cells in place, without fetching or sorting the list again as the refill
        // message does.
        Broker::Receive<CellRefreshMessage>().Subscribe(UntilHid(), [this] { friendScroll->RefreshCells(); });
    }

    void OnPop() override {
        FriendSheetController::OnPop();
        giftBoxStatusElement->DeactiveSubscribe();
    }

    SortSound Sound() const override { return SortSound::Always; }

    std::optional<FriendModelList> Models() override { return _friendVm->GetFriendList(_friendSortType); }

    void Refill() override {
        // Reads the list once and uses it for both the empty notice and the cells, so the two
        // cannot disagree. The send button is updated as well, because a changed friend list can
        // change whether there is anyone to send to.
        const FriendModelList friends = _friendVm->GetFriendList(_friendSortType);
        nonContentObject->SetActive(friends.empty());
        Fill(friends);
        SetAllSendButton();
    }

    void SetAllSendButton() {
        SetButton(allSendButton, _friendVm->IsPossibleFriendPointAllSend(), ColorHelper::ShortcutColor);
    }

    Task<> FriendPointAllSendAsync() {
        // Counted before the request, because sending changes who is still left to send to. With
        // 12 targets, both the headline and the mission progress report 12 after the request
        // succeeds.
        const int targetCount = _friendVm->GetFriendPointSendCount();
        if (targetCount < 1) co_return;
        // Blocks a second tap while the request is under way; after success SetAllSendButton
        // decides the state afresh.
        allSendButton->SetInteractable(false);
        if ((co_await _friendVm->RequestFriendPointSendAll()).error_code != 0) co_return;
        SetAllSendButton();
        Headline(Format(FromSystemMessage("SSC000050"), targetCount));
        // The progress is added first, so that the request for completed missions that follows can
        // take it into account.
        _missionVm->AddMissionProgress(MasterData::MissionType::SendFriendPoint, targetCount, 0, 0);
        _missionVm->RequestCompletedMission();
        friendScroll->RefreshCells();
    }

    Ref<Button> allSendButton;
    Ref<StatusElement> giftBoxStatusElement;
    Ref<GameObject> nonContentObject;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(FriendListSheetController, FriendSheetController) {
    BIND(allSendButton, giftBoxStatusElement, nonContentObject);
}

/// Recommended players, or the one found by nickname.
class FriendAddSheetController : public FriendSheetController {
    COMPONENT(FriendAddSheetController);

    void OnCreate() override {
        FriendSheetController::OnCreate();
        OnClick(searchCloseButton, this, Fx::fx_btn_cancel, &Self::SearchClose_Click);
        // Subscribed directly, without a click sound, because Search_Click plays the sound itself
        // once the text has passed its checks. Submitting the input field takes the same path.
        searchButton->OnClick.Subscribe(this, [this] { Search_Click(); });
        nickNameInputField->OnSubmit.Subscribe(this, [this](const std::string&) { Search_Click(); });
    }

    void OnPush(Parameters parameters) override {
        FriendSheetController::OnPush(parameters);
        // A new visit starts with the recommendations. This must be reset before OnShow, whose
        // Refill chooses between the search hit and the recommendations by this flag.
        _isSearchMode = false;
        searchCloseButton->SetActive(false);
        nickNameInputField->SetText("");
    }

    void OnShow() override {
        FriendSheetController::OnShow();
        RefillOn<AddFriendTabSortMessage>();
    }

    void OnPop() override {
        FriendSheetController::OnPop();
        nickNameInputField->SetText("");
    }

    std::optional<FriendModelList> Models() override { return _friendVm->GetRecommendFriendList(_friendSortType); }

    void Refill() override {
        // In search mode a refresh message redraws the hit and does not replace it with
        // recommendations.
        if (_isSearchMode) return Fill(_friendVm->GetSearchFriendList());
        SetFriendListAddScrollAsync();
    }

    /// A sort shows the recommendations, even while a hit is shown.
    void SortRefill() override { SetFriendListAddScrollAsync(); }

    Task<> SetFriendListAddScrollAsync() {
        // Asks the server only when there is nothing to show for this sort, so switching between
        // sorts normally costs no request. The list is read again after the wait, with whatever
        // sort is then selected.
        if (_friendVm->GetRecommendFriendList(_friendSortType).empty()) co_await _friendVm->RequestFriendRandomSearch();
        // The sheet may have been popped during the request, and OnPop has then already cleared
        // the cells.
        if (Pushed) Fill(_friendVm->GetRecommendFriendList(_friendSortType));
    }

    void Search_Click() {
        const std::string text = nickNameInputField->GetText();
        // Refusing shows the message and clears the field, and no request is sent.
        const auto refuse = [this](const char* message) {
            Headline(FromSystemMessage(message));
            nickNameInputField->SetText("");
        };
        // The tests run in order and the first failure decides the message. A name with a space
        // inside, such as "ab c", is refused just like a blank one; the player's own name is
        // matched without regard to case.
        if (IsBlank(text) || text.find(' ') != std::string::npos) return refuse("SSE000007");
        if (EqualsIgnoreCase(text, _playerVm->NickName().Value())) return refuse("SSE000014");
        if (_friendVm->IsFriend(text)) return refuse("SSC000045");
        AudioHelper::Play(Fx::fx_btn_common);
        SearchProcessAsync(text);
    }

    // The text is taken by value because Search_Click does not wait: its local string is gone once
    // this coroutine suspends, and a reference would dangle.
    Task<> SearchProcessAsync(std::string text) {
        const int code = (co_await _friendVm->RequestFriendSearch(text)).error_code;
        // Success alone is not a hit: a code of 0 with a null first entry means that nobody has
        // the name. The code is tested first, so the list is read only after a successful answer.
        const bool found = code == 0 && _friendVm->GetSearchFriendList().front();
        if (found) {
            _isSearchMode = true;
            searchCloseButton->SetActive(true);
            Fill(_friendVm->GetSearchFriendList());
        } else if (code == 0 || code == NotFound) {
            Headline(FromSystemMessage("SSE000007"));
            nickNameInputField->SetText("");
        }
    }

    void SearchClose_Click() {
        // Cleared before the recommendations are requested, so a refresh message that arrives
        // during the wait no longer brings back the hit.
        _isSearchMode = false;
        nickNameInputField->SetText("");
        SetFriendListAddScrollAsync();
        searchCloseButton->SetActive(false);
    }

    Ref<InputField> nickNameInputField;
    Ref<Button> searchButton, searchCloseButton;
    Inject<PlayerViewModel> _playerVm;
    bool _isSearchMode = false;
};

DESCRIBE(FriendAddSheetController, FriendSheetController) { BIND(nickNameInputField, searchButton, searchCloseButton); }

/// The requests that the player has sent.
class FriendRequestSheetController : public FriendSheetController {
    COMPONENT(FriendRequestSheetController);

    void OnShow() override {
        FriendSheetController::OnShow();
        RefillOn<RequestFriendTabSortMessage>();
    }

    std::optional<FriendModelList> Models() override { return _friendVm->GetFriendRequestList(_friendSortType); }
};

DESCRIBE(FriendRequestSheetController, FriendSheetController) {}

/// The requests that the player has received.
class FriendResponseSheetController : public FriendSheetController {
    COMPONENT(FriendResponseSheetController);

    void OnShow() override {
        FriendSheetController::OnShow();
        RefillOn<ResponseFriendTabSortMessage>();
    }

    SortSound Sound() const override { return SortSound::Never; }

    // Reading the list also updates the notices: the sheet's own mark follows whether requests
    // exist, and the shared notice state is cleared when none are left. Turning the shared state
    // on is left to the page's SetResponseFriendNotice.
    std::optional<FriendModelList> Models() override {
        FriendModelList requests = _friendVm->GetFriendResponseList(_friendSortType);
        noticeObj->SetActive(!requests.empty());
        if (requests.empty()) Resolve<NoticeViewModel>().SetFriednResponseState(false);
        return requests;
    }

    Ref<GameObject> noticeObj;
};

DESCRIBE(FriendResponseSheetController, FriendSheetController) { BIND(noticeObj); }

/// The friend count, the friend mission and the four sheets.
class FriendPageController : public PageController {
    COMPONENT(FriendPageController);

    std::string GetNavigationName() override { return FromUI("SUI000407"); }

    void OnCreate() override {
        PageController::OnCreate();
        OnClick(rewardButton, this, Fx::fx_btn_common, &Self::Reward_Click);
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await _friendVm->RequestFriendData();
        const DateTime now = NetworkService::Now();
        DateTime& lastAsked = RecentlyUpdatedRecommendFriendDateTime();
        // The limit is inclusive: 300 seconds after the last request still counts as recent, 301
        // does not. The default time is tested first, since it stands for no request yet. An empty
        // recommendation list is requested again however recent the last request was.
        const bool isRecent = lastAsked != DateTime() && (now - lastAsked).TotalSeconds() <= RecommendationSeconds;
        if (!isRecent || _friendVm->IsNullOrEmptyToRecommendList()) {
            // Stored before the wait, so the interval runs from the asking and not from the
            // answer.
            lastAsked = now;
            co_await _friendVm->RequestFriendRandomSearch();
        }
    }

    void OnPush(Parameters parameters) override {
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::Friend);
        SetFriendMission();
        SetFriendRatioText();
        SetResponseFriendNotice();
        ProcessPopupAsync();
        PageController::OnPush(parameters);
    }

    void OnShow() override {
        PageController::OnShow();
        // The same message refills the friend list sheet; here it keeps the count and the request
        // notice in step with that list.
        Broker::Receive<FriendListTabSortMessage>().Subscribe(UntilHid(), [this] {
            SetFriendRatioText();
            SetResponseFriendNotice();
        });
    }

    void OnForeground(const std::string& viewName) override {
        PageController::OnForeground(viewName);
        for (const auto& view : SubViews) view->Foregrounded(viewName);
    }

    void OnPop() override {
        PageController::OnPop();
        _friendVm->CleanUpList();
        // Ends the ticking and the label subscription, which both use this page.
        _countdown.Cancel();
        _display.Cancel();
        _missionVm->RequestProgressMission();
    }

    // Static, so the wait for the popup holds nothing of the page and may outlast it.
    static Task<> ProcessPopupAsync() { co_await Resolve<NavigationController>().PushFirstGuidePopupAsync(); }

    void SetFriendRatioText() { friendRatioText->SetText(_friendVm->GetFriendsRatioString()); }

    void SetResponseFriendNotice() {
        // One reading drives both the page's mark and the shared notice state, so they agree.
        const bool exists = _friendVm->GetExistFriendResponseList();
        responseNoticeObj->SetActive(exists);
        Resolve<NoticeViewModel>().SetFriednResponseState(exists);
    }

    // Draws the whole mission block from the current model and restarts the countdown. It runs on
    // push and again after each mission refresh, so it must set every widget to either state.
    // Without a mission the block is hidden and nothing else is touched.
    void SetFriendMission() {
        _friendMissionModel = _friendVm->GetFriendMissionModel();
        missionObject->SetActive(_friendMissionModel != nullptr);
        if (!_friendMissionModel) return;
        const FriendMissionModel& mission = *_friendMissionModel;
        // The parameters must be in place before the description is looked up on the next line.
        MissionHelper::SetTermParams(mission.Row);
        friendMissionText->SetText(LocalizeHelper::FromDescription(mission.DescriptionTerm));
        nowFriendMissionProgressText->SetText(std::to_string(mission.ProgressValue));
        // With a target of 5 and a progress of 2, slots 0 to 4 are visible and images 0 and 1 are
        // lit. The slot list may be shorter than the image list, hence the extra bounds test.
        for (int i = 0; i < std::ssize(ProgressImages); ++i) {
            if (i < std::ssize(progressSlots)) progressSlots[i]->SetActive(i < mission.TargetValue);
            ProgressImages[i]->SetEnabled(i < mission.ProgressValue);
        }
        SetRewardButton(mission.IsTryToGetReward());
        ShowClaimed(mission.IsReward);
        StartCountdown();
    }

    // Keeps the button, its mark and the shared notice state together. RewardProcess sets the
    // first two by hand, because the shared state must stay on until the claim has succeeded.
    void SetRewardButton(bool claimable) {
        SetButton(rewardButton, claimable, ColorHelper::RewardColor);
        rewardNoticeObj->SetActive(claimable);
        Resolve<NoticeViewModel>().SetFriendMissionCompleteState(claimable);
    }

    /// A claimed mission says so in place of its button.
    void ShowClaimed(bool claimed) {
        rewardButton->SetActive(!claimed);
        rewardDoneObj->SetActive(claimed);
    }

    // Needs a mission, which SetFriendMission ensures before calling. The label is subscribed
    // before the remaining time is set, so the first value reaches it in both the expired and the
    // running case.
    void StartCountdown() {
        FriendMissionModel& mission = *_friendMissionModel;
        const double left = (mission.ExpireDateTime - NetworkService::Now()).TotalSeconds();
        const Owner display = _display.Renew(UntilPopped());
        mission.RemainTimeRP.Subscribe(
            display, [this](int seconds) { leftTimeText->SetText(GetFriendMissionLeftTimeString(seconds)); });
        if (left <= 0) {
            // The old timer is stopped before the request, since the answer may start a new
            // countdown that must not be cancelled.
            _countdown.Cancel();
            // RequestFriendMissionAsync does nothing unless the remaining time is 0, so this has
            // to come before it.
            mission.RemainTimeRP.Set(0);
            // An expiry that the server's answer still gives has come for this device only; ask again only once.
            if (std::exchange(_refreshedExpiry, mission.ExpireDateTime) != mission.ExpireDateTime)
                RequestFriendMissionAsync();
            return;
        }
        // The cast drops the fraction: 90.7 becomes 90, and 0.4 becomes 0. In the latter case the
        // first tick has nothing to subtract and goes straight on to the refresh.
        mission.RemainTimeRP.Set(static_cast<int>(left));
        Timer::Every(0, 1, _countdown.Renew(UntilPopped()), [this] {
            ReactiveProperty<int>& remain = _friendMissionModel->RemainTimeRP;
            if (remain.Value() > 0) remain.Set(remain.Value() - 1);
            if (remain.Value() > 0) return;
            // Cancelled before asking, so that a tick during the wait cannot send a second
            // request, and so that a countdown started by the answer is left alone.
            _countdown.Cancel();
            RequestFriendMissionAsync();
        });
    }

    Task<> RequestFriendMissionAsync() {
        if (_friendMissionModel->RemainTimeRP.Value() != 0) co_return;
        co_await _friendVm->RequestFriendData();
        // After a pop the answer is not drawn; drawing it would start a countdown for a page that
        // has been left.
        if (Pushed) SetFriendMission();
    }

    void Reward_Click() {
        if (!_friendMissionModel) return;
        const auto rows = MasterData::TableExtension::GetPackageItemsByGroupId(MasterData::Package::Manager,
                                                                               _friendMissionModel->PackageIndex);
        // Only gear needs a free equipment slot, so other rewards skip the check. It comes before
        // the request, so with a full inventory the reward stays unclaimed: the player gets the
        // expansion popup if more slots can be added, otherwise the wait popup.
        const bool hasGear =
            Lists::Any(rows, [](const MasterData::Package* row) { return row->Type == MasterData::RewardType::Gear; });
        if (hasGear && !_itemVm->IsPossibleToAcquireEquip()) {
            if (_itemVm->IsIncreaseEquipInvenSlot(0)) return Flow::PushPopup(Popup::EquipmentExpansion);
            Flow::WaitForEquipmentSlotPopupAsync(true);
            return;
        }
        RewardProcess(rows);
    }

    // The rows are copied into the coroutine because the caller's vector is gone after the first
    // wait. Only pointers are copied, so the table rows themselves must stay alive until the
    // rewards are built.
    Task<> RewardProcess(std::vector<const MasterData::Package*> rows) {
        // Turned off at once so that a second tap cannot claim twice; a failed request turns the
        // button and its mark on again.
        SetButton(rewardButton, false, ColorHelper::RewardColor);
        rewardNoticeObj->SetActive(false);
        if ((co_await _friendVm->RequestFriendMissionReward()).error_code != 0) {
            SetButton(rewardButton, true, ColorHelper::RewardColor);
            co_return rewardNoticeObj->SetActive(true);
        }
        _missionVm->RequestCompletedMission();
        ShowClaimed(true);
        std::vector<RewardModel> rewards;
        for (const MasterData::Package* row : rows) rewards.emplace_back(row->ItemIndex, row->RewardAmounts, row->Type);
        AudioHelper::Play(Fx::fx_btn_receive);
        Flow::PushPopup(Popup::ReceiveReward, {{"title", FromUI("SUI000279")}, {"reward_list", rewards}});
        Resolve<NoticeViewModel>().SetFriendMissionCompleteState(false);
    }

    Ref<Text> friendRatioText, friendMissionText, leftTimeText, nowFriendMissionProgressText;
    Ref<Button> rewardButton;
    Ref<GameObject> rewardNoticeObj, rewardDoneObj, responseNoticeObj, missionObject;
    std::vector<Ref<Image>> ProgressImages;
    std::vector<Ref<GameObject>> progressSlots;

    Inject<FriendViewModel> _friendVm;
    Inject<MissionViewModel> _missionVm;
    Inject<ItemViewModel> _itemVm;
    std::shared_ptr<FriendMissionModel> _friendMissionModel;
    // The last expiry found already past. If expiry E has passed, the first draw stores E and
    // asks; an answer that still gives E matches and ends the loop, while a later expiry F may ask
    // once again.
    DateTime _refreshedExpiry;
    // Two sources, because they end at different times: at zero the timer stops, but the label's
    // subscription must live on to show the 0.
    CancellationSource _countdown, _display;
};

DESCRIBE(FriendPageController, PageController) {
    BIND(friendRatioText, friendMissionText, leftTimeText, nowFriendMissionProgressText, rewardButton);
    BIND(rewardNoticeObj, rewardDoneObj, responseNoticeObj, missionObject, ProgressImages, progressSlots);
}

}  // namespace Lurewick
