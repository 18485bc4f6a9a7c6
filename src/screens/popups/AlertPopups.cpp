/*
 * Shows popups that tell or ask the player something and close with a code for the caller. The
 * base fills in the texts from the parameters and remembers whether the view below returns; each
 * popup then sets up its own buttons. The alert closes with the code of the button pressed. The
 * spending popup compares price and balance when the player confirms, and answers Ok only if the
 * balance is enough.
 */
#include "screens/popups/AlertPopups.h"

#include "kit/ViewKit.h"
#include "kit/widgets/GameWidgets.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {
namespace {

using LocalizeHelper::FromUI;
using MasterData::CurrencyType;

/// Whether the button is shown.
bool SetUpButton(const Button& button, const Parameters& parameters, const std::string& key, bool shown,
                 std::string caption) {
    // One key serves twice: "ok" decides whether the button is shown and "ok_caption" what it
    // says, each with its own fallback.
    button.GetComponentInChildren<Text>(true)->SetText(
        parameters.GetValueOrDefault(key + "_caption", std::move(caption)));
    button.SetActive(parameters.GetValueOrDefault(key, shown));
    // Asks for the button's own state, so the count in OnPush is right even while a parent is
    // still hidden.
    return button.IsActiveSelf();
}

}  // namespace

DESCRIBE(MessagePopupBase, PopupController) { BIND(titleLabel, explainLabel, bottomAlertLabel, bottomAlertObj); }

void MessagePopupBase::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    titleLabel->SetText(parameters.GetValue<std::string>("title"));
    explainLabel->SetText(parameters.GetValue<std::string>("explain"));
    bottomAlertObj->SetActive(parameters.GetValueOrDefault("bottom_alert", false));
    bottomAlertLabel->SetText(parameters.GetValue<std::string>("bottom_alert_label"));
    _activeLastView = parameters.GetValueOrDefault("active_last_view", true);
}

void MessagePopupBase::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

DESCRIBE(AlertPopupController, MessagePopupBase) {
    BIND(titleObj, cancelButton, okButton, other1Button, singleButtonSize, multiButtonSize);
}

void AlertPopupController::OnCreate() {
    MessagePopupBase::OnCreate();
    // Registered once for the life of the popup. The lambda reads _activeLastView at the click, so
    // it uses the value of the latest push. Cancel below passes no such value, because the option
    // is meant for positive answers.
    OnClick(okButton, this, Fx::fx_btn_common, [this] { CloseWith(PopupEndCode::Ok, _activeLastView); });
    OnClick(other1Button, this, Fx::fx_btn_common, [this] { CloseWith(PopupEndCode::Other1, _activeLastView); });
    OnClick(cancelButton, this, Fx::fx_btn_cancel, [this] { CloseWith(PopupEndCode::Cancel); });
}

void AlertPopupController::OnPush(Parameters parameters) {
    MessagePopupBase::OnPush(parameters);
    SetActiveBackKey(parameters.GetValueOrDefault("active_back", true));
    // Tests the text that the base has just set, so the base call must come first. An empty title
    // hides the whole title object.
    titleObj->SetActive(!titleLabel->GetText().empty());
    _closeButton->SetActive(parameters.GetValueOrDefault("close", false));
    // A stray tap beside a question that has no close button must not answer it.
    SetActiveSafe(GetTransform()->Find("Bg"), _closeButton->IsActiveSelf());
    // Adds up the three answers: OK alone gives 1 and the wide size, 280 by default; OK with
    // Cancel gives 2 and the narrow size, 200 by default, as do three.
    const int shown = SetUpButton(*okButton, parameters, "ok", true, FromUI("SUI000031")) +
                      SetUpButton(*cancelButton, parameters, "cancel", false, FromUI("SUI000030")) +
                      SetUpButton(*other1Button, parameters, "other1", false, "");
    for (const auto& button : {okButton, cancelButton, other1Button})
        button->GetRectTransform()->SetWidth(shown < 2 ? singleButtonSize : multiButtonSize);
}

void AlertPopupController::OnBackKey() {
    // The order is the priority: with OK and Cancel on show the back key cancels, with OK alone it
    // confirms. If none of the three is visible, the key does nothing.
    for (const auto& button : {_closeButton, cancelButton, okButton}) {
        if (button->IsActiveInHierarchy()) return button->OnSubmit();
    }
}

DESCRIBE(ConsumeCurrencyPopupController, MessagePopupBase) { BIND(actionButton); }

void ConsumeCurrencyPopupController::OnCreate() {
    MessagePopupBase::OnCreate();
    OnClick(actionButton->TargetButton(), this, Fx::fx_btn_sub, &Self::OnClickConfirm);
}

void ConsumeCurrencyPopupController::OnPush(Parameters parameters) {
    MessagePopupBase::OnPush(parameters);
    actionButton->SetLabel(parameters.GetValue<std::string>("button_label"));
    _currencyType = parameters.GetValue<CurrencyType>("currency_type");
    _priceAmount = parameters.GetValue<int>("price_amount");
    actionButton->SetCurrencyLabel(_currencyType);

    const auto showPrice = [this](int owned) { actionButton->SetCurrencyLabel(_priceAmount, owned); };
    // Draws the price before any balance is known. A currency without a property to follow keeps
    // this label, with 0 as the amount owned.
    showPrice(0);
    // Followed, so that the colour is right after a visit to the shop.
    if (const auto* owned = _playerVm->GetCurrencyReactiveProperty(_currencyType))
        owned->Subscribe(UntilPopped(), showPrice);
}

Task<> ConsumeCurrencyPopupController::OnClickConfirm() {
    using namespace FlowNavigationHelper;
    // Compared at the press and not when the popup opens, so currency gained in between counts.
    if (_playerVm->HasEnoughCurrency(_currencyType, _priceAmount)) {
        co_await CloseWith(PopupEndCode::Ok, _activeLastView);
    } else if (_currencyType == CurrencyType::ChristmasPoint) {
        const std::string explain = LocalizeHelper::FromSystemMessage("SSE000076");
        co_await WaitForHidePushPopup(Popup::Message,
                                      {{"title", FromUI("SUI000173")}, {"explain", explain}, {"close", true}});
        // This popup may have been popped while the message was open, and must then not be closed
        // again.
        if (Pushed) CloseWith(PopupEndCode::Close);
    } else {
        // Closing is left to the callback. Unless it is called, the popup stays open and the
        // player can confirm again.
        co_await WaitForHidePushLackCurrencyPopupAsync({}, {}, [this] { CloseWith(PopupEndCode::Close); });
    }
}

}  // namespace Lurewick
