/*
 * Turns purchases held by the local store into JSON receipts, and lets the game buy through two
 * purchasers that share the one store instance. The first fills a map from product id to store id
 * as it connects; buying, consuming and handing over pending purchases then go through that map.
 * The second passes product ids to the store unchanged and ties its work to a shared token that
 * lives while its service is open. While connecting, both run the connection callback before they
 * hand over pending purchases.
 */
#include "BaseFrame/services/InAppPurchasers.h"

#include "BaseFrame/Utility/CallSafe.h"
#include "engine/core/Crypto.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/Device.h"

namespace BaseFrame {

using namespace Engine;
using Platform::LocalStore;
using Platform::StorePurchase;

namespace {

std::string SignedReceipt(const StorePurchase& purchase) {
    // The stand-in store has no signing key, so its signature is only a checksum.
    const std::string data = ToJson(purchase);
    // The JSON nests three deep: purchase, payload, receipt. The signature is taken over the very
    // string that is embedded, so the purchase must be serialised only once.
    return ToJson(ReceiptDesc{LocalStore::Name, purchase.orderId,
                              ToJson(PayloadDesc{data, Crypto::ToBase64(Crypto::Sha256(data))})});
}

/// The purchase data that the one-store service reports.
struct OneStorePurchaseData {
    static constexpr int Purchased = 0;
    static constexpr int NotRecurring = -1;

    std::string orderId;
    std::string packageName;
    std::string productId;
    int64_t purchaseTime = 0;
    std::string purchaseId;
    std::string developerPayload;
    // BareReceipt sets neither state, so these two defaults go into its receipts.
    int purchaseState = Purchased;
    int recurringState = NotRecurring;
    FIELDS(orderId, packageName, productId, purchaseTime, purchaseId, developerPayload, purchaseState, recurringState);
};

// One layer flatter than SignedReceipt: the receipt's Payload is the purchase data itself, with no
// signature beside it.
std::string BareReceipt(const StorePurchase& purchase) {
    // The stand-in store gives a purchase one id, which serves as the order's and the purchase's.
    const OneStorePurchaseData data{.orderId = purchase.orderId,
                                    .packageName = std::string(Platform::ApplicationId),
                                    .productId = purchase.productId,
                                    .purchaseTime = purchase.purchaseTime,
                                    .purchaseId = purchase.orderId,
                                    .developerPayload = purchase.developerPayload};
    return ToJson(ReceiptDesc{"", purchase.orderId, ToJson(data)});
}

}  // namespace

std::string ReceiptDesc::DeveloperPayload() const {
    // Tells the two receipt forms apart. A signed payload yields its inner json; a bare one yields
    // an empty string, and the payload itself is then parsed as the purchase. Text that does not
    // parse ends as an empty result, not an exception.
    const std::string signedData = TryFromJson<PayloadDesc>(Payload).value_or(PayloadDesc{}).json;
    return TryFromJson<StorePurchase>(signedData.empty() ? Payload : signedData)
        .value_or(StorePurchase{})
        .developerPayload;
}

void EngineInAppPurchaser::ConnectBilling(const std::vector<std::string>& productIds, Done initCallback,
                                          Restored restoreCallback) {
    // Once connected, the product ids passed here are ignored and the map stays as the first
    // connection filled it. On this path each product id doubles as its store id.
    if (!_isConnected && !Connect(productIds, productIds)) return CallSafe(initCallback, false);
    CallSafe(initCallback, true);
    // The map runs from product to store id, so finding the product means searching its values. A
    // purchase whose store id is not in the map is not handed over.
    for (const StorePurchase& purchase : LocalStore::Instance().Pending())
        for (const auto& [productId, storeId] : _storeIds)
            if (storeId == purchase.productId) CallSafe(restoreCallback, SignedReceipt(purchase), productId);
}

void EngineInAppPurchaser::ConnectBilling(const std::vector<std::string>& productIds,
                                          const std::vector<std::string>& googleProductIds,
                                          const std::vector<std::string>& appleProductIds, Done callback) {
    if (_isConnected) return;
    // Connect reads the store ids by product index, so a shorter list would be read past its end:
    // three products with two ids throw here, before the store is contacted. Surplus ids are
    // ignored.
    if (googleProductIds.size() < productIds.size() || appleProductIds.size() < productIds.size())
        throw std::invalid_argument("Every product needs an id at each store");
    CallSafe(callback, Connect(productIds, googleProductIds));
}

bool EngineInAppPurchaser::Connect(const std::vector<std::string>& productIds,
                                   const std::vector<std::string>& storeIds) {
    if (!LocalStore::Instance().Connect()) {
        Log::Warning("The store cannot be reached; nothing can be bought until the game starts again");
        return false;
    }
    for (size_t i = 0; i < productIds.size(); ++i) {
        // A repeated product id keeps its first store id and is listed once, which keeps the map
        // and the product list in step.
        if (!_storeIds.emplace(productIds[i], storeIds[i]).second) continue;
        const auto listing = LocalStore::Instance().Listing(storeIds[i]);
        _products.push_back({productIds[i], listing.title, listing.price, listing.currencyCode});
    }
    return _isConnected = true;
}

void EngineInAppPurchaser::BuyProductId(const std::string& productId, const std::string& payload, Bought onSuccess,
                                        Failed onFailure) {
    // Answers at once without asking the store. The lookup also guards the at() below, which would
    // throw for an unknown product.
    if (!_isConnected || !_storeIds.contains(productId)) return CallSafe(onFailure, PurchaseFailureReason::Unknown);
    // The callbacks belong to this one buy, so a failed buy cannot swallow a purchase that is delivered later.
    LocalStore::Instance().Buy(
        _storeIds.at(productId), payload,
        [onSuccess](const StorePurchase& purchase) { CallSafe(onSuccess, SignedReceipt(purchase)); },
        [onFailure](PurchaseFailureReason reason) { CallSafe(onFailure, reason); });
}

void EngineInAppPurchaser::ConsumeProductId(const std::string& productId) {
    if (_isConnected && _storeIds.contains(productId)) LocalStore::Instance().Finish(_storeIds.at(productId));
}

void EngineInAppPurchaser::RestoreTransactions(Done callback) {
    if (_isConnected) CallSafe(callback, false);
}

void OneStoreInAppPurchaser::ConnectBilling(const std::vector<std::string>&, Done initCallback,
                                            Restored restoreCallback) {
    // Must be stored before RestoreTransactions runs below, which reads it.
    _onRestoreCallback = std::move(restoreCallback);
    const bool connected = LocalStore::Instance().Connect();
    // Only the token's lifetime matters, not its value. Each connection makes a new one, so buys
    // begun under the previous token go unanswered.
    _service = connected ? std::make_shared<bool>(true) : nullptr;
    CallSafe(initCallback, connected);
    // Without the service, the question for the owned purchases fails, and such errors are ignored.
    if (connected) RestoreTransactions({});
}

void OneStoreInAppPurchaser::BuyProductId(const std::string& productId, const std::string& payload, Bought success,
                                          Failed failure) {
    // The one-store sign-in comes first, and needs the service.
    if (!_service || !LocalStore::Instance().Connect()) return CallSafe(failure, PurchaseFailureReason::Unknown);
    // The answers hold the token weakly; a shared copy would keep it alive after Destroy and let
    // late answers through.
    const std::weak_ptr<bool> service = _service;
    LocalStore::Instance().Buy(
        productId, payload,
        [service, success](const StorePurchase& purchase) {
            if (!service.expired()) CallSafe(success, BareReceipt(purchase));
        },
        [service, failure](PurchaseFailureReason reason) {
            if (service.expired()) return;
            // Only a duplicate transaction keeps its reason; the others all reach the caller as
            // unknown.
            CallSafe(failure,
                     reason == PurchaseFailureReason::DuplicateTransaction ? reason : PurchaseFailureReason::Unknown);
        });
}

void OneStoreInAppPurchaser::ConsumeProductId(const std::string& productId) {
    if (_service) LocalStore::Instance().Finish(productId);
}

void OneStoreInAppPurchaser::RestoreTransactions(Done) {
    if (!_service || !LocalStore::Instance().Connect()) return;
    for (const StorePurchase& purchase : LocalStore::Instance().Pending())
        CallSafe(_onRestoreCallback, BareReceipt(purchase), purchase.productId);
}

void OneStoreInAppPurchaser::Destroy() {
    _service.reset();
    _onRestoreCallback = nullptr;
}

}  // namespace BaseFrame
