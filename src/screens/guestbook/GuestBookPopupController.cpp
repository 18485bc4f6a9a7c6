/*
 * A popup shows one player's guest book page by page, and lets a visitor write in it. Opening it
 * stores whose book it is, points GuestBookViewModel at that book, waits for the first page and
 * then fills the view. Later changes come back as GuestBookRefreshMsg, on which the page is drawn
 * again from the view model, so the buttons send requests and do not touch the list themselves.
 * Each cell keeps a copy of its entry for its own buttons, which remove the entry or show its
 * writer.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/assets/Catalog.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/profile/UserInfoRefreshMsg.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/friends/FriendViewModel.h"
#include "state/guestbook/GuestBookViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;

// Counted in UTF-16 units, so a character outside the basic plane, such as many emoji, takes two.
// An entry of 60 passes and one of 61 is refused.
constexpr int LongestEntry = 60;
constexpr Color OwnColor{0, 0, 1, 1};
constexpr Color FriendColor{0, 1, 0, 1};
constexpr Color OtherColor{0, 0, 0, 1};
// No one ground lets pure blue, pure green and black all be read: the name's chip is light under blue and black,
// dark under green.
constexpr Color LightChipColor = Color::Hex(0xF4FAFF), DarkChipColor = Color::Hex(0x0B2238);

/// The words that no entry may contain, one to a line.
std::vector<std::string> LoadInvalidWords(const std::string& key) {
    std::vector<std::string> words;
    for (const auto& line : Split(Catalog::Get<TextAsset>(key)->Text, '\n')) {
        // Trimming also removes the carriage return of a Windows line ending. Blank lines must be
        // dropped, because an empty word is found in every text and would refuse each entry.
        if (std::string word = Trim(line); !word.empty()) words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

/// One entry: its writer, what was written and when. The player's own book lets every entry go; another's only the
/// player's own.
class GuestBookCellController : public ListCell {
    COMPONENT(GuestBookCellController);

    void OnCreate() override {
        OnClick(userInfoBtn, this, Fx::fx_btn_common, &Self::UserInfoPopup_OnClickBtn);
        OnClick(infoDetailBtn, this, Fx::fx_btn_common, &Self::UserInfoPopup_OnClickBtn);
        OnClick(removeBtnObj, this, Fx::fx_btn_common, &Self::RemoveContentsText_OnClickBtn);
    }

    void SetupCell(int index, const std::any& content) override {
        ListCell::SetupCell(index, content);
        const auto* entry = std::any_cast<GuestBookModel>(&content);
        if (!entry) return;
        // The click handlers run long after this call, so they need a copy of their own.
        _guestBookModel = *entry;
        const bool isMine = entry->UserSn == _playerVm->UserSerialNumber;
        AvatarController->Setup(entry->Avatar);
        userId->SetText(entry->UserName);
        // The player's own entries skip the friend lookup and take the own colour.
        const bool isFriend = !isMine && _friendVm->IsFriend(entry->UserSn);
        userId->SetColor(isMine ? OwnColor : isFriend ? FriendColor : OtherColor);
        userIdChip->SetColor(isFriend ? DarkChipColor : LightChipColor);
        contentsText->SetText(entry->ContentsText);
        wroteTime->SetText(entry->WroteTime.ToString("yyyy-MM-dd HH:mm"));
        removeBtnObj->SetActive(!entry->IsRival || isMine);
    }

    Task<> RemoveContentsText_OnClickBtn() {
        // Copied before the wait: the list may give this cell another entry while the question is
        // open, and the wrong one would then be removed.
        const int64_t serial = _guestBookModel.GuestbookSn;
        const PopupEndCode answer =
            co_await Flow::WaitForHidePushPopup(Popup::Message, {{"title", FromUI("SUI000134")},
                                                                 {"explain", FromSystemMessage("SSQ000026")},
                                                                 {"cancel", true},
                                                                 {"ok", true}});
        // Closing the question in any way but OK keeps the entry.
        if (answer != PopupEndCode::Ok) co_return;
        // The callback captures nothing, so the message does not depend on what this cell shows by
        // then.
        co_await _guestBookVm->RequestRemoveGuestBook(serial).OnSuccess(
            [] { Headline(FromSystemMessage("SSC000056")); });
    }

    /// The profile page below shows the writer instead, and closes the book.
    void UserInfoPopup_OnClickBtn() {
        const int64_t writer = _guestBookModel.UserSn;
        Broker::Publish(
            UserInfoRefreshMsg{Parameters{{"rival", writer != _playerVm->UserSerialNumber}, {"sn", writer}}});
    }

    Ref<AvatarImageController> AvatarController;
    Ref<Button> userInfoBtn, infoDetailBtn, removeBtnObj;
    Ref<Text> userId, contentsText, wroteTime;
    Ref<Image> userIdChip;
    Inject<GuestBookViewModel> _guestBookVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<FriendViewModel> _friendVm;
    GuestBookModel _guestBookModel;
};

DESCRIBE(GuestBookCellController, ListCell) {
    BIND(AvatarController, userInfoBtn, infoDetailBtn, removeBtnObj, userId, contentsText, wroteTime, userIdChip);
}

/// One player's guest book, a page of eight entries at a time. Parameters: "avatarModel", "isRival", "userSn",
/// "userName".
class GuestBookPopupController : public PopupController {
    COMPONENT(GuestBookPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        const auto page = [this](Button* button, void (GuestBookViewModel::*command)(bool, int64_t)) {
            // The book's owner is read at the click and not here, as OnCreate runs before
            // OnPrepareAsync has stored it. The command is captured by value because the page
            // helper is gone by then.
            OnClick(button, this, Fx::fx_btn_common,
                    [this, command] { ((*_guestBookVm).*command)(_isRival, _userSn); });
        };
        page(prevPageBtn, &GuestBookViewModel::PrevPageButtonProcess);
        page(nextPageBtn, &GuestBookViewModel::NextPageButtonProcess);
        page(firstPageBtn, &GuestBookViewModel::FirstPageButtonProcess);
        page(lastPageBtn, &GuestBookViewModel::LastPageButtonProcess);
        OnClick(contentsWriteBtn, this, Fx::fx_btn_sub, &Self::WriteGuestBook_OnClickBtn);
        OnClick(userInfoBtn, this, Fx::fx_btn_common, &Self::UserInfo_OnClickBtn);
        // Read once for the popup's lifetime and used for each book it opens.
        invalidTextList = LoadInvalidWords("InvalidWord/invalid_guestbook");
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        // Both subscriptions end with the pop, since they are made again at each opening and would
        // otherwise pile up. This one is in place before the first request, so no refresh during
        // it is missed.
        Broker::Receive<GuestBookRefreshMsg>().Subscribe(UntilPopped(), [this] { RefreshGuestBookPage(); });
        // The flag means the opposite of what its name suggests: true says that the text is too
        // long to send.
        inputField->OnValueChanged.Subscribe(UntilPopped(), [this](const std::string& text) {
            _writeAvailability = static_cast<int>(Utf16Length(text)) > LongestEntry;
        });
        _isRival = parameters.GetValue<bool>("isRival");
        _userSn = parameters.GetValue<int64_t>("userSn");
        _avatarModel = parameters.GetValueOrDefault<AvatarModel>("avatarModel");
        _userName = parameters.GetValueOrDefault("userName", "");
        // What another book left in the cache never shows, even when this book's first request is refused.
        _guestBookVm->Open(_userSn);
        // The view is filled after the answer, because Init reads the write limit to choose the
        // placeholder.
        co_await _guestBookVm->RequestGuestBookList(0, false, false, _isRival, _userSn);
        Init();
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    void Init() {
        // Writing is for visitors: in the player's own book the button is greyed and cannot be
        // pressed.
        contentsWriteBtn->SetInteractable(_isRival);
        contentsWriteBtn->TargetGraphic()->SetColor(_isRival ? ColorHelper::AccidentalMissionBgColor
                                                             : ColorHelper::DisabledColor);
        _writeAvailability = false;
        inputField->SetText("");
        const int64_t mine = _playerVm->UserSerialNumber;
        // A write limit of zero comes first, whoever owns the book. After that the player's own
        // book gets a fixed text, and another's book one with the owner's name, in which anything
        // that looks like a tag is shown as plain text.
        placeHolderText->SetText(_guestBookVm->MaximumWriteCnt == 0 ? FromUI("SUI000471")
                                 : _userSn == mine                  ? FromUI("SUI000459")
                                                   : Format(FromUI("SUI000460"), BaseFrame::KeepTagsAsText(_userName)));
        avatarImageController->Setup(_avatarModel);
        RefreshGuestBookPage();
        // Opening one's own book settles its notice; a visit to another's leaves the notice alone.
        if (!_isRival) Resolve<NoticeViewModel>().SetUserInfoNoticeState(false);
    }

    void RefreshGuestBookPage() {
        // WriteCnt is what is left, not what is used: "2 / 5" allows two more entries, and at 0
        // writing is refused.
        writableCntText->SetText(Format("{0} / {1}", _guestBookVm->WriteCnt, _guestBookVm->MaximumWriteCnt));
        pageCntText->SetText(std::to_string(_guestBookVm->CurrentPage));
        // One answer serves two buttons each: without a previous page there is no way to the
        // first, and without a next page none to the last.
        const bool hasPrevious = _guestBookVm->IsPreviousPageCheck();
        const bool hasNext = _guestBookVm->IsNextPageCheck();
        prevPageBtn->SetInteractable(hasPrevious);
        firstPageBtn->SetInteractable(hasPrevious);
        nextPageBtn->SetInteractable(hasNext);
        lastPageBtn->SetInteractable(hasNext);
        const std::vector<GuestBookModel> entries = _guestBookVm->GetGuestBookList();
        emptyObj->SetActive(entries.empty());
        verticalScrollRect->Show(entries);
    }

    void WriteGuestBook_OnClickBtn() {
        const std::string text = inputField->GetText();
        // The checks run from the general to the particular and stop at the first that fails, so
        // the player sees one message. An empty text in a book with a limit of zero therefore
        // reports the limit.
        if (_guestBookVm->MaximumWriteCnt == 0) return Headline(FromUI("SUI000471"));
        if (text.empty()) return Headline(FromUI("SUI000463"));
        if (_guestBookVm->WriteCnt < 1) return Headline(FromSystemMessage("SSE000019"));
        // This finds a listed word anywhere, even inside a longer one, and tells upper from lower
        // case.
        if (Lists::Any(invalidTextList, [&](const std::string& word) { return text.find(word) != text.npos; }))
            return Headline(FromSystemMessage("SSE000016"));
        if (_writeAvailability) {
            Flow::PushPopup(
                Popup::Message,
                {{"title", FromUI("SUI000134")}, {"explain", FromSystemMessage("GUESTBOOK_TOO_LONG")}, {"ok", true}});
            return;
        }
        // The input is emptied only on success, so a refused entry stays there to be changed or
        // sent again.
        _guestBookVm->RequsetWriteGuestBook(text, _isRival, _userSn).OnSuccess(this, [this] {
            inputField->SetText("");
        });
    }

    Task<> UserInfo_OnClickBtn() {
        // Built before the popup closes, so that nothing of this object is read after the wait.
        const Parameters owner{{"rival", _isRival}, {"sn", _userSn}};
        co_await CloseWith(PopupEndCode::Close);
        // The page below is the owner's, and stays; from elsewhere the owner's page opens.
        Flow::PushPage(Page::UserInformation, owner);
    }

    Ref<AvatarImageController> avatarImageController;
    Ref<RecyclingList> verticalScrollRect;
    Ref<GameObject> emptyObj;
    Ref<Button> prevPageBtn, nextPageBtn, firstPageBtn, lastPageBtn, contentsWriteBtn, userInfoBtn;
    Ref<InputField> inputField;
    Ref<Text> placeHolderText, pageCntText, writableCntText;

    Inject<GuestBookViewModel> _guestBookVm;
    Inject<PlayerViewModel> _playerVm;
    AvatarModel _avatarModel;
    bool _isRival = false;
    // Set at each change of the input and reset by Init; true blocks sending.
    bool _writeAvailability = false;
    int64_t _userSn = 0;
    std::string _userName;
    std::vector<std::string> invalidTextList;
};

DESCRIBE(GuestBookPopupController, PopupController) {
    BIND(avatarImageController, verticalScrollRect, emptyObj, prevPageBtn, nextPageBtn, firstPageBtn, lastPageBtn);
    BIND(contentsWriteBtn, userInfoBtn, inputField, placeHolderText, pageCntText, writableCntText);
}

}  // namespace Lurewick
