#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/ui/RecyclingList.h"
#include "net/packet/records/ShopPackets.h"
#include "state/shop/ShopModels.h"

namespace Lurewick {

class CookingViewModel;
class HeadlineController;
class ItemCellController;
class ItemViewModel;
class MailViewModel;
class MissionViewModel;
class NoticeViewModel;
class PlayerViewModel;
class ShopViewModel;
class SupporterViewModel;

/// Asks an open event-package popup to redraw its tab.
struct RefreshPackageScrollTabMsg {};
/// Asks the period packages on show to redraw.
struct PurchasePeriodPackage {};

/// The base of every product cell: the two ways to pay, and what a purchase shows afterwards.
class PurchaseBase : public ListCell {
    COMPONENT(PurchaseBase);

public:
    /// With a game currency, after the information popup has agreed.
    Task<> PayBuyInGameCurrency(ShopModelPtr model);
    /// At the store, for the cell's ShopModel.
    Task<> PayByCashAsync();
    void SendSmartMessage(const ShopModelPtr& model);
    void SendSystemMessage(const char* key);
    static bool IsPackageCategory(const ShopModelPtr& model);

    /// True when the information popup ended with Ok.
    static Task<bool> PopupShopInformationAsync(ShopModelPtr model);
    static void PurchaseInAppFailPopup(bool isVerifyFailure);
    /// Whether a real-money purchase must first link an account.
    static bool IsGuest();

protected:
    Inject<PlayerViewModel> PlayerVm;
    Inject<ShopViewModel> ShopVm;
    Inject<ItemViewModel> ItemVm;
    Inject<MailViewModel> _mailVm;
    Inject<NoticeViewModel> NoticeVm;
    Inject<HeadlineController> HeadlineController;
    Inject<MissionViewModel> MissionVm;
    Inject<SupporterViewModel> SupporterVm;

    ShopModelPtr ShopModel;
    SpecialShopModelPtr SpecialShopModel;
    std::shared_ptr<Lurewick::CookShopModel> CookShopModel;
};

/// Fills the cells with what a package product hands over on purchase (a level-up package: its first step); the cells
/// left over are hidden. False when the product is no package, and every cell is hidden.
bool ShowPackageContents(const MasterData::Shop* row, const std::vector<Ref<ItemCellController>>& cells);

/// Applies a store purchase in the order that every caller follows, and tells the player. Gear products tell nothing.
void ApplyInAppGoods(const Packet::InAppPurchasePacket::Res& response, const ShopModelPtr& model);

}  // namespace Lurewick
