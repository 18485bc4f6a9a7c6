#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/OrderedMap.h"
#include "engine/reactive/Observable.h"
#include "net/packet/records/ShopPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/shop/ShopModels.h"

namespace Lurewick {

class ItemViewModel;
class MailViewModel;
class PlayerViewModel;
class SupporterViewModel;

/// The shop's catalogue, purchases with the game's currencies, and purchases at the store with their restore.
class ShopViewModel : public BaseViewModel {
public:
    using ShopTabCategory = Lurewick::ShopTabCategory;
    using InAppResponse = Packet::InAppPurchasePacket::Res;
    /// Whether a remembered purchase was delivered, and its product's name.
    using RestoreResult = std::pair<bool, std::string>;

    void Initialize() override;

    /// The currencies bought with a game currency. The game scene turns them into mission progress.
    Engine::Subject<std::vector<Packet::Common::RewardCurrencyData>> onPurchaseCurrency;

    // The catalogue.
    WaitForResponse<Packet::ShopDataPacket::Res> RequestShopList();
    ShopModelList GetShopList(ShopTabCategory tab) const;
    /// The current set, then the next.
    std::vector<SpecialShopModelPtr> GetSpecialShopList() const { return _specialShopList; }
    /// The end of the current set; nothing when there are no special products.
    std::optional<Engine::DateTime> GetSpecialShopLimitTime() const;
    ShopModelList GetEventPackageShopModel(MasterData::ShopCategory category) const;
    /// Null when the Special tab has no such entry.
    ShopModelPtr GetAccountAndGlobalSpecialLimitModel(int shopIndex) const;
    static ShopTabCategory ToShopTabCategory(MasterData::ShopCategory category);
    bool IsPossibleToBuyRecommend(ShopTabCategory tab, int shopIndex) const;
    /// Whether the chain of recommended packages has a step to buy, and its shop index.
    std::pair<bool, int> IsPossibleToBuyRecommend() const;
    void RefreshShopLimitModel(const std::optional<Packet::Common::ShopLimitData>& limit);

    // With the game's currencies. Both apply everything that was bought.
    WaitForResponse<Packet::ShopBuyItemPacket::Res> RequestShopBuyItem(int shopIndex,
                                                                       MasterData::CurrencyType consumptionGoods,
                                                                       bool isFree = false);
    WaitForResponse<Packet::ShopBuySpecialPacket::Res> RequestSpecialTabShopBuyItem(SpecialShopModelPtr model);
    /// Presents each gained supporter in turn.
    Engine::Task<> RevealSupporters(std::vector<Packet::Common::SupporterData> supporters);

    // With real money.
    void ConnectBilling();
    /// Whether a purchase may be undelivered. Asking clears the mark.
    bool IsRestoreTransactions();
    /// Ends with (false, "") when the store hands nothing back in time.
    Engine::Task<RestoreResult> ConnectingBillingAndRestore();
    void CallbackRestoreTransactions(std::string receipt, std::string productId);
    /// Ends after one of the callbacks. The caller applies the goods. `isVerifyFailure` means that the player was
    /// charged and the next start delivers.
    Engine::Task<> RequestInAppBuyItem(int shopIndex, std::function<void(const InAppResponse&)> successCallback,
                                       std::function<void(bool isVerifyFailure)> failCallback);
    /// What every store purchase brings before its screen has its say: currencies, gear and mail, the missions that
    /// these may complete, and the product's new limit. Gained supporters are the caller's to reveal.
    void TakeInAppGoods(const InAppResponse& response);
    /// Leaves every paid purchase to the restore.
    bool IsForcePurchaseFail = false;

private:
    void CreateShopModels(const std::vector<Packet::Common::ShopLimitData>& limits);
    void AddOrdinaryProducts();
    void ApplyLimits(std::vector<Packet::Common::ShopLimitData> limits);
    void AdvanceChain(const MasterData::Shop* bought, Engine::DateTime expireDate);
    void CreateShopModelsToSpecialTap(const Packet::Common::ShopSpecialData& current,
                                      const Packet::Common::ShopSpecialData& next);
    void AddSpecialModels(const Packet::Common::ShopSpecialProductData& product, SpecialTabStateType state,
                          Engine::DateTime expireDate);
    static void RegisterLocalNotifySpecialExpire(Engine::DateTime expireDate);
    template <class Response>
    void ApplyPurchase(const Response& response, MasterData::CurrencyType paidWith);
    Engine::Task<> RestorePurchase(std::string receipt, std::string productId);

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<MailViewModel> _mailVm;
    Engine::Inject<SupporterViewModel> _supporterVm;

    std::map<ShopTabCategory, ShopModelList> _shopDic;
    std::vector<SpecialShopModelPtr> _specialShopList;
    Engine::OrderedMap<int, std::string> _iapItemDict;
    std::optional<Engine::CompletionSource<RestoreResult>> _restoreTaskCompletionSource;
    int _runningRestores = 0;
};

}  // namespace Lurewick
