#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/LocalStore.h"

namespace BaseFrame {

using Platform::PurchaseFailureReason;

struct ProductDesc {
    std::string Id;
    std::string LocalizedTitle;
    std::string LocalizedPrice;
    std::string IsoCurrencyCode;
};

/// A receipt's JSON.
struct ReceiptDesc {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
    FIELDS(Store, TransactionID, Payload);

    /// The payload that BuyProductId was given, so that a purchase can be delivered from its receipt alone.
    /// Empty when the receipt does not say.
    std::string DeveloperPayload() const;
};

/// The JSON in a receipt's Payload: the purchase's data and the store's signature of it.
struct PayloadDesc {
    std::string json;
    std::string signature;
    FIELDS(json, signature);
};

/// Store billing for consumables. A paid purchase stays pending at the store, and is handed to the restore callback at
/// every later connection, until ConsumeProductId says that the goods were delivered. Any callback may be left empty.
class IInAppPurchaser {
public:
    using Done = std::function<void(bool success)>;
    using Restored = std::function<void(const std::string& receipt, const std::string& productId)>;
    using Bought = std::function<void(const std::string& receipt)>;
    using Failed = std::function<void(PurchaseFailureReason)>;

    virtual ~IInAppPurchaser() = default;

    /// Empty until billing is connected.
    virtual const std::vector<ProductDesc>& Products() const = 0;
    virtual void ConnectBilling(const std::vector<std::string>& productIds, Done initCallback,
                                Restored restoreCallback) = 0;
    virtual void BuyProductId(const std::string& productId, const std::string& payload, Bought successCallback,
                              Failed failureCallback) = 0;
    virtual void ConsumeProductId(const std::string& productId) = 0;
    virtual void RestoreTransactions(Done callback) = 0;
};

}  // namespace BaseFrame
