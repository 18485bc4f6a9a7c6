/*
 * Carries out purchases for a shop list cell, by in-game currency or through the store, and fills
 * the item cells of a package. Both ways confirm with the player first, then send the request; for
 * goods other than currency and consumables they reload the shop list before publishing a refresh,
 * so listeners redraw from the new state. In-app goods are applied by free functions that resolve
 * the view model themselves and so do not need the cell.
 */
#include "screens/shop/PurchaseBase.h"

#include "BaseFrame/services/PlatformService.h"
#include "engine/core/Lists.h"
#include "kit/AppHelper.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/AccountLink.h"
#include "online/Packet.h"
#include "screens/reward/RewardCells.h"
#include "state/ItemViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;

namespace {

constexpr std::array BoxLike{RewardType::Package, RewardType::PackageAndBox, RewardType::Box, RewardType::Gacha};

IGameService& GamesService() { return PlatformService::Instance().Game(); }

// Rests on the enum order: a category placed between Package1 and Package5 counts as a package
// too.
bool IsPackageRow(const Shop* row) {
    return row->Category >= ShopCategory::Package1 && row->Category <= ShopCategory::Package5;
}

void PublishRefresh(const ShopModelPtr& model) {
    // The returned void call ends the function here, so a row gets either the sheet refresh or the
    // package tab refresh, not both.
    if (!IsPackageRow(model->Data)) return Broker::Publish(SheetRefreshMessage{model->ShopTabCategory});
    Broker::Publish(RefreshPackageScrollTabMsg{});
    if (model->Data->Category == ShopCategory::Package4) Broker::Publish(PurchasePeriodPackage{});
}

}  // namespace

DESCRIBE(PurchaseBase, ListCell) {}

// Returns whether there was anything to show. Other product types yield no items, so every cell is
// hidden and the result is false; with five items and three cells the first three are shown and
// the result is still true.
bool ShowPackageContents(const Shop* row, const std::vector<Ref<ItemCellController>>& cells) {
    std::vector<const Package*> items;
    if (row->ProductType == RewardType::Package || row->ProductType == RewardType::PackageAndBox)
        items = TableExtension::GetPackageItemsByGroupId(Package::Manager, row->PackageIndex);
    // The later steps of a level-up package come with the levels, as its description says.
    if (row->PurchaseLimitConditionType == PurchaseLimitConditionType::LevelupPackage && items.size() > 1)
        items.resize(1);
    for (std::size_t slot = 0; slot < cells.size(); ++slot) {
        cells[slot]->SetActive(slot < items.size());
        if (slot < items.size())
            cells[slot]->SetIcon(items[slot]->ItemIndex, items[slot]->RewardAmounts, items[slot]->Type);
    }
    return !items.empty();
}

bool PurchaseBase::IsPackageCategory(const ShopModelPtr& model) { return IsPackageRow(model->Data); }

bool PurchaseBase::IsGuest() { return GamesService().IsGuestUser(); }

void PurchaseBase::SendSystemMessage(const char* key) { Headline(LocalizeHelper::FromSystemMessage(key)); }

void PurchaseBase::SendSmartMessage(const ShopModelPtr& model) { PublishRefresh(model); }

Task<bool> PurchaseBase::PopupShopInformationAsync(ShopModelPtr model) {
    co_return co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::ShopInformation, {{"shopModel", model}}) ==
        PopupEndCode::Ok;
}

Task<> PurchaseBase::PayBuyInGameCurrency(ShopModelPtr model) {
    if (!co_await PopupShopInformationAsync(model)) co_return;
    const Shop* row = model->Data;
    const auto request = ShopVm->RequestShopBuyItem(model->ShopIndex, row->BuyType, false);
    const auto response = co_await request;
    if (request.IsError()) co_return;
    MissionVm->RequestCompletedMission();
    if (model->ShopTabCategory == ShopTabCategory::Gear) NoticeVm->SetTabCategoryNotice(ShopTabCategory::Gear);
    // These rows are done here: no list reload and no refresh message follow.
    if (row->Category == ShopCategory::Currency || row->Category == ShopCategory::Consumable) {
        SendSystemMessage(row->Category == ShopCategory::Consumable ? "SSC000064" : "SSC000032");
        co_return AttributionHelper::SendInGameCurrencyBuyTrackingEvent(model->ShopIndex);
    }
    const auto catalogue = ShopVm->RequestShopList();
    co_await catalogue;
    if (catalogue.IsError()) co_return;
    if (!Lists::Contains(BoxLike, row->ProductType)) {
        SendSystemMessage("SSC000032");
    } else {
        if (!response.buy_gear.empty()) {
            AudioHelper::Play(Fx::fx_btn_receive);
            co_await FlowNavigationHelper::WaitForHidePushPopup(
                Popup::EquipmentGacha,
                {{"reward_list", ItemViewModel::GetEquipClassificationToRandomGearBox(response.buy_gear)},
                 {"shopModel", model}});
        }
        // A Gear row ends with its reveal and skips the headline and the refresh.
        if (row->Category == ShopCategory::Gear) co_return;
        SendSystemMessage("SSC000064");
    }
    SendSmartMessage(model);
    AttributionHelper::SendInGameCurrencyBuyTrackingEvent(model->ShopIndex);
}

Task<> PurchaseBase::PayByCashAsync() {
    // Read once, so the product confirmed is the one bought and applied even if the cell is given
    // another ShopModel during the waits.
    const ShopModelPtr model = ShopModel;
    if (IsGuest()) co_return co_await AccountLink::OfferToGuestAsync();
    if (!co_await PopupShopInformationAsync(model)) co_return;
    co_await ShopVm->RequestInAppBuyItem(
        model->ShopIndex,
        [model](const Packet::InAppPurchasePacket::Res& response) { ApplyInAppGoods(response, model); },
        &PurchaseBase::PurchaseInAppFailPopup);
}

namespace {

// Takes response and model by value because the coroutine can go on after ApplyInAppGoods has
// returned; references would dangle once the caller's objects are gone.
Task<> ApplyInAppGoodsAsync(Packet::InAppPurchasePacket::Res response, ShopModelPtr model) {
    const Shop* row = model->Data;
    Resolve<ShopViewModel>().TakeInAppGoods(response);
    Resolve<ShopViewModel>().RevealSupporters(response.buy_supporter);
    if (row->Category != ShopCategory::Currency && row->Category != ShopCategory::Consumable) {
        co_await Resolve<ShopViewModel>().RequestShopList();
        PublishRefresh(model);
    }
    if (row->Category != ShopCategory::Gear)
        Headline(LocalizeHelper::FromSystemMessage(response.buy_post.empty() ? "SSC000032" : "SSC000064"));
}

}  // namespace

void ApplyInAppGoods(const Packet::InAppPurchasePacket::Res& response, const ShopModelPtr& model) {
    ApplyInAppGoodsAsync(response, model);
}

void PurchaseBase::PurchaseInAppFailPopup(bool isVerifyFailure) {
    // The lambda takes its flag as a parameter rather than a capture: the closure is a temporary
    // that dies at the end of this statement, while parameters are copied into the coroutine and
    // last through the waits. A verify failure quits the game once its message is closed;
    // otherwise the player just sees a notice.
    [](bool charged) -> Task<> {
        if (!charged)
            co_return co_await FlowNavigationHelper::WaitForPopSystemPopupAsync(
                LocalizeHelper::FromSystemMessage("SSE000052"));
        co_await FlowNavigationHelper::WaitForPopSystemPopupAsync(LocalizeHelper::FromEmbedded("SEM000030"));
        AppHelper::Quit();
    }(isVerifyFailure);
}

}  // namespace Lurewick
