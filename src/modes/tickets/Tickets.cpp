/*
 * Lets the player choose between paid and free tickets on a ready page, and sells further tickets
 * in a popup. On the page the toggle is the single source of the choice: the icon, the amounts and
 * the check for enough tickets ask it each time instead of keeping a copy. SetFreeTicketData has
 * to come first, as it supplies the two currency types and the limit that the other methods read.
 * The popup works from the TicketBuyModel it is pushed with, leaves the purchase to the model's
 * callback and closes with Ok when that reports success.
 */
#include "modes/tickets/Tickets.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "engine/ui/Toggle.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {

DESCRIBE(FreeTicketInfoDetail, SubViewController) {
    BIND(convertToggle, startButton, ticketIconImage, startTicketAmountLabel, ticketAmountLabel, usedAmountLabel,
         limitAmountLabel, alertLabel, freeTicketArea, alertObj);
}

void FreeTicketInfoDetail::SetFreeTicketData(CurrencyType orginCurrencyType, CurrencyType freeCurrencyType,
                                             std::function<void()> start, int limitAmount) {
    _orginCurrencyType = orginCurrencyType;
    _freeCurrencyType = freeCurrencyType;
    _limitAmount = limitAmount;
    startButton->OnClick.Subscribe(this, "start", std::move(start));
    // The page starts on the paid ticket. The handler is not notified, so the labels are brought
    // up to date by the direct call of ShowSelectedTicket below.
    convertToggle->SetIsOnWithoutNotify(false);
    convertToggle->OnValueChanged.Subscribe(this, "convert", [this] {
        // The sound is limited to the time the page is pushed, while the labels follow every
        // change.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_check);
        ShowSelectedTicket();
    });
    ShowSelectedTicket();
    alertObj->SetActive(false);
}

bool FreeTicketInfoDetail::IsFreeSelected() const { return convertToggle->IsOn(); }

// Follows the toggle, and so does IsEnoughCurrency, which is built on it: the same player can have
// enough of one kind and too few of the other.
int FreeTicketInfoDetail::CurrencyAmount() const {
    return _playerVm->GetCurrencyAmount(IsFreeSelected() ? _freeCurrencyType : _orginCurrencyType);
}

void FreeTicketInfoDetail::ShowSelectedTicket() {
    const bool free = IsFreeSelected();
    ResourcesLoadHelper::LoadCurrencyIconAsync(CurrencyTool::GetIconName(free ? _freeCurrencyType : _orginCurrencyType),
                                               ticketIconImage);
    // One start costs one ticket; the 1 is the price that is set against the amount held.
    startTicketAmountLabel->SetText(CurrencyTool::ToColorString(1, CurrencyAmount()));
    freeTicketArea->SetActive(free);
    if (free) ChangeUsedCountInfo();
}

void FreeTicketInfoDetail::SetEnableStartButton(bool enabled) { startButton->SetInteractable(enabled); }

// The handler ignores which value has changed and asks for the selected kind again. A change in
// the other currency therefore cannot put its amount on the start button.
void FreeTicketInfoDetail::SubscribeCurrencyValue(const Observable<int>& amount) {
    amount.Subscribe(UntilPopped(),
                     [this] { startTicketAmountLabel->SetText(CurrencyTool::ToColorString(1, CurrencyAmount())); });
}

// Writes the selected kind's amount in the colour for enough or not enough. ChangeUsedCountInfo
// writes the plain number of free tickets into the same label, so the later call stands.
void FreeTicketInfoDetail::CheckTicketAmountLabel() {
    ticketAmountLabel->SetText(AddTag(std::to_string(CurrencyAmount()), "color",
                                      IsEnoughCurrency() ? ColorHelper::EnoughCode : ColorHelper::NotEnoughCode));
}

// `count` is the number of free plays already used, not of those left.
void FreeTicketInfoDetail::SetPlayForFreeCount(int count) {
    _playForFreeCount = count;
    ChangeUsedCountInfo();
}

void FreeTicketInfoDetail::ChangeUsedCountInfo() {
    ticketAmountLabel->SetText(std::to_string(_playerVm->GetCurrencyAmount(_freeCurrencyType)));
    // With a limit of 3 and 1 play used the labels read "2" and "/3". With 3 used, the first label
    // takes the whole "0/3" so that all of it is coloured, and the second is emptied. A count
    // above the limit also ends at 0.
    const int left = _limitAmount - _playForFreeCount;
    usedAmountLabel->SetText(left > 0 ? std::to_string(left)
                                      : AddTag(Format("0/{0}", _limitAmount), "color", ColorHelper::NotEnoughCode));
    limitAmountLabel->SetText(left > 0 ? Format("/{0}", _limitAmount) : "");
}

void FreeTicketInfoDetail::CheckAlertState(ReadyPageAlertState state) {
    alertObj->SetActive(state != ReadyPageAlertState::None);
    // With nothing to warn of, the label keeps its old text, which cannot be seen. Each state
    // other than DifferentFishType shares the second text.
    if (state == ReadyPageAlertState::None) return;
    alertLabel->SetText(
        LocalizeHelper::FromUI(state == ReadyPageAlertState::DifferentFishType ? "SUI000551" : "SUI000550"));
}

/// Sells a stack of tickets for friendship points, a limited number of times, or for pearls.
class TicketPurchasePopup : public PopupController {
    COMPONENT(TicketPurchasePopup);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(payButton, this, Fx::None, [this] { Buy(true); });
        OnClick(fpButton, this, Fx::None, [this] { Buy(false); });
    }

    void OnPush(Parameters parameters) override {
        using namespace ResourcesLoadHelper;
        PopupController::OnPush(parameters);
        // Kept in a member because OnShow and Buy need it after the push is over.
        _model = parameters.GetValue<TicketBuyModel>("model");
        const auto* ticket = MasterData::Currency::Manager.First(
            [this](const MasterData::Currency* row) { return row->Type == _model.CurrencyType; });
        itemNameLabel->SetText(LocalizeHelper::FromName(ticket->NameTerm));
        itemDescriptionLabel->SetText(LocalizeHelper::FromDescription(ticket->DescriptionTerm));
        LoadShopIconAsync(_model.SpriteName, purchaseIconImage);
        LoadCurrencyIconAsync(CurrencyTool::GetIconName(_model.PayCurrencyType), payCurrencyIconImage);
        LoadCurrencyIconAsync(CurrencyTool::GetIconName(_model.FreeCurrencyType), fpCurrencyIconImage);
    }

    // The prices are coloured by what the player holds, so they are written when the popup shows
    // and not once at the push.
    void OnShow() override {
        PopupController::OnShow();
        payPurchasePriceLabel->SetText(
            CurrencyTool::ToColorString(_model.PayBuyPrice, _playerVm->GetCurrencyAmount(_model.PayCurrencyType)));
        fpPurchasePriceLabel->SetText(
            CurrencyTool::ToColorString(_model.FreeBuyPrice, _playerVm->GetCurrencyAmount(_model.FreeCurrencyType)));
        // With 2 of 5 purchases made this reads "3/5". At "0/5" the friendship point button goes
        // dead, while the pearl button has no limit.
        const int left = _model.TicketLimitBuyCountForFp - _model.TicketBuyCountForFp;
        fpPurchaseLimitLabel->SetText(Format("{0}/{1}", left, _model.TicketLimitBuyCountForFp));
        fpButton->SetInteractable(left > 0);
    }

    // Too little of the chosen currency leads to a popup of its own and leaves this one open.
    // Otherwise the model's callback is awaited under this popup's token; if it reports failure,
    // the popup stays and the player can try again.
    Task<> Buy(bool isPay) {
        if (isPay && !_playerVm->HasEnoughCurrency(_model.PayCurrencyType, _model.PayBuyPrice)) {
            FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
        } else if (!isPay && !_playerVm->HasEnoughCurrency(_model.FreeCurrencyType, _model.FreeBuyPrice)) {
            FlowNavigationHelper::PushPopup(Popup::Message,
                                            {{"explain", LocalizeHelper::FromSystemMessage("SSE000013")}});
        } else if (co_await WithCancellation(_model.EnergyBuyPacket(isPay), Token())) {
            // The Ok tells whoever waits for this popup that tickets have been bought, so it must
            // not be sent on any other path.
            CloseWith(PopupEndCode::Ok);
        }
    }

    Ref<Image> purchaseIconImage, fpCurrencyIconImage, payCurrencyIconImage;
    Ref<Text> itemNameLabel, itemDescriptionLabel, fpPurchasePriceLabel, fpPurchaseLimitLabel, payPurchasePriceLabel;
    Ref<Button> fpButton, payButton;

    Inject<PlayerViewModel> _playerVm;
    TicketBuyModel _model;
};

DESCRIBE(TicketPurchasePopup, PopupController) {
    BIND(purchaseIconImage, fpCurrencyIconImage, payCurrencyIconImage, itemNameLabel, itemDescriptionLabel,
         fpPurchasePriceLabel, fpPurchaseLimitLabel, payPurchasePriceLabel, fpButton, payButton);
}

}  // namespace Lurewick
