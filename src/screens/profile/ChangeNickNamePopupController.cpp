/*
 * Lets the player change the nickname, checking it locally first and then on the server. A press
 * checks the text; the first change goes straight to the request, while a later one needs enough
 * pearls and a confirmation. Both ways meet in ProcessChangeNickName. A refusal appears as a
 * headline and leaves the popup open for another try, and only success closes it.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "BaseFrame/Utility/Util.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "engine/core/Text.h"
#include "engine/ui/InputField.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "kit/widgets/GameWidgets.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

using MasterData::Constants::CHANGE_NICKNAME_COST;

constexpr auto Pearl = MasterData::CurrencyType::WhitePearl;
constexpr const char* WrongLength = "SSE000009";
constexpr const char* Taken = "SSE000008";
constexpr const char* Forbidden = "SSE000016";

/// The message that refuses it, or null.
const char* CheckInvalidInputNickName(const std::string& nickname) {
    constexpr int Shortest = 2, Longest = 10;
    // Counted in UTF-16 units, where a Hangul syllable is one, so ten syllables just fit. Both
    // limits are allowed: 2 and 10 pass, 1 and 11 do not.
    const auto length = static_cast<int>(Utf16Length(nickname));
    if (length < Shortest || length > Longest) return WrongLength;
    if (!Util::CheckHangul(nickname) || Util::ExistSpecialChar(nickname)) return Forbidden;
    for (const auto& line : Split(Catalog::Get<TextAsset>("InvalidWord/invalid_nickname")->Text, '\n')) {
        const std::string word = Trim(line);
        // An empty line must be skipped, because an empty word is found in every string and would
        // refuse every nickname. A listed word is refused anywhere in the name, not only as the
        // whole of it.
        if (!word.empty() && nickname.find(word) != nickname.npos) return Forbidden;
    }
    return nullptr;
}

void Refuse(const char* message) {
    Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage(message));
}

}  // namespace

/// The first change is free. It answers Ok once the server has accepted a new nickname.
class ChangeNickNamePopupController : public PopupController {
    COMPONENT(ChangeNickNamePopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(currencyButton->TargetButton(), this, Fx::fx_btn_sub, &Self::ChangeButton_Click);
        OnClick(firstChangeButton, this, Fx::fx_btn_sub, &Self::ChangeButton_Click);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        inputField->SetText(_playerVm->NickName().Value());
        // Exactly one of the two buttons is shown, the free one or the priced one. Both run the
        // same handler, which asks IsFirst again.
        firstChangeButton->SetActive(IsFirst());
        currencyButton->SetActive(!IsFirst());
        // Followed until the pop, so the label is right after pearls are bought or spent.
        _playerVm->Pearl().Subscribe(UntilPopped(), [this](int pearls) {
            currencyButton->SetCurrencyLabel(Pearl, CHANGE_NICKNAME_COST, pearls);
        });
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    bool IsFirst() const { return _playerVm->NickNameChangeCount == 0; }

    void ChangeButton_Click() {
        const std::string nickname = inputField->GetText();
        if (const char* refusal = CheckInvalidInputNickName(nickname)) return Refuse(refusal);
        if (IsFirst()) {
            ProcessChangeNickName(nickname);
        } else if (!_playerVm->HasEnoughCurrency(Pearl, CHANGE_NICKNAME_COST)) {
            FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
        } else {
            // The row is used without a test, so the currency table must hold one for pearls. Its
            // name goes into the question.
            const auto* pearl = MasterData::Currency::Manager.First([](const auto* row) { return row->Type == Pearl; });
            // The nickname is copied into the callback, so the name confirmed is the one that was
            // checked, even if the input field changes meanwhile. In the question, tags typed into
            // the name are shown as text.
            FlowNavigationHelper::WaitForHidePushAskAgainAsync(
                LocalizeHelper::FromUI("SUI000326"),
                Format(LocalizeHelper::FromSystemMessage("SSQ000029"), LocalizeHelper::FromName(pearl->NameTerm),
                       CHANGE_NICKNAME_COST, BaseFrame::KeepTagsAsText(nickname)),
                [self = Ref(this), nickname] { self->ProcessChangeNickName(nickname); });
        }
    }

    // Taken by value: the coroutine keeps its own copy, which stays valid after the caller's
    // string is gone.
    Task<> ProcessChangeNickName(std::string nickname) {
        constexpr int TooShortOrLong = 201, AlreadyTaken = 202, NotAllowed = 203;
        const auto response = co_await _playerVm->RequestChangeNickName(nickname);
        // Asked whatever the answer was, as it stands before the error code is examined.
        Resolve<MissionViewModel>().RequestCompletedMission();
        switch (response.error_code) {
            case 0:
                // The result is set before closing, so that the caller receives Ok from a close
                // that otherwise runs like the close button.
                SetResult(PopupEndCode::Ok);
                OnClickClose();
                break;
            // The server's refusals use the same messages as the local check, so the player reads
            // the same text whichever side refused.
            case TooShortOrLong: Refuse(WrongLength); break;
            case AlreadyTaken: Refuse(Taken); break;
            case NotAllowed: Refuse(Forbidden); break;
            default: Refuse("NICKNAME_NOT_CHANGED");
        }
    }

    Ref<CurrencyButton> currencyButton;
    Ref<Button> firstChangeButton;
    Ref<InputField> inputField;

    Inject<PlayerViewModel> _playerVm;
};

DESCRIBE(ChangeNickNamePopupController, PopupController) { BIND(currencyButton, firstChangeButton, inputField); }

}  // namespace Lurewick
