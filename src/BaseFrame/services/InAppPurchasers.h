#pragma once

#include <map>
#include <memory>

#include "BaseFrame/services/IInAppPurchaser.h"

namespace BaseFrame {

/// The purchaser of this build.
class EngineInAppPurchaser : public IInAppPurchaser {
public:
    const std::vector<ProductDesc>& Products() const override { return _products; }
    bool IsInitialized() const { return _isConnected; }

    /// Connecting again reports success, and hands what is still pending to the new restore callback. When the store
    /// cannot be reached, it reports false and stays unconnected, so every buy fails.
    void ConnectBilling(const std::vector<std::string>& productIds, Done initCallback,
                        Restored restoreCallback) override;
    /// For products that go by another id at each store. The three lists run in parallel.
    void ConnectBilling(const std::vector<std::string>& productIds, const std::vector<std::string>& googleProductIds,
                        const std::vector<std::string>& appleProductIds, Done callback);
    void BuyProductId(const std::string& productId, const std::string& payload, Bought onSuccess,
                      Failed onFailure) override;
    void ConsumeProductId(const std::string& productId) override;
    /// Only the App Store restores on request; elsewhere pending purchases come with the connection.
    void RestoreTransactions(Done callback) override;

private:
    /// False when the store cannot be reached.
    bool Connect(const std::vector<std::string>& productIds, const std::vector<std::string>& storeIds);

    bool _isConnected = false;
    std::vector<ProductDesc> _products;
    std::map<std::string, std::string> _storeIds;  // by product id
};

/// The one-store build's variant, whose receipts carry the bare purchase data and which lists no products.
class OneStoreInAppPurchaser : public IInAppPurchaser {
public:
    const std::vector<ProductDesc>& Products() const override { return _products; }
    void ConnectBilling(const std::vector<std::string>& productIds, Done initCallback,
                        Restored restoreCallback) override;
    void BuyProductId(const std::string& productId, const std::string& payload, Bought success,
                      Failed failure) override;
    void ConsumeProductId(const std::string& productId) override;
    /// Hands every owned purchase to the restore callback; `callback` is not used.
    void RestoreTransactions(Done callback) override;
    /// Closes the service. Until the next `ConnectBilling`, a buy fails with the reason unknown and nothing is
    /// restored or consumed; a buy still waiting for its answer is not answered, and its purchase stays pending.
    void Destroy();

private:
    std::vector<ProductDesc> _products;
    Restored _onRestoreCallback;
    /// Held while the service is open; a buy's answer reaches its callbacks only through it.
    std::shared_ptr<bool> _service;
};

}  // namespace BaseFrame
