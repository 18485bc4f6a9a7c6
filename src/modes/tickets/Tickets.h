#pragma once

#include <functional>

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Image;
class Text;
class Toggle;
}  // namespace Engine

namespace Lurewick {

class PlayerViewModel;

NAMED_ENUM(ReadyPageAlertState, None, DifferentFishType, NotEnoughSkillValue);

/// `<ticketArea>`: a ready page's start button, with the choice between paid and free tickets.
class FreeTicketInfoDetail : public SubViewController {
    COMPONENT(FreeTicketInfoDetail);

public:
    using CurrencyType = MasterData::CurrencyType;

    /// `limitAmount` is the number of free plays allowed.
    void SetFreeTicketData(CurrencyType orginCurrencyType, CurrencyType freeCurrencyType, std::function<void()> start,
                           int limitAmount);
    void SetEnableStartButton(bool enabled);
    void CheckTicketAmountLabel();
    void CheckAlertState(ReadyPageAlertState state);
    void SetPlayForFreeCount(int count);
    /// Until the page is popped.
    void SubscribeCurrencyValue(const Observable<int>& amount);
    void ChangeUsedCountInfo();

    bool IsFreeSelected() const;
    /// Of the kind of ticket that is selected.
    int CurrencyAmount() const;
    bool IsEnoughCurrency() const { return CurrencyAmount() >= 1; }

private:
    void ShowSelectedTicket();

    Ref<Toggle> convertToggle;
    Ref<Button> startButton;
    Ref<Image> ticketIconImage;
    Ref<Text> startTicketAmountLabel, ticketAmountLabel, usedAmountLabel, limitAmountLabel, alertLabel;
    Ref<GameObject> freeTicketArea, alertObj;

    Inject<PlayerViewModel> _playerVm;
    CurrencyType _orginCurrencyType{}, _freeCurrencyType{};
    int _limitAmount = 0;
    int _playForFreeCount = 0;
};

/// The parameter "model" of Popup::TicketBuy, which answers Ok once tickets have been bought.
struct TicketBuyModel {
    MasterData::CurrencyType CurrencyType{};
    std::string SpriteName;
    /// Of the limited purchase, and of the unlimited one.
    MasterData::CurrencyType FreeCurrencyType{}, PayCurrencyType{};
    int FreeBuyPrice = 0;
    int PayBuyPrice = 0;
    int TicketLimitBuyCountForFp = 0;
    int TicketBuyCountForFp = 0;
    /// Sends the purchase, and tells whether the server accepted it. See Accepted.
    std::function<Task<bool>(bool isPay)> EnergyBuyPacket;

    template <class Request>
    static Task<bool> Accepted(Request request) {
        co_await request;
        co_return request.IsSuccess();
    }
};

}  // namespace Lurewick
