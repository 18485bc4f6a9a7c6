#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace Platform {

NAMED_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
           UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

/// How the store shows a product.
struct StoreListing {
    std::string title;
    std::string price;
    std::string currencyCode;
};

struct StorePurchase {
    std::string orderId;
    std::string productId;
    std::string developerPayload;
    int64_t purchaseTime = 0;
    FIELDS(orderId, productId, developerPayload, purchaseTime);
};

/// The store's stand-in. It asks the player to confirm, charges nothing, and keeps each purchase on disk until the
/// game finishes it. A product with an unfinished purchase cannot be bought again.
class LocalStore {
public:
    static constexpr const char* Name = "LocalStore";

    static LocalStore& Instance();

    /// A real store has its own titles and prices; this one is told them by the game. Untold, it shows the product's
    /// id.
    std::function<StoreListing(const std::string& productId)> Catalogue;

    StoreListing Listing(const std::string& productId) const;

    /// Whether the store can be reached. The setting "device.store_unavailable" makes it refuse, as a store does
    /// without a signed-in store account or while its service is down.
    bool Connect() const;

    /// Exactly one of the callbacks runs. An unreachable store fails with PurchasingUnavailable.
    void Buy(const std::string& productId, const std::string& payload, std::function<void(const StorePurchase&)> paid,
             std::function<void(PurchaseFailureReason)> failed);
    /// Paid for and not finished yet, oldest first.
    std::vector<StorePurchase> Pending() const;
    void Finish(const std::string& productId);

private:
    bool asking = false;
};

}  // namespace Platform
