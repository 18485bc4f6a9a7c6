/*
 * Builds the shop's catalogue from the master tables, adjusts it to what the account has bought,
 * and sends purchases. RequestShopList empties the lists, fills _shopDic through CreateShopModels
 * and then _specialShopList if the server sent a special set. Purchase limits, from that answer as
 * well as from a later purchase, go through RefreshShopLimitModel, which edits entries that exist
 * or swaps the step of a chain; the catalogue must therefore stand before a limit can take effect.
 * Entries are shared pointers, and one entry may sit in two tabs.
 */
#include "state/shop/ShopViewModel.h"

#include <array>

#include "engine/core/Lists.h"
#include "engine/reactive/Broker.h"
#include "kit/FlowNavigationHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/LocalPushServiceController.h"
#include "state/PlayerViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using Limit = PurchaseLimitConditionType;

// In a chain, a later step names the product before it in PurchaseLimitConditionValue;
// AdvanceChain follows that link.
bool IsChainStep(const Shop* row) { return row->PurchaseLimitConditionType == Limit::ContinuousProduct; }

bool IsLimitedForAll(const Shop* row) {
    return row->PurchaseLimitConditionType == Limit::AllUserAmountLimitAndAccountLimit;
}

// A comparison by range: it relies on the enum's order, and a value inserted between Package1 and
// Package5 would count as an event package too.
bool IsEventPackage(const Shop* row) {
    return row->Category >= ShopCategory::Package1 && row->Category <= ShopCategory::Package5;
}

// Entries without Data are passed over, because a cooking material takes its ShopIndex from
// another table and could share the number of a Shop row. Null when nothing matches.
ShopModelPtr FindProduct(const ShopModelList& list, int shopIndex) {
    return Lists::Find(list, [&](const auto& product) { return product->Data && product->ShopIndex == shopIndex; });
}

ShopModelPtr FindChainEntry(const ShopModelList& list) {
    return Lists::Find(list, [](const auto& product) { return product->Data && IsChainStep(product->Data); });
}

// It takes both flags to refuse a product; in the catalogue IsLimit stays false until the server
// reports a purchase.
bool IsBuyable(const ShopModelPtr& product) { return !(product->IsLimit && product->IsSoldOut); }

ShopModelList ProductsOf(ShopTabCategory tab, const std::vector<const Shop*>& rows) {
    return Lists::Map(rows, [&](const Shop* row) { return std::make_shared<ShopModel>(tab, row); });
}

ShopModelList ProductsWhere(ShopTabCategory tab, auto matches) {
    return ProductsOf(tab, Shop::Manager.FindAll(matches));
}

// Reads Data of each entry, so the list must hold only products with a Shop row.
void SortByPlace(ShopModelList& list) {
    list = Lists::SortedBy(list, [](const auto& product) { return product->Data->PlaceNumber; });
}

}  // namespace

void ShopViewModel::Initialize() {
    _shopDic.clear();
    _specialShopList.clear();
    _iapItemDict.clear();
    for (const Shop* row : Shop::Manager) {
        const std::string& productId = TableExtension::GetInAppId(row);
        // A product id of "0" stands for none, so such a row gets no entry even when its BuyType
        // is Pay.
        if (row->BuyType == CurrencyType::Pay && productId != "0") _iapItemDict[row->Index] = productId;
    }
}

ShopTabCategory ShopViewModel::ToShopTabCategory(ShopCategory category) {
    switch (category) {
        case ShopCategory::Currency: return ShopTabCategory::Currency;
        case ShopCategory::Special: return ShopTabCategory::Special;
        case ShopCategory::Gear: return ShopTabCategory::Gear;
        case ShopCategory::Consumable: return ShopTabCategory::Consumable;
        case ShopCategory::FoodMaterial: return ShopTabCategory::Cook;
        // A category without a case above is mapped to Recommend, and so is a newly added one
        // until it gets its own.
        default: return ShopTabCategory::Recommend;
    }
}

// Queries

ShopModelList ShopViewModel::GetShopList(ShopTabCategory tab) const {
    // The caller gets a copy of the list and may sort or extend it freely. The entries are shared,
    // though, so a change to one of them shows in the catalogue.
    return _shopDic.contains(tab) ? _shopDic.at(tab) : ShopModelList();
}

std::optional<DateTime> ShopViewModel::GetSpecialShopLimitTime() const {
    if (_specialShopList.empty()) return std::nullopt;
    // The entries all carry the end of the current set, so the first speaks for the list.
    return _specialShopList.front()->PurchaseLimitDate;
}

ShopModelList ShopViewModel::GetEventPackageShopModel(ShopCategory category) const {
    ShopModelList packages = GetShopList(ShopTabCategory::EventPackage);
    Lists::Append(packages, GetShopList(ShopTabCategory::Recommend));
    // Data needs no null check here, since both tabs are built from Shop rows alone.
    return Lists::Where(packages, [&](const auto& product) { return product->Data->Category == category; });
}

ShopModelPtr ShopViewModel::GetAccountAndGlobalSpecialLimitModel(int shopIndex) const {
    return FindProduct(GetShopList(ShopTabCategory::Special), shopIndex);
}

bool ShopViewModel::IsPossibleToBuyRecommend(ShopTabCategory tab, int shopIndex) const {
    const ShopModelPtr product = FindProduct(GetShopList(tab), shopIndex);
    // A product that the tab does not list is not held back here.
    return !product || IsBuyable(product);
}

std::pair<bool, int> ShopViewModel::IsPossibleToBuyRecommend() const {
    // The overload without arguments answers for the chain in Recommend: whether the step on show
    // can be bought, and its ShopIndex, or 0 when no step is shown.
    const ShopModelPtr step = FindChainEntry(GetShopList(ShopTabCategory::Recommend));
    if (!step) return {false, 0};
    return {IsBuyable(step), step->ShopIndex};
}

// Building the catalogue

WaitForResponse<ShopDataPacket::Res> ShopViewModel::RequestShopList() {
    return Send<ShopDataPacket>({}, HardIndicator).OnSuccess(this, [this](const auto& response) {
        _shopDic.clear();
        _specialShopList.clear();
        CreateShopModels(response.shop_limit_datas);
        // The ordinary catalogue is complete by now. Without a special set the special list stays
        // empty and no push message is registered.
        if (!response.special_data) return;
        CreateShopModelsToSpecialTap(*response.special_data,
                                     response.next_special_data.value_or(Common::ShopSpecialData()));
        RegisterLocalNotifySpecialExpire(response.special_data->expire_date);
    });
}

/// The device tells the player when the special set changes.
void ShopViewModel::RegisterLocalNotifySpecialExpire(DateTime expireDate) {
    const TimeSpan left = expireDate - NetworkService::Now();
    LocalPushServiceController::Instance()->RegisterPushMessage(LocalPushCallType::ShopSpecialGoods,
                                                                static_cast<float>(left.TotalSeconds()));
}

void ShopViewModel::CreateShopModels(const std::vector<Common::ShopLimitData>& limits) {
    // Has to run first: the chain below looks for a tab made here, and the later steps add to
    // these lists.
    AddOrdinaryProducts();

    // A chain shows one step at a time.
    if (const Shop* firstStep =
            TableExtension::GetItemByPurchaseLimitConditionType(Shop::Manager, Limit::ContinuousProduct)) {
        const ShopTabCategory tab = ToShopTabCategory(firstStep->Category);
        // If nothing of that tab is on sale, the chain is not offered at all.
        if (_shopDic.contains(tab)) {
            _shopDic[tab].push_back(std::make_shared<ShopModel>(tab, firstStep));
            _shopDic[tab] = Lists::SortedBy(_shopDic[tab], &ShopModel::ShopIndex);
        }
    }

    // The assignment yields the list stored in _shopDic, so the sort works on that list and not on
    // a temporary.
    SortByPlace(_shopDic[ShopTabCategory::EventPackage] = ProductsWhere(ShopTabCategory::EventPackage, IsEventPackage));
    for (const FoodShop* row : FoodShop::Manager)
        _shopDic[ShopTabCategory::Cook].push_back(std::make_shared<CookShopModel>(row));
    _shopDic[ShopTabCategory::SeasonPass] = ProductsWhere(
        ShopTabCategory::SeasonPass, [](const Shop* row) { return row->Category == ShopCategory::SeasonPass; });
    // They are listed with the specials but sold like event packages. An event package keeps one entry in both lists,
    // so that what its account has bought counts wherever it is read.
    for (const Shop* row : TableExtension::GetItemsByPurchaseLimitConditionType(
             Shop::Manager, Limit::AllUserAmountLimitAndAccountLimit)) {
        const ShopModelPtr package = FindProduct(_shopDic[ShopTabCategory::EventPackage], row->Index);
        _shopDic[ShopTabCategory::Special].push_back(
            package ? package : std::make_shared<ShopModel>(ShopTabCategory::EventPackage, row));
    }

    // Comes after the lists are filled, because RefreshShopLimitModel ignores a limit whose
    // product it cannot find.
    ApplyLimits(limits);
    // AdvanceChain appends the new step at the end of its list, so Recommend has to be put in
    // order again.
    SortByPlace(_shopDic[ShopTabCategory::Recommend]);
}

void ShopViewModel::AddOrdinaryProducts() {
    const DateTime now = NetworkService::Now();
    for (const Shop* row : Shop::Manager) {
        // Both dates must be present, and the present time must lie strictly between them; a row
        // that lacks a date is not on sale.
        const bool isOnSale =
            row->IsUse && row->StartDate && row->EndDate && *row->StartDate < now && now < *row->EndDate;
        // Relies on the enum's order: Package and the values after it are left out.
        if (!isOnSale || row->Category >= ShopCategory::Package) continue;
        const ShopTabCategory tab = ToShopTabCategory(row->Category);
        // The tab comes into being before the skip below. A tab whose only products on sale are
        // skipped thus still exists, and CreateShopModels can place the first step of the chain in
        // it.
        ShopModelList& list = _shopDic[tab];
        // The first two kinds are added by CreateShopModels: the chain with one step, and the
        // products with the joint limit among the specials.
        if (IsChainStep(row) || IsLimitedForAll(row) || row->PurchaseLimitConditionType == Limit::AllUserAmountLimit)
            continue;
        list.push_back(std::make_shared<ShopModel>(tab, row));
        // The full allowance, until a limit from the server replaces it with what is left.
        list.back()->PurchaseLimitCnt = row->PurchaseLimitCounts;
    }
    // The cooking materials must not be in the Cook tab yet, as they have no Data to sort by.
    for (auto& [tab, list] : _shopDic) SortByPlace(list);
}

/// The steps of a chain first, the latest last, so that the chain's tab is sorted again by the limits after them; then
/// the bought-once products, then the others. Products limited for all players come again at the end.
void ShopViewModel::ApplyLimits(std::vector<Common::ShopLimitData> limits) {
    const auto ofType = [&](auto matches) {
        return Lists::Where(limits, [&](const Common::ShopLimitData& limit) {
            return matches(Shop::Manager.GetItemByIndex(limit.product_index)->PurchaseLimitConditionType);
        });
    };
    const auto isBoughtOnce = [](Limit type) { return type == Limit::AccountLimit || type == Limit::LevelupPackage; };
    // The order by index makes the latest step win. In a chain 10, 11, 12 with purchases of 10 and
    // 11, the first limit shows 11 and the second shows 12; the other way round, the chain would
    // end on 11, which is already bought.
    const std::array groups{
        Lists::SortedBy(ofType([](Limit type) { return type == Limit::ContinuousProduct; }),
                        &Common::ShopLimitData::product_index),
        ofType(isBoughtOnce),
        ofType([&](Limit type) { return type != Limit::ContinuousProduct && !isBoughtOnce(type); }),
        ofType([](Limit type) { return type == Limit::AllUserAmountLimitAndAccountLimit; }),
    };
    // Products with the joint limit are in two groups, but nothing is counted twice: each call
    // works from the allowance in the table and not from the value before.
    for (const auto& group : groups)
        for (const auto& limit : group) RefreshShopLimitModel(limit);
}

void ShopViewModel::RefreshShopLimitModel(const std::optional<Common::ShopLimitData>& limit) {
    if (!limit) return;
    const Shop* bought = Shop::Manager.GetItemByIndex(limit->product_index);
    // A step of a chain is not counted down but replaced, so it leaves before the count below.
    if (IsChainStep(bought)) return AdvanceChain(bought, limit->expire_date);

    // Every product limited for all players has its entry with the specials, whatever its category.
    const ShopTabCategory tab = IsLimitedForAll(bought)  ? ShopTabCategory::Special
                                : IsEventPackage(bought) ? ShopTabCategory::EventPackage
                                                         : ToShopTabCategory(bought->Category);
    // The list is a copy, but the pointer leads to the catalogue's own entry. An event package
    // that is also listed with the specials therefore changes in both tabs at once.
    const ShopModelPtr product = FindProduct(GetShopList(tab), bought->Index);
    if (!product) return;
    // The joint limit keeps its allowance in another column. With 3 allowed and 2 bought, 1 is
    // left; with 3 bought, 0 is left and the product is sold out.
    const int allowed = IsLimitedForAll(bought) ? bought->PurchaseLimitConditionValue : bought->PurchaseLimitCounts;
    product->IsLimit = true;
    product->PurchaseLimitDate = limit->expire_date;
    product->PurchaseLimitCnt = allowed - limit->product_count;
    product->IsSoldOut = product->PurchaseLimitCnt < 1;
    // The tab is sure to exist, because the product was found in it.
    SortByPlace(_shopDic.at(tab));
}

/// The last step stays on show, sold out.
void ShopViewModel::AdvanceChain(const Shop* bought, DateTime expireDate) {
    // Looks for the step that names the bought product as its condition. If 11 names 10 and 12
    // names 11, buying 10 brings up 11; buying 12 finds no successor, so 12 itself is shown again
    // as sold out.
    const Shop* successor = Shop::Manager.Find(
        [&](const Shop* row) { return IsChainStep(row) && row->PurchaseLimitConditionValue == bought->Index; });
    const Shop* shown = successor ? successor : bought;
    const auto entry = std::make_shared<ShopModel>(ToShopTabCategory(shown->Category), shown);
    entry->IsLimit = true;
    entry->PurchaseLimitCnt = successor ? 1 : 0;
    entry->PurchaseLimitDate = expireDate;
    entry->IsSoldOut = !successor;

    // A tab that shows no chain is left so; the catalogue decided that it offers none.
    const auto tab = _shopDic.find(entry->ShopTabCategory);
    if (tab == _shopDic.end()) return;
    ShopModelList& list = tab->second;
    const ShopModelPtr shownBefore = FindChainEntry(list);
    if (!shownBefore) return;
    // The entry is replaced and not edited, so a pointer kept from before still describes the old
    // step.
    std::erase(list, shownBefore);
    list.push_back(entry);
}

void ShopViewModel::CreateShopModelsToSpecialTap(const Common::ShopSpecialData& current,
                                                 const Common::ShopSpecialData& next) {
    for (const auto& product : current.special_products)
        AddSpecialModels(product, SpecialTabStateType::Current, current.expire_date);
    for (const auto& product : next.special_products)
        AddSpecialModels(product, SpecialTabStateType::Next, current.expire_date);
}

void ShopViewModel::AddSpecialModels(const Common::ShopSpecialProductData& product, SpecialTabStateType state,
                                     DateTime expireDate) {
    const SpecialProductList* offer = SpecialProductList::Manager.GetItemByIndex(product.index);
    // The offer leads through its GroupId to the group, and the group's ShopId to the Shop row
    // that is sold. Offers may share a Shop row, which is why the entry also keeps the offer's own
    // index for the purchase request.
    const SpecialProduct* group =
        SpecialProduct::Manager.Single([&](const SpecialProduct* row) { return row->GroupId == offer->GroupId; });
    const auto entry =
        std::make_shared<SpecialShopModel>(ShopTabCategory::Special, Shop::Manager.GetItemByIndex(group->ShopId));
    entry->SpecialState = state;
    entry->SpecialIndex = product.index;
    entry->RewardItemIdx = offer->ItemIndex;
    entry->PurchaseLimitCnt = entry->Data->PurchaseLimitCounts - product.sold_count;
    entry->PurchaseLimitDate = expireDate;
    // Goes by the server's max_count and not by the count left above: 3 sold with a max_count of 3
    // is sold out, whatever the Shop row allows.
    entry->IsSoldOut = product.sold_count >= product.max_count;
    _specialShopList.push_back(entry);
}

// Buying with the game's currencies

template <class Response>
void ShopViewModel::ApplyPurchase(const Response& response, CurrencyType paidWith) {
    _playerVm->IncreaseCurrencies(response.buy_currency);
    _itemVm->ObtainGears(response.buy_gear);
    _mailVm->AddMails(response.buy_post);
    // A price of 0 takes nothing from the player.
    if (response.use_price > 0) _playerVm->DecreaseCurrency(paidWith, response.use_price);
    // Emitted last, so that a listener already finds the new balances.
    onPurchaseCurrency.Emit(response.buy_currency);
}

// Unlike ApplyPurchase, this takes no currency from the player and emits no onPurchaseCurrency.
// The limit is optional, and without one the catalogue stays as it is.
void ShopViewModel::TakeInAppGoods(const InAppResponse& response) {
    _playerVm->IncreaseCurrencies(response.buy_currency);
    _itemVm->ObtainGears(response.buy_gear);
    _mailVm->AddMails(response.buy_post);
    Resolve<MissionViewModel>().RequestCompletedMission();
    RefreshShopLimitModel(response.shop_limit_data);
}

WaitForResponse<ShopBuyItemPacket::Res> ShopViewModel::RequestShopBuyItem(int shopIndex, CurrencyType consumptionGoods,
                                                                          bool isFree) {
    return Send<ShopBuyItemPacket>({.shop_index = shopIndex, .is_free = isFree}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            // Done before ApplyPurchase emits its event, so that a listener that looks at the shop
            // sees the new limit.
            RefreshShopLimitModel(response.shop_limit_data);
            ApplyPurchase(response, consumptionGoods);
            RevealSupporters(response.buy_supporter);
        });
}

// The list is taken by value because the coroutine pauses between popups, and the response that it
// came from may be gone by then.
Task<> ShopViewModel::RevealSupporters(std::vector<Common::SupporterData> supporters) {
    for (const auto& supporter : supporters) {
        // Supporters are handed over one at a time: with two of them, the second index is added
        // only after the popup of the first was hidden.
        _supporterVm->AddReadyToUnlockSupporterIndex(supporter.supporter_index);
        co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::SupporterUnlockDirection);
    }
}

WaitForResponse<ShopBuySpecialPacket::Res> ShopViewModel::RequestSpecialTabShopBuyItem(SpecialShopModelPtr model) {
    // Captures the tab by value, as it runs after this method has returned.
    const auto refreshSheet = [tab = model->ShopTabCategory] { Broker::Publish(SheetRefreshMessage{tab}); };
    // If the server does not find the product, the set held here is out of date, so the whole list
    // is fetched again and the sheet is refreshed only after that succeeds. A sold-out product
    // needs just the refresh.
    return Send<ShopBuySpecialPacket>({.shop_index = model->ShopIndex, .special_index = model->SpecialIndex},
                                      HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) { ApplyPurchase(response, model->Data->BuyType); })
        .OnErrorWithId(this, SERVER_ERROR::NOT_FIND_SPECIAL_PRODUCT,
                       [=, this] { RequestShopList().OnSuccess(refreshSheet); })
        .OnErrorWithId(SERVER_ERROR::SOLDOUT_PRODUCT, refreshSheet);
}

}  // namespace Lurewick
