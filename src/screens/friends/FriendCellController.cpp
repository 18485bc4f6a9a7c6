/*
 * Draws one player of a friend list, carries out what the cell's buttons ask, and holds the two
 * popups that ask for consent. SetupCell stores the model, and its FriendListType picks the
 * actions behind the buttons. An action that needs the server waits for a popup to answer Ok,
 * sends its request, and on success shows a headline and publishes a message for the lists. These
 * actions are coroutines that outlast the tap, so they keep their own copy of the model while the
 * cell may move on to another player.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/Constants.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/friends/FriendScreens.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/friends/FriendViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace FriendMessages;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using MasterData::CurrencyType;

// Error codes that the accept and add actions answer with a headline; any other nonzero code only
// makes their button usable again. AlreadyAnswered matters to the add action alone.
constexpr int TargetFriendMax = 703;
constexpr int TargetResponseMax = 711;
constexpr int AlreadyAnswered = 712;

bool IsTargetFull(int code) { return code == TargetFriendMax || code == TargetResponseMax; }

/// Asks with the request popup, which shows the player; true on Ok alone. A removal asks on the danger colour.
Task<bool> Confirm(FriendModelPtr model, std::string title, std::string explain, bool removal = false) {
    // Title and explanation arrive as text keys and are looked up here. The arguments are taken by
    // value, because the coroutine is suspended until the popup is gone.
    const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
        Popup::FriendRequest,
        {{"model", model}, {"title", FromUI(title)}, {"explain", FromSystemMessage(explain)}, {"removal", removal}});
    co_return answer == PopupEndCode::Ok;
}

}  // namespace

// Picks the largest unit that fits. Hours are cut to whole numbers so that the minutes can come
// from the remainder: 7500 seconds give 7500 / 3600 = 2 hours and 300 / 60 = 5 minutes. Days and
// minutes stand alone, shown without decimals.
std::string GetLastAccessTimeString(double seconds) {
    constexpr double Day = 86400, Hour = 3600, Minute = 60;
    const std::string ago = FromUI("SUI000418");
    if (seconds >= Day) return Format("{0:N0}{1} {2}", seconds / Day, FromUI("SUI000011"), ago);
    if (seconds >= Hour) {
        const auto whole = static_cast<int64_t>(seconds);
        return Format("{0:N0}{1} {2:N0}{3} {4}", whole / 3600, FromUI("SUI000012"), whole % 3600 / 60,
                      FromUI("SUI000024"), ago);
    }
    if (seconds >= Minute) return Format("{0:N0}{1} {2}", seconds / Minute, FromUI("SUI000024"), ago);
    // Less than a minute, zero included, reads as 1 minute, so the text does not say 0 minutes.
    return "1" + FromUI("SUI000024") + " " + ago;
}

/// One player in a friend sheet, with the buttons of the list that holds the player.
class FriendCellController : public ListCell {
    COMPONENT(FriendCellController);

    using Action = Task<> (FriendCellController::*)();

    void OnCreate() override {
        // The handlers are wired once and read the action members at the tap. SetButton can
        // therefore change what a button does for each new player without wiring it again.
        OnClick(deleteButton, this, Fx::fx_btn_common, [this] { Run(_deleteAction); });
        OnClick(actionButton, this, Fx::fx_btn_common, [this] { Run(_buttonAction); });
        OnClick(userDetailButton, this, Fx::fx_btn_common, &Self::Detail_Click);
    }

    void SetupCell(int index, const std::any& content) override {
        ListCell::SetupCell(index, content);
        if (const auto* model = std::any_cast<FriendModelPtr>(&content)) _friendModel = *model;
        // A cell that has not yet had a model is left undrawn, as the three steps below
        // dereference it.
        if (!_friendModel) return;
        SetHeartImage();
        SetDetail();
        SetButton();
    }

    void Run(Action action) {
        // A null action stands for a button that this list does not offer. The task is not
        // awaited, so the tap handler returns while the action goes on.
        if (action) (this->*action)();
    }

    void SetHeartImage() {
        const FriendModel& model = *_friendModel;
        // Intimacy counts among friends only; a player of any other list gets an empty heart with
        // a 0. At the highest level the heart is full, and the light effects take the place of the
        // number.
        const bool isFriend = model.FriendListType == FriendListType::Friends;
        const bool isMax = isFriend && model.IntimacyLevel == MasterData::Constants::FRIENDSHIP_MAX_LEVEL;
        heartImage->SetSpriteName(isMax ? "Heart_icon_Max" : "Heart_icon");
        // With 30 of 120 points the heart is filled to 0.25. The cast keeps this from being an
        // integer division, which would give 0, and the test of the target keeps it from dividing
        // by zero.
        heartImage->SetFillAmount(isMax ? 1
                                  : isFriend && model.TargetIntimacyExp > 0
                                      ? static_cast<float>(model.NowIntimacyExp) / model.TargetIntimacyExp
                                      : 0);
        heartText->SetText(isMax ? "" : std::to_string(isFriend ? model.IntimacyLevel : 0));
        // Both states are set in full each time, because a cell is reused: otherwise the light of
        // a friend at the highest level would stay on for the next player.
        lightRotationTween->SetActive(isMax);
        lightParticle->SetActive(isMax);
        if (isMax) {
            lightRotationTween->Restart();
            lightParticle->Play();
        } else {
            lightRotationTween->Rewind();
            lightParticle->Stop();
        }
    }

    void SetDetail() {
        const FriendModel& model = *_friendModel;
        levelText->SetText(model.GetUserLevelString());
        nameText->SetText(model.UserName);
        nationalFlagImage->SetSpriteName(model.CountryCode);
        guildText->SetText(model.GetClubNameString());
        latestAccessText->SetText(GetLastAccessTimeString(model.GetLastAccessTime()));
        avatarImageController->Setup(model.Avatar);
    }

    void SetButton() {
        const FriendModel& model = *_friendModel;
        // Sets what the lists have in common. A null action hides its button, and a null label
        // leaves the old text, which a sent request can afford because its action button is
        // hidden.
        const auto show = [this](Action remove, Action act, const char* label, bool interactable) {
            _deleteAction = remove;
            _buttonAction = act;
            deleteButton->SetActive(remove != nullptr);
            // Only a friend is deleted; a suggestion, a request sent or one received is dismissed.
            deleteIcon->SetSpriteName(remove == &Self::DeleteFriendActionAsync ? "glyph_trash" : "glyph_close");
            actionButton->SetActive(act != nullptr);
            actionButton->SetInteractable(interactable);
            if (label) actionButtonText->SetText(FromUI(label));
        };
        switch (model.FriendListType) {
            case FriendListType::Friends:
                // The gift button works only while the player has a box to give and this friend
                // can receive one.
                show(&Self::DeleteFriendActionAsync, &Self::GiftBoxSendActionAsync, "SUI000420",
                     _playerVm->HasEnoughCurrency(CurrencyType::FriendshipGiftBox, 1) &&
                         model.IsPossibleToReceiveGiftBox());
                return giftBoxIconObject->SetActive(true);
            case FriendListType::AddFriend:
                show(&Self::DeleteRecommendFriendAsync, &Self::RequestFriendAddActionAsync, "SUI000444",
                     !_friendVm->IsExistRequestFriendList(model.FriendSn));
                return giftBoxIconObject->SetActive(false);
            // A request already sent can only be withdrawn, so there is no action button.
            case FriendListType::RequestFriend: return show(&Self::CancelFriendActionAsync, nullptr, nullptr, false);
            case FriendListType::ResponseFriend:
                show(&Self::DenyFriendActionAsync, &Self::AcceptFriendActionAsync, "SUI000445", true);
                return giftBoxIconObject->SetActive(false);
            case FriendListType::SearchFriend:
                // A search can find anyone, so a player who is already a friend or has already
                // been asked gets an inert button. A result cannot be dismissed, hence the null.
                show(nullptr, &Self::RequestFriendAddActionAsync, "SUI000444",
                     !_friendVm->IsExistRequestFriendList(model.FriendSn) && !_friendVm->IsFriend(model.FriendSn));
                return giftBoxIconObject->SetActive(false);
            case FriendListType::None: break;
        }
        // Reached for None and for a value outside the enum; the other cases have returned.
        throw std::out_of_range(Format("A friend cell cannot show a player of the list {0}", model.FriendListType));
    }

    void Detail_Click() {
        FriendModelPtr model = _friendModel;
        Flow::PushPage(Page::UserInformation, {{"sn", model->FriendSn}, {"rival", true}, {"model", model}});
    }

    // The actions. Each takes the cell's model at its start, as the cell may show another one meanwhile.

    Task<> DeleteFriendActionAsync() {
        const FriendModelPtr model = _friendModel;
        // Checked before the popup, so that the player is not asked about a deletion that today's
        // limit rules out.
        if (_friendVm->DeleteCount >= FriendViewModel::MaxDeletionsPerDay)
            co_return Headline(FromSystemMessage("SSC000040"));
        if (!co_await Confirm(model, "SUI000419", "SSQ000017", true)) co_return;
        // A failed request ends the action here, with no headline and no message to the lists.
        if ((co_await _friendVm->RequestFriendDelete(model)).error_code != 0) co_return;
        // A name may contain what the headline would read as a tag; this keeps it as plain text.
        Headline(Format(FromSystemMessage("SSC000039"), KeepTagsAsText(model->UserName)));
        Broker::Publish(FriendListTabSortMessage{});
    }

    Task<> CancelFriendActionAsync() {
        const FriendModelPtr model = _friendModel;
        if (!co_await Confirm(model, "SUI000427", "SSQ000022")) co_return;
        // Withdrawing a request uses the same call as deleting a friend; the popup's texts, the
        // headline and the list told to sort are what differ.
        if ((co_await _friendVm->RequestFriendDelete(model)).error_code != 0) co_return;
        Headline(FromSystemMessage("SSC000049"));
        Broker::Publish(RequestFriendTabSortMessage{});
    }

    Task<> DenyFriendActionAsync() {
        const FriendModelPtr model = _friendModel;
        if (!co_await Confirm(model, "SUI000428", "SSQ000023")) co_return;
        // False declines. AcceptFriendActionAsync sends true through the same request.
        if ((co_await _friendVm->RequestFriendResponse(model, false)).error_code != 0) co_return;
        Headline(Format(FromSystemMessage("SSC000048"), KeepTagsAsText(model->UserName)));
        Broker::Publish(ResponseFriendTabSortMessage{});
    }

    Task<> AcceptFriendActionAsync() {
        const FriendModelPtr model = _friendModel;
        const Ref<Button> button = actionButton;
        // Locked at once, so that a second tap cannot start another answer while the popup or the
        // request is pending. Every path that ends without success unlocks it again.
        button->SetInteractable(false);
        if (!co_await Confirm(model, "SUI000424", "SSQ000021")) co_return button->SetInteractable(true);
        // Checked after the popup, so what counts is the state of the list when the player says
        // Ok.
        if (_friendVm->IsImPossibleAddToFriendList()) {
            Headline(FromSystemMessage("SSC000046"));
            co_return button->SetInteractable(true);
        }
        const int code = (co_await _friendVm->RequestFriendResponse(model, true)).error_code;
        if (code == 0) {
            // The sheets rebuild their cells, and the new set-up decides the button: this cell may show another
            // player by then.
            Headline(Format(FromSystemMessage("SSC000047"), KeepTagsAsText(model->UserName)));
            // The player leaves the received requests and joins the friends, so both lists are
            // told.
            Broker::Publish(ResponseFriendTabSortMessage{});
            Broker::Publish(FriendListTabSortMessage{});
            co_return;
        }
        if (IsTargetFull(code)) Headline(FromSystemMessage("SSE000036"));
        // The cell may have gone during the request, so the reference is tested before it is used.
        if (button) button->SetInteractable(true);
    }

    Task<> RequestFriendAddActionAsync() {
        const FriendModelPtr model = _friendModel;
        const Ref<Button> button = actionButton;
        button->SetInteractable(false);
        // A request needs room among the requests sent and also among the friends, whom it would
        // add to once accepted.
        if (_friendVm->IsImPossibleAddToFriendRequest() || _friendVm->IsImPossibleAddToFriendList()) {
            Headline(FromSystemMessage("SSC000043"));
            co_return button->SetInteractable(true);
        }
        // SetButton already disables the button for such a player; this catches a request that was
        // added after the cell was drawn.
        if (_friendVm->IsExistRequestFriendList(model->FriendSn)) {
            Headline(FromSystemMessage("SSC000044"));
            co_return button->SetInteractable(true);
        }
        if (!co_await Confirm(model, "SUI000423", "SSQ000020")) co_return button->SetInteractable(true);
        const int code = (co_await _friendVm->RequestFriendRequest(model)).error_code;
        if (code == 0) {
            Headline(Format(FromSystemMessage("SSC000042"), KeepTagsAsText(model->UserName)));
            // The button stays locked on this path, as a request to this player is now pending.
            co_return Broker::Publish(AddFriendTabSortMessage{});
        }
        if (button) button->SetInteractable(true);
        if (IsTargetFull(code)) Headline(FromSystemMessage("SSE000036"));
        // The lists held here are out of date in this case, so the friend data is fetched again.
        // The message has to follow the await, or the list would sort its old entries.
        if (code == AlreadyAnswered) {
            Headline(FromSystemMessage("SSE000046"));
            co_await _friendVm->RequestFriendData();
            Broker::Publish(AddFriendTabSortMessage{});
        }
    }

    Task<> GiftBoxSendActionAsync() {
        const FriendModelPtr model = _friendModel;
        const Ref<Button> button = actionButton;
        // Locked until the gift has failed or been declined, so that quick taps do not send
        // several boxes.
        button->SetInteractable(false);
        const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
            Popup::FriendGiftBox,
            {{"title", FromUI("SUI000420")},
             {"explain", Format(FromSystemMessage("SSQ000018"), KeepTagsAsText(model->UserName))}});
        if (answer != PopupEndCode::Ok) co_return button->SetInteractable(true);
        if ((co_await _friendVm->RequestFriendGiftSend(model->FriendSn)).error_code != 0) {
            if (button) button->SetInteractable(true);
            co_return;
        }
        Headline(Format(FromSystemMessage("SSC000041"), KeepTagsAsText(model->UserName)));
        // The button is not unlocked after a gift. The next SetButton decides, by the boxes left
        // and by whether the friend can receive another.
        Broker::Publish(CellRefreshMessage{});
        // The progress is added first, so that a mission which this gift completes is counted in
        // the request that follows.
        _missionVm->AddMissionProgress(MasterData::MissionType::FriendSendGift, 1, 0, 0);
        _missionVm->RequestCompletedMission();
    }

    Task<> DeleteRecommendFriendAsync() {
        // Nothing is awaited here, so the cell cannot change its player in between and the member
        // is used without a copy. The method is a coroutine only to fit the Action type.
        _friendVm->DeleteRecommendFriend(_friendModel);
        Broker::Publish(AddFriendTabSortMessage{});
        co_return;
    }

    Ref<Button> deleteButton, userDetailButton, actionButton;
    Ref<AtlasImage> heartImage, nationalFlagImage, deleteIcon;
    Ref<Text> heartText, levelText, nameText, guildText, latestAccessText, actionButtonText;
    Ref<TweenAnimation> lightRotationTween;
    Ref<ParticleSystem> lightParticle;
    Ref<GameObject> giftBoxIconObject;
    Ref<AvatarImageController> avatarImageController;

    Inject<FriendViewModel> _friendVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
    FriendModelPtr _friendModel;
    // Both actions are null until SetButton has run, and Run then ignores a tap.
    Action _buttonAction = nullptr;
    Action _deleteAction = nullptr;
};

DESCRIBE(FriendCellController, ListCell) {
    BIND(deleteButton, userDetailButton, actionButton, heartImage, nationalFlagImage, heartText, levelText, nameText);
    BIND(guildText, latestAccessText, actionButtonText, lightRotationTween, lightParticle, giftBoxIconObject);
    BIND(avatarImageController, deleteIcon);
}

/// Shows the player in question and answers Ok or Close. Parameters: "model", "title", "explain", and "removal"
/// (false) for the danger colour on Ok.
class FriendRequestPopupController : public PopupController {
    COMPONENT(FriendRequestPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        // This is the button that answers Ok. Confirm takes every other way of leaving the popup
        // as a no.
        OnClick(confirmButton, this, Fx::fx_btn_sub, [this] { CloseWith(PopupEndCode::Ok); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // Set on each push, whether true or false, so that the danger colour of a removal does not
        // remain for a later question.
        dangerFace->SetActive(parameters.GetValueOrDefault("removal", false));
        const auto model = parameters.GetValueOrDefault<FriendModelPtr>("model");
        // The caller has to pass "model": without it the title and the explanation are not set
        // either, as they come after this return.
        if (!model) return;
        avatarImageController->Setup(model->Avatar);
        titleText->SetText(parameters.GetValueOrDefault("title", ""));
        explainText->SetText(parameters.GetValueOrDefault("explain", ""));
        userDetailText->SetText(model->GetUserLevelAndIdString());
        guildNameText->SetText(model->GetClubNameString());
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    Ref<Text> titleText, userDetailText, guildNameText, explainText;
    Ref<AvatarImageController> avatarImageController;
    Ref<Button> confirmButton;
    Ref<GameObject> dangerFace;
};

DESCRIBE(FriendRequestPopupController, PopupController) {
    BIND(titleText, userDetailText, guildNameText, explainText, avatarImageController, confirmButton, dangerFace);
}

/// Asks before a gift box goes. Parameters: "title", "explain", and "close" (true) for the close button.
class FriendGiftBoxPopupController : public PopupController {
    COMPONENT(FriendGiftBoxPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        // GiftBoxSendActionAsync sends the gift on this answer alone.
        OnClick(confirmButton, this, Fx::fx_btn_sub, [this] { CloseWith(PopupEndCode::Ok); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        titleText->SetText(parameters.GetValueOrDefault("title", ""));
        explainText->SetText(parameters.GetValueOrDefault("explain", ""));
        // The button comes from PopupController. It shows unless the caller passes "close" as
        // false, and it too is set on each push, so one caller's choice does not carry over to the
        // next.
        _closeButton->SetActive(parameters.GetValueOrDefault("close", true));
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    Ref<Text> titleText, explainText;
    Ref<Button> confirmButton;
};

DESCRIBE(FriendGiftBoxPopupController, PopupController) { BIND(titleText, explainText, confirmButton); }

}  // namespace Lurewick
