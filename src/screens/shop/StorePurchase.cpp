/*
 * Buys shop products for real money and delivers paid purchases that an earlier run left open.
 * RequestInAppBuyItem goes from the server's check to the store's payment, notes the purchase in
 * the preferences, asks the server for the goods and then consumes the purchase. Leftover
 * purchases come back through the callback that ConnectBilling registers, and RestorePurchase
 * takes them through the same Deliver and Finish. The RestoreTransactions flag records that
 * something may still be undelivered.
 */
#include "state/shop/ShopViewModel.h"

#include "BaseFrame/services/IInAppPurchaser.h"
#include "BaseFrame/services/PlatformService.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "kit/AttributionHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "online/Packet.h"
#include "platform/Device.h"
#include "platform/LocalStore.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

// ShopViewModel's purchases with real money. The store holds a paid purchase until it is consumed here, which happens
// only once the server has delivered it; the server delivers an order only once. So wherever the game is stopped, the
// player gets the goods exactly once.

namespace {

constexpr const char* RestoreFlag = "RestoreTransactions";
constexpr float DeliveryPauseSeconds = 2;
constexpr float RestoreWaitSeconds = 3;

/// A paid purchase that the server has not confirmed, kept in the preferences under its transaction id.
struct FailProductDesc {
    int shopIndex = 0;
    std::string orderNum;
    std::string transactionId;
    FIELDS(shopIndex, orderNum, transactionId);
};

/// A receipt, or the reason why there is none.
struct StoreAnswer {
    std::optional<PurchaseFailureReason> failure;
    std::string receipt;
};

IInAppPurchaser& Store() { return PlatformService::Instance().Iap(); }

std::string ProductName(int shopIndex) {
    return LocalizeHelper::FromName(Shop::Manager.GetItemByIndex(shopIndex)->NameTerm);
}

void RequireRestore() {
    // Only the presence of this key counts, as the readers test HasKey and not its value.
    Platform::Preferences().SetInt(RestoreFlag, 1);
    Platform::Preferences().Save();
}

void Remember(const FailProductDesc& purchase) {
    // The purchase is written before RequireRestore, whose Save puts both the entry and the flag
    // on disk.
    Platform::Preferences().SetString(purchase.transactionId, ToJson(purchase));
    RequireRestore();
}

void Finish(const FailProductDesc& purchase, const std::string& productId) {
    // Callers must have the server's confirmation first: once consumed, the store no longer offers
    // the purchase for restoring.
    Store().ConsumeProductId(productId);
    Platform::Preferences().DeleteKey(purchase.transactionId);
    Platform::Preferences().Save();
}

Task<StoreAnswer> Pay(std::string productId, std::string orderNum, Owner owner) {
    // Turns the store's two callbacks into one awaitable answer. Each callback holds its own copy
    // of the source, so it can still complete after this function has returned.
    const CompletionSource<StoreAnswer> answer(owner);
    Store().BuyProductId(
        productId, orderNum, [answer](const std::string& receipt) { answer.Complete(StoreAnswer{.receipt = receipt}); },
        [answer](PurchaseFailureReason reason) { answer.Complete(StoreAnswer{.failure = reason}); });
    return answer.GetTask();
}

WaitForResponse<InAppPurchasePacket::Res> Deliver(const FailProductDesc& purchase, const ReceiptDesc& receipt,
                                                  bool lazyIndicator) {
    return Send<InAppPurchasePacket>({.shop_index = purchase.shopIndex,
                                      .order_num = purchase.orderNum,
                                      .acpt_no = receipt.TransactionID,
                                      .act_encryt = receipt.Payload},
                                     lazyIndicator);
}

}  // namespace

void ShopViewModel::ConnectBilling() {
    // The lambda copies the product list, so it does not depend on this view model's lifetime; a
    // later change to _iapItemDict needs another ConnectBilling to show up here.
    Platform::LocalStore::Instance().Catalogue = [products = _iapItemDict](const std::string& productId) {
        for (const auto& [shopIndex, id] : products) {
            if (id != productId) continue;
            const int price = Shop::Manager.GetItemByIndex(shopIndex)->BuyPrice;
            return Platform::StoreListing{ProductName(shopIndex), Format("₩{0:N0}", price), "KRW"};
        }
        // An id that is not in the list gets a listing with nothing but the id.
        return Platform::StoreListing{productId};
    };
    Store().ConnectBilling(_iapItemDict.Values(), {},
                           [self = Ref(this)](const std::string& receipt, const std::string& productId) {
                               // The store may call back after the view model is gone, hence the
                               // check of the reference.
                               if (self) self->CallbackRestoreTransactions(receipt, productId);
                           });
}

// The failure callback receives false if this attempt brought no receipt, and true if a receipt
// exists but the goods were not confirmed.
Task<> ShopViewModel::RequestInAppBuyItem(int shopIndex, std::function<void(const InAppResponse&)> successCallback,
                                          std::function<void(bool)> failCallback) {
    const std::string productId = _iapItemDict.at(shopIndex);
    if (!failCallback) failCallback = [](bool) {};
    const auto order = co_await Send<InAppPurchaseCheckPacket>({.shop_index = shopIndex});
    if (order.IsFailure()) co_return failCallback(false);

    // Has to be read before Remember, which sets the same flag; afterwards an older open purchase
    // could not be told from this one.
    const bool othersAreUndelivered = Platform::Preferences().HasKey(RestoreFlag);
    FailProductDesc purchase{shopIndex, order.order_num};
    StoreAnswer paid;
    ReceiptDesc receipt;
    {
        FlowNavigationHelper::BeginNetworkProgress();
        // Ends the progress display however the block is left, after the payment and the pause.
        const Finally endGuard(FlowNavigationHelper::EndNetworkProgress);
        paid = co_await Pay(productId, order.order_num, this);
        if (!paid.failure) {
            receipt = FromJson<ReceiptDesc>(paid.receipt);
            purchase.transactionId = receipt.TransactionID;
            // From here on the purchase survives a stop of the game: its order number is on disk
            // before the server is asked to deliver.
            Remember(purchase);
            if (!IsForcePurchaseFail) co_await DelayUnscaled(DeliveryPauseSeconds, this);
        }
    }
    // The store still holds an earlier purchase of this product, so a restore is requested
    // although this attempt failed.
    if (paid.failure == PurchaseFailureReason::DuplicateTransaction) RequireRestore();
    if (paid.failure) co_return failCallback(false);
    if (IsForcePurchaseFail) co_return failCallback(true);

    InAppResponse goods = co_await Deliver(purchase, receipt, HardIndicator);
    if (goods.IsFailure()) {
        // One more try after two seconds, with the same order. If that fails too, the entry, the
        // flag and the unconsumed purchase all remain for a restore.
        co_await DelayUnscaled(DeliveryPauseSeconds, this);
        goods = co_await Deliver(purchase, receipt, true);
    }
    if (goods.IsFailure()) co_return failCallback(true);

    // With an older purchase still open the flag stays. Otherwise it is deleted here, and the Save
    // inside Finish writes that to disk.
    if (!othersAreUndelivered) Platform::Preferences().DeleteKey(RestoreFlag);
    Finish(purchase, productId);
    if (successCallback) successCallback(goods);
    AttributionHelper::SendInAppBuyTrackingEvent(shopIndex);
}

// Restoring

bool ShopViewModel::IsRestoreTransactions() {
    if (!Platform::Preferences().HasKey(RestoreFlag)) return false;
    // Asking uses the flag up: a second call answers false until RequireRestore sets it again.
    Platform::Preferences().DeleteKey(RestoreFlag);
    Platform::Preferences().Save();
    return true;
}

Task<ShopViewModel::RestoreResult> ShopViewModel::ConnectingBillingAndRestore() {
    const CompletionSource<RestoreResult> result(this);
    // The source is in place before billing connects, because a restored receipt reports its
    // result through it.
    _restoreTaskCompletionSource = result;
    ConnectBilling();
    const auto giveUp = [this, result] {
        // The timer gives up only when no restore is running. With a receipt arriving after 2
        // seconds and delivered after 5, it does nothing at 3 and RestorePurchase completes the
        // result at 5.
        if (_runningRestores == 0) result.Complete(false, "");
    };
    Timer::After(RestoreWaitSeconds, this, giveUp, TimeMode::Unscaled);
    return result.GetTask();
}

void ShopViewModel::CallbackRestoreTransactions(std::string receipt, std::string productId) {
    RestorePurchase(std::move(receipt), std::move(productId));
}

/// The goods reach the player with the data that the start-up asks for afterwards.
Task<> ShopViewModel::RestorePurchase(std::string receiptText, std::string productId) {
    // Declared before the guard that reads it, so it is still alive when the guard reports on each
    // way out, early returns included.
    RestoreResult result{false, ""};
    ++_runningRestores;
    const Finally report([&] {
        --_runningRestores;
        if (const auto source = _restoreTaskCompletionSource) source->Complete(result);
    });

    const auto receipt = FromJson<ReceiptDesc>(receiptText);
    // The game may have been stopped before it saw the receipt; the receipt then names the order itself.
    FailProductDesc purchase{
        .shopIndex =
            Lists::Find(_iapItemDict.Keys(), [&](int shopIndex) { return _iapItemDict.at(shopIndex) == productId; }),
        .orderNum = receipt.DeveloperPayload(),
        .transactionId = receipt.TransactionID};
    // The entry written by Remember takes precedence; the values read from the receipt serve if
    // there is none.
    purchase =
        TryFromJson<FailProductDesc>(Platform::Preferences().GetString(receipt.TransactionID)).value_or(purchase);
    // Without a product or an order number there is nothing to ask the server for, and the
    // purchase stays unconsumed.
    if (purchase.shopIndex == 0 || purchase.orderNum.empty()) co_return;

    const InAppResponse answer = co_await Deliver(purchase, receipt, true);
    // ALREADY_INAPP_ITEM counts as success: if the goods were delivered but the answer was lost,
    // the purchase still has to be consumed.
    if (answer.IsFailure() && answer.error_code != ToInt(SERVER_ERROR::ALREADY_INAPP_ITEM)) co_return;
    Finish(purchase, productId);
    result = {true, ProductName(purchase.shopIndex)};
}

}  // namespace Lurewick
