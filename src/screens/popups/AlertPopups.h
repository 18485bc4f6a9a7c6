#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Lurewick {

class CurrencyButton;
class PlayerViewModel;

/// What the two popups share. Parameters: "explain", "bottom_alert" with "bottom_alert_label", and "active_last_view":
/// whether a positive answer brings the view below back.
class MessagePopupBase : public PopupController {
    COMPONENT(MessagePopupBase);

protected:
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;

    Ref<Text> titleLabel, explainLabel, bottomAlertLabel;
    Ref<GameObject> bottomAlertObj;
    bool _activeLastView = true;
};

/// The popup Message and the system popup Alert. Parameters: "title"; "ok" (on by default), "cancel", "other1" and
/// "close" show buttons, and "ok_caption" and so on name them; "active_back" off ignores the back key.
class AlertPopupController : public MessagePopupBase {
    COMPONENT(AlertPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    /// Presses the first there is of close, Cancel and OK.
    void OnBackKey() override;

    Ref<GameObject> titleObj;
    Ref<Button> cancelButton, okButton, other1Button;
    float singleButtonSize = 280;
    float multiButtonSize = 200;
};

/// Asks whether to spend, and answers Ok only if the player can; the caller does the spending.
/// Parameters: "currency_type", "price_amount", "title", "button_label".
class ConsumeCurrencyPopupController : public MessagePopupBase {
    COMPONENT(ConsumeCurrencyPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    Task<> OnClickConfirm();

    Ref<CurrencyButton> actionButton;
    Inject<PlayerViewModel> _playerVm;
    int _priceAmount = 0;
    MasterData::CurrencyType _currencyType{};
};

}  // namespace Lurewick
