/*
 * Carries a purchase from the question to its delivery. Buy refuses or asks through a sheet, and
 * on consent Charge adds the purchase to the ledger in store.json before paid is called. It stays
 * in Pending, across restarts too, until Finish is called with its product id, so a caller should
 * finish a purchase only once its goods are granted.
 */
#include "platform/LocalStore.h"

#include "engine/core/Crypto.h"
#include "engine/core/PerRun.h"
#include "engine/core/Settings.h"
#include "platform/SavedRecord.h"
#include "platform/Sheets.h"

namespace Platform {

using namespace Engine;

namespace {

struct Ledger {
    std::vector<StorePurchase> pending;
    FIELDS(pending);
};

SavedRecord<Ledger> OpenLedger() { return SavedRecord<Ledger>("store.json"); }

/// A purchase counts as paid only once it is on disk.
std::optional<StorePurchase> Charge(const std::string& productId, const std::string& payload) {
    auto ledger = OpenLedger();
    ledger.pending.push_back(
        {"LOCAL." + Crypto::NewUuid(), productId, payload, DateTime::UtcNow().ToUnixMilliseconds()});
    return ledger.Save() ? std::optional(ledger.pending.back()) : std::nullopt;
}

}  // namespace

LocalStore& LocalStore::Instance() { return PerRun<LocalStore>(); }

StoreListing LocalStore::Listing(const std::string& productId) const {
    return Catalogue ? Catalogue(productId) : StoreListing{.title = productId};
}

bool LocalStore::Connect() const { return !Settings::GetBool("device.store_unavailable"); }

void LocalStore::Buy(const std::string& productId, const std::string& payload,
                     std::function<void(const StorePurchase&)> paid,
                     std::function<void(PurchaseFailureReason)> failed) {
    if (!Connect()) return failed(PurchaseFailureReason::PurchasingUnavailable);
    if (asking) return failed(PurchaseFailureReason::ExistingPurchasePending);
    // A product has at most one unfinished purchase, so Finish can go by the product id alone.
    if (std::ranges::count(Pending(), productId, &StorePurchase::productId) > 0)
        return failed(PurchaseFailureReason::DuplicateTransaction);

    const StoreListing listing = Listing(productId);
    // Captures by value, because the answer may come after Buy's reference parameters have gone.
    Sheets::ConfirmPurchase(listing.title, listing.price, [=, this](bool confirmed) {
        // Cleared before the callbacks, so that they can start another purchase.
        asking = false;
        if (!confirmed)
            failed(PurchaseFailureReason::UserCancelled);
        else if (const auto purchase = Charge(productId, payload))
            paid(*purchase);
        else
            failed(PurchaseFailureReason::PaymentDeclined);
    });
    asking = true;
}

std::vector<StorePurchase> LocalStore::Pending() const { return OpenLedger().pending; }

void LocalStore::Finish(const std::string& productId) {
    auto ledger = OpenLedger();
    // The file is written only if something was removed, so finishing an unknown product leaves it
    // alone.
    if (std::erase_if(ledger.pending, [&](const StorePurchase& purchase) { return purchase.productId == productId; }) >
        0)
        ledger.Save();
}

}  // namespace Platform
