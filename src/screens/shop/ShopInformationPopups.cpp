/*
 * Two popups show a shop product before purchase and end with PopupEndCode::Ok when buying may go
 * ahead; neither sends the purchase itself. The first takes a ShopModel: preparing stores it and
 * readies a gear preview, pushing fills the view from its table row, and the click checks
 * equipment room and balance. The second does the like for a CookShopModel, checking material
 * limits instead of room. When gold or pearls run short, both ask the player and, on Ok, publish a
 * ChangeTabMessage and then pop. The first also runs the free gear box's advertisement button,
 * whose countdown is kept in TimeCheckHelper under one key.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/CookingTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/core/Lists.h"
#include "kit/AppHelper.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "screens/ads/RewardedAd.h"
#include "screens/gear/ShowEquipmentDisplayController.h"
#include "screens/reward/RewardCells.h"
#include "screens/shop/PurchaseBase.h"
#include "screens/web/QethWebPopupController.h"
#include "state/ItemModel.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromDescription;
using LocalizeHelper::FromName;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using Limit = PurchaseLimitConditionType;

namespace {

// Product types that need free equipment space; the purchase click checks for room before the
// price when the type is listed here.
constexpr std::array GearProducts{RewardType::Gear, RewardType::Box, RewardType::PackageAndBox, RewardType::Gacha};
constexpr AdType FreeBoxAd = AdType::ShopFreeGearBox1;

// The country code is compared exactly, in lower case: "kr", "jp" and "cn" have pages of their
// own, and any other value, an empty one included, gets the English page.
std::string BoxRateAddress() {
    const std::string& country = Resolve<PlayerViewModel>().UserCountryCode;
    return AppHelper::Link(country == "kr"   ? Constants::URL_BOX_RATE_KR
                           : country == "jp" ? Constants::URL_BOX_RATE_JP
                           : country == "cn" ? Constants::URL_BOX_RATE_CN
                                             : Constants::URL_BOX_RATE_EN);
}

void OpenBoxRates() {
    FlowNavigationHelper::PushPopup(Popup::QethWeb,
                                    {{"qeth_web_type", QethWebType::OnlyUrl}, {"url", BoxRateAddress()}});
}

// Waits until the message popup is hidden and returns how it ended, so callers must compare the
// answer with Ok before going on.
Task<PopupEndCode> Message(const char* explain, bool withClose) {
    Parameters parameters{{"title", FromUI("SUI000173")}, {"explain", FromSystemMessage(explain)}, {"ok", true}};
    // The close button gives a way to decline, which matters where Ok leads on to another tab;
    // without it the message has just the Ok button set here.
    if (withClose) parameters.Set("close", true);
    return FlowNavigationHelper::WaitForHidePushPopup(Popup::Message, parameters);
}

bool IsPearlOrGold(CurrencyType type) {
    return type == CurrencyType::Gold || type == CurrencyType::BlackPearl || type == CurrencyType::WhitePearl;
}

/// Price against the balance; a store price in its money unit.
void ShowPrice(CurrencyType buyType, int price, const std::string& iconName, Text* cost, Text* unit, Image* icon) {
    // For a store price the iconName argument is a name term for the money unit, not an icon; for
    // other currencies it names the sprite to load. The unit text and the icon are therefore never
    // shown together.
    const bool isPay = buyType == CurrencyType::Pay;
    unit->SetActive(isPay);
    icon->SetActive(!isPay);
    if (isPay) {
        unit->SetText(FromName(iconName));
        return cost->SetText(std::to_string(price));
    }
    ResourcesLoadHelper::LoadCurrencyIconAsync(iconName, icon);
    cost->SetText(CurrencyTool::ToColorString(price, Resolve<PlayerViewModel>().GetCurrencyAmount(buyType)));
}

}  // namespace

/// Name and text of a product.
struct PurchaseInfo {
    Ref<GameObject> DescObj;
    Ref<Text> Name, ProductIntroductionText;
};

/// Shows a product before it is bought, and ends with Ok when it may be. Parameter: "shopModel".
class ShopPurchaseInfoPopup : public PopupController {
    COMPONENT(ShopPurchaseInfoPopup);

    void OnCreate() override {
        PopupController::OnCreate();
        // Both purchase buttons run the same handler, which tells a free product from a paid one
        // by isFree rather than by the button pressed.
        OnClick(PucharseBtn, this, Fx::fx_btn_sub, &Self::OnPurchaseButton_Click);
        OnClick(FreeBtn, this, Fx::fx_btn_sub, &Self::OnPurchaseButton_Click);
        // The handler is subscribed once but reads _shopItemModel at the moment of the click, so
        // it opens the gear that was prepared last.
        showEquipmentDisplay->onClick.Subscribe(this, [this] {
            AudioHelper::Play(Fx::fx_btn_sub);
            FlowNavigationHelper::PushPopup(Popup::EquipmentInfo, {{"equip_model", _shopItemModel}});
        });
        OnClick(adsButton->button, this, Fx::fx_btn_common, &Self::AdsView_Click);
        OnClick(percentageGuideObj, this, Fx::None, OpenBoxRates);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    /// A gear product turns in 3D before the popup shows.
    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await PopupController::OnPrepareAsync(parameters);
        // Stored here as well as in OnPush, because Row() and Special() read _shopModel and are
        // needed before the push.
        _shopModel = parameters.GetValue<ShopModelPtr>("shopModel");
        if (Row()->ProductType != RewardType::Gear) co_return;
        // A special product names its gear in the model's RewardItemIdx, while an ordinary one
        // names it in the row's ProductIndex.
        const Gear* gear = Gear::Manager.GetItemByIndex(Special() ? Special()->RewardItemIdx : Row()->ProductIndex);
        // An item model made just for display, with the gear's index and level, so that the
        // equipment popup can show something the player need not own.
        _shopItemModel = std::make_shared<ItemModel>(0, gear->Index, gear->Lv, 0, false, false, false);
        // A hidden preview draws nothing, and the popup is reused after products without one.
        showEquipmentDisplay->SetActive(true);
        co_await showEquipmentDisplay->DisplayEquipment(ShowEquipmentDisplayController::CallPageType::ShopInformation,
                                                        gear);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        _shopModel = parameters.GetValue<ShopModelPtr>("shopModel");
        Init();
    }

    // Undoes what a showing has set up, since the same popup object serves the next product: the
    // 3D preview, the button animation, the countdown callbacks and the icon sprite. The callbacks
    // capture this, so they must not outlive the showing.
    void OnPop() override {
        showEquipmentDisplay->DeInitialize();
        adsButton->InitializeDirection();
        PopupController::OnPop();
        TimeCheckHelper::RemoveTimeCheckEvent(AdKey(), this);
        ResourcesLoadHelper::ReleaseSprite(singleImage.Get());
    }

    // Adding, looking up and removing the countdown must use the same key, so they all take it
    // from here.
    static std::string AdKey() { return AdvertisementsModel::TimeCheckKey(FreeBoxAd); }

    const Shop* Row() const { return _shopModel->Data; }
    // Null for an ordinary product; callers use that both as a test and as a guard before reading
    // RewardItemIdx.
    SpecialShopModelPtr Special() const { return std::dynamic_pointer_cast<SpecialShopModel>(_shopModel); }

    // Fills the whole view from the current row. As the popup is reused, the visibility of each
    // optional part is set both ways, so nothing from the product shown before stays on screen.
    void Init() {
        const Shop* row = Row();
        tagText->SetText(FromUI(row->TagTerm));
        const bool isGear = row->ProductType == RewardType::Gear;
        showEquipmentDisplay->SetActive(isGear);
        singleImage->SetActive(!isGear);
        if (isGear) {
            // The preview was readied before the push.
        } else if (Special()) {
            ResourcesLoadHelper::LoadShopIconAsync(
                Consumable::Manager.GetItemByIndex(Special()->RewardItemIdx)->IconName, singleImage.Get());
        } else {
            ResourcesLoadHelper::LoadShopIconAsync(row->IconName, singleImage.Get());
        }
        DescObj->SetActive(true);
        SetPucharseItemDecs();
        // ShowPackageContents fills the cells, and its result decides whether the panel around
        // them is visible.
        packageContentsObj->SetActive(ShowPackageContents(row, packageItemCells));
        isPay = row->BuyType == CurrencyType::Pay;
        ShowPrice(row->BuyType, row->BuyPrice, row->PurchaseIconName, costText, payUnitText, nonePayImage);
        // A cooldown product is free while its model is not limited. During the wait IsLimit is
        // true, so isFree is false and the normal purchase button with the price takes its place.
        isFree = row->PurchaseLimitConditionType == Limit::CooltimeFreePurchase && !_shopModel->IsLimit;
        FreeBtn->SetActive(isFree);
        PucharseBtn->SetActive(!isFree);
        // Must come before SetAccountAndGlobalLimitItem, which may switch the button off again; in
        // the other order a sold-out product could be bought.
        PucharseBtn->SetInteractable(true);
        adsButton->SetActive(false);
        // An advertisement is offered just for a white pearl product whose free cooldown is still
        // running. Once it is free again there is no wait to shorten, and the button stays hidden.
        if (row->BuyType == CurrencyType::WhitePearl &&
            row->PurchaseLimitConditionType == Limit::CooltimeFreePurchase && !isFree)
            OfferAdvertisement();
        SetAccountAndGlobalLimitItem();
        // Rates are offered for the whole Gear category, but in Recommend only when the package
        // really holds a gear box.
        percentageGuideObj->SetActive(
            row->Category == ShopCategory::Gear ||
            (row->Category == ShopCategory::Recommend && PackageHoldsGearBox(row->PackageIndex)));
    }

    // True as soon as one entry of the group is a gear box. An entry whose consumable is not in
    // the table is passed over instead of failing.
    static bool PackageHoldsGearBox(int group) {
        return Package::Manager.Find([&](const Package* entry) {
            if (entry->GroupId != group || entry->Type != RewardType::Consumable) return false;
            const Consumable* item = Consumable::Manager.TryGet(entry->ItemIndex);
            return item && item->Type == ConsumableType::GearBox;
        }) != nullptr;
    }

    // Chooses name and text by product. Ordinary rows bring their own terms; special ones take the
    // name from the reward item and build the text key from two parts, the item's description term
    // followed by the row's. Essences and supporter tickets also fill values into the text.
    void SetPucharseItemDecs() {
        const Shop* row = Row();
        // The cast is tested along with the category because everything below reads through
        // Special().
        if (row->Category != ShopCategory::Special || !Special()) {
            Name->SetText(FromName(row->NameTerm));
            return ProductIntroductionText->SetText(FromDescription(row->DescriptionTerm));
        }
        const int item = Special()->RewardItemIdx;
        if (row->ProductType == RewardType::Gear) {
            const Gear* gear = Gear::Manager.GetItemByIndex(item);
            Name->SetText(FromName(gear->NameTerm));
            return ProductIntroductionText->SetText(FromDescription(gear->DescriptionTerm + row->DescriptionTerm));
        }
        const Consumable* consumable = Consumable::Manager.GetItemByIndex(item);
        const std::string description = consumable->DescriptionTerm + row->DescriptionTerm;
        Name->SetText(FromName(consumable->NameTerm));
        if (consumable->Type == ConsumableType::Essence) {
            // The second entry of an essence's Value is the index of a recipe, whose name goes
            // into the text.
            const FoodRecipe* recipe = FoodRecipe::Manager.GetItemByIndex(consumable->Value.at(1));
            return ProductIntroductionText->SetText(Format(FromDescription(description), FromName(recipe->NameTerm)));
        }
        if (consumable->Type != ConsumableType::Manito)
            return ProductIntroductionText->SetText(FromDescription(description));
        // Here the second entry of Value is compared with the supporter's Type, not its Index; the
        // index found this way then leads to the player's own model.
        const Supporter* supporter = Supporter::Manager.Find(
            [&](const Supporter* candidate) { return ToInt(candidate->Type) == consumable->Value.at(1); });
        const SupporterModelPtr model = supporter ? _supporterVm->GetModelBySupporterIndex(supporter->Index) : nullptr;
        // A ticket for a supporter that this version does not know is described as any other item.
        if (!model) return ProductIntroductionText->SetText(FromDescription(description));
        const std::string named =
            Format("<color={0}>{1}</color>", supporter->Category == SupporterCategory::Mc ? "#a3e741" : "#1cc6ff",
                   FromName(supporter->NameTerm));
        // A locked supporter has no progress to show, so the key gets the suffix "_NONE" and its
        // text is given the name alone, without level and experience.
        if (model->SlotState == SupporterSlotState::Locked)
            return ProductIntroductionText->SetText(Format(FromDescription(description + "_NONE"), named));
        const auto [needed, gained] = model->GetMaxExpAndCurrentExp();
        // At the highest level there is no next goal, so "MAX" replaces the number. With 12 gained
        // of 50 needed the text reads "12/50", and at the highest level "12/MAX".
        const std::string upper = model->Level >= SupporterModel::MaxLevel ? "MAX" : std::to_string(int(needed));
        const std::string exp =
            Format("<color=#ffc900>{0}/</color><color=#ffc900>{1}</color>", static_cast<int>(gained), upper);
        ProductIntroductionText->SetText(Format(FromDescription(description), named, model->Level, exp));
    }

    // Shows how many purchases are left where a limit over all users is joined with one per
    // account. With 3 allowed, no model or an unlimited one shows "3/3"; a limited model with 1
    // left shows "1/3" and keeps the button on; with 0 left it shows "0/3" and the button is
    // switched off.
    void SetAccountAndGlobalLimitItem() {
        const Shop* row = Row();
        AccountAndGlobalLimitObj->SetActive(row->PurchaseLimitConditionType ==
                                            Limit::AllUserAmountLimitAndAccountLimit);
        if (!AccountAndGlobalLimitObj->IsActiveSelf()) return;
        const ShopModelPtr limit = _shopVm->GetAccountAndGlobalSpecialLimitModel(_shopModel->ShopIndex);
        const int allowed = row->PurchaseLimitConditionValue;
        if (!limit || !limit->IsLimit) return AccountAndGlobalLimitText->SetText(Format("{0}/{1}", allowed, allowed));
        AccountAndGlobalLimitText->SetText(Format("{0}/{1}", limit->PurchaseLimitCnt, allowed));
        PucharseBtn->SetInteractable(limit->PurchaseLimitCnt >= 1);
        PucharseBtn->TargetGraphic()->SetColor(limit->PurchaseLimitCnt >= 1 ? ColorHelper::RewardColor
                                                                            : ColorHelper::DisabledColor);
    }

    // Shows the button in one of two states. Without a running countdown the advertisement can be
    // watched at once; otherwise the button is greyed and joins the countdown already kept under
    // the key.
    void OfferAdvertisement() {
        adsButton->SetActive(true);
        if (!TimeCheckHelper::HasTimeCheckEvent(AdKey())) return SetAdsViewReady();
        adsButton->SetGuideText(FromSystemMessage("SSE000042"));
        adsButton->SetInteractable(false);
        // The time is written at once so that the button has a text before the first tick, and is
        // held at zero in case the wait has just run out.
        adsButton->SetButtonText(TimeTool::ToHHmmss(std::max(AdModel()->GetLeftTime(), TimeSpan())));
        adsButton->SetTargetGraphicColor(ColorHelper::AdvertisementsInActiveColor);
        adsButton->InitializeDirection();
        // Ticks rewrite the text, and the end of the countdown turns the button on through the
        // same method that is used when there is no wait.
        TimeCheckHelper::AddTimeCheckEvent(
            AdKey(), this, [this](double seconds) { SetAdsViewCoolTime(seconds); }, [this] { SetAdsViewReady(); });
    }

    std::shared_ptr<AdvertisementsModel> AdModel() const { return _adsVm->GetAdvertisementsModelByAdType(FreeBoxAd); }

    void SetAdsViewReady() {
        adsButton->SetButtonText(FromUI("SUI000586"));
        adsButton->SetActiveGuide(false);
        adsButton->SetInteractable(true);
        adsButton->SetTargetGraphicColor(ColorHelper::AdvertisementsActiveColor);
        adsButton->StartDirection();
    }

    // A late tick may bring a negative number; it is shown as zero.
    void SetAdsViewCoolTime(double seconds) {
        adsButton->SetButtonText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(std::max(seconds, 0.0))));
    }

    void AdsView_Click() {
        WatchAdFor(this, [this] { ReportAdvertisement(); },
                   {.beforeExplaining = [this] { adsButton->SetInteractable(true); }});
    }

    /// The server shortens the free box's wait; the catalogue then tells by how much.
    void ReportAdvertisement() {
        // What follows runs only if the server accepts the view, so a failed request starts no
        // countdown and sends no tracking event.
        _adsVm->RequestAdvertisingView(FreeBoxAd).OnSuccess(this, [this] {
            adsButton->SetInteractable(false);
            // Starts a new countdown, where OfferAdvertisement joins an existing one. The time
            // left is read after the request has succeeded.
            TimeCheckHelper::RegisterRemainingTimeEvent(
                AdKey(), AdModel()->GetLeftTime().TotalSeconds(), this,
                [this](double seconds) { SetAdsViewCoolTime(seconds); }, [this] { SetAdsViewReady(); },
                AdvertisementsModel::TimeCheckInterval);
            adsButton->SetGuideText(FromSystemMessage("SSE000042"));
            adsButton->SetTargetGraphicColor(ColorHelper::AdvertisementsInActiveColor);
            adsButton->InitializeDirection();
            AttributionHelper::SendAdsViewTrackingEvent(FreeBoxAd);
            // The list is fetched again before the message goes out, so that the shop page redraws
            // its Gear sheet from new data.
            _shopVm->RequestShopList().OnSuccess(this,
                                                 [] { Broker::Publish(SheetRefreshMessage{ShopTabCategory::Gear}); });
            const auto* placement =
                Advertisements::Manager.Find([](const Advertisements* row) { return row->AdType == FreeBoxAd; });
            // Cooltime is in minutes and is turned into seconds for the comparison. With a
            // Cooltime of 30, that is 1800 seconds, a box with 1200 seconds left closes the popup,
            // while one with 2400 seconds left keeps it open. The check does not wait for the list
            // requested above.
            if (_shopModel->IsLimit && placement &&
                placement->Cooltime * 60.0 > (_shopModel->PurchaseLimitDate - NetworkService::Now()).TotalSeconds())
                FlowNavigationHelper::Pop();
        });
    }

    // Checks in order equipment room, then price. Lack of room ends the click with the popup still
    // open; a price that can be met closes it with Ok; a short balance leads to a message.
    Task<> OnPurchaseButton_Click() {
        // Both buttons are switched off so that a second tap cannot start this coroutine again
        // while it waits for a message or for closing.
        PucharseBtn->SetInteractable(false);
        FreeBtn->SetInteractable(false);
        // Runs on each way out, the early returns included. The reference is tested first because
        // the coroutine can end after the popup has closed.
        const Finally enable([this] {
            if (!PucharseBtn) return;
            PucharseBtn->SetInteractable(true);
            FreeBtn->SetInteractable(true);
        });
        const Shop* row = Row();
        if (Lists::Contains(GearProducts, row->ProductType) && !_itemVm->IsPossibleToAcquireEquip()) {
            // If the inventory can still grow, the player is offered the expansion; otherwise a
            // different popup about the slots is shown.
            if (_itemVm->IsIncreaseEquipInvenSlot()) {
                FlowNavigationHelper::PushPopup(Popup::EquipmentExpansion);
            } else {
                FlowNavigationHelper::WaitForEquipmentSlotPopupAsync();
            }
            co_return;
        }
        // Free products and store prices skip the balance test, since neither is paid from a
        // balance kept in the game. An exact balance is enough: 100 held against a price of 100
        // passes.
        if (isFree || isPay || _playerVm->GetCurrencyAmount(row->BuyType) >= row->BuyPrice) {
            co_return co_await CloseWith(PopupEndCode::Ok, true);
        }
        const bool pearlOrGold = IsPearlOrGold(row->BuyType);
        const PopupEndCode answer = co_await Message(pearlOrGold ? "SSE000006" : "SSE000013", pearlOrGold);
        if (answer != PopupEndCode::Ok) co_return;
        // Published before the pop, so that the shop page underneath is already turning to the
        // Currency tab when the popup goes. Other currencies have no tab to go to and the popup
        // just closes.
        if (pearlOrGold) Broker::Publish(ChangeTabMessage{ShopTabCategory::Currency});
        co_await FlowNavigationHelper::Pop();
    }

    Ref<ShowEquipmentDisplayController> showEquipmentDisplay;
    Ref<Image> singleImage;
    Ref<Text> tagText;
    Ref<GameObject> DescObj;
    Ref<Text> Name, ProductIntroductionText;
    // percentageGuideObj is a button too, despite its name: it opens the box rates.
    Ref<Button> percentageGuideObj, PucharseBtn, FreeBtn;
    Ref<Text> costText, payUnitText;
    Ref<Image> nonePayImage;
    Ref<GameObject> AccountAndGlobalLimitObj;
    Ref<Text> AccountAndGlobalLimitText;
    Ref<GameObject> packageContentsObj;
    std::vector<Ref<ItemCellController>> packageItemCells;
    Ref<AdsButton> adsButton;
    Inject<ItemViewModel> _itemVm;
    Inject<ShopViewModel> _shopVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<AdvertisementsViewModel> _adsVm;
    Inject<SupporterViewModel> _supporterVm;

    ShopModelPtr _shopModel;
    // Both are set by Init and read by the purchase click, so they hold for the product now shown.
    bool isFree = false, isPay = false;
    ItemModelPtr _shopItemModel;
};

DESCRIBE(ShopPurchaseInfoPopup, PopupController) {
    // The names listed here are the view parts that are bound; injected view models and the state
    // of a showing are left out.
    BIND(showEquipmentDisplay, singleImage, tagText, DescObj, Name, ProductIntroductionText, percentageGuideObj,
         PucharseBtn, FreeBtn, costText, payUnitText, nonePayImage, AccountAndGlobalLimitObj, AccountAndGlobalLimitText,
         packageContentsObj, packageItemCells, adsButton);
}

/// Shows a cooking material before it is bought. Parameter: "cookShopModel".
class ShopCookPurchaseInfoPopup : public PopupController {
    COMPONENT(ShopCookPurchaseInfoPopup);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(PucharseBtn, this, Fx::fx_btn_sub, &Self::OnPurchaseButton_Click);
        // The template keeps it hidden: no cooking material is given away for now.
        OnClick(FreeBtn, this, Fx::fx_btn_sub, &Self::OnPurchaseButton_Click);
        OnClick(percentageGuideObj, this, Fx::None, OpenBoxRates);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // The parameter holds the base type, so it is cast back; the popup has to be pushed with a
        // CookShopModel, because the row is read from it directly.
        _cookShopModel = std::dynamic_pointer_cast<CookShopModel>(parameters.GetValue<ShopModelPtr>("cookShopModel"));
        const FoodShop* row = _cookShopModel->CookData;
        tagText->SetText(FromUI(row->TagTerm));
        ResourcesLoadHelper::LoadFoodMaterialIconAsync(row->ResourceName, singleImage.Get());
        Name->SetText(FromName(row->NameTerm));
        ProductIntroductionText->SetText(FromDescription(row->DescriptionTerm));
        ShowPrice(row->BuyType, row->BuyPrice, row->PurchaseIconName, costText, payUnitText, nonePayImage);
    }

    void OnPop() override {
        PopupController::OnPop();
        ResourcesLoadHelper::ReleaseSprite(singleImage.Get());
    }

    // Checks the material limit first, so that nothing is paid for what cannot be stored, and then
    // the price. Refusals leave the popup open.
    Task<> OnPurchaseButton_Click() {
        const FoodShop* row = _cookShopModel->CookData;
        // One entry of the package that would go over its limit refuses the whole package, even if
        // the others would fit.
        const bool overflows = Package::Manager.Find([&](const Package* entry) {
            return entry->GroupId == row->ProductPackageId &&
                   _cookVm->IsFullMaterialAmountByShop(entry->ItemIndex, entry->RewardAmounts);
        }) != nullptr;
        if (overflows) co_return Resolve<HeadlineController>().AddHeadline(FromSystemMessage("SSE000062"));
        // Store payments have no balance in the game to compare with, so they must be let through
        // before the currency checks.
        if (row->BuyType == CurrencyType::Pay) co_return co_await CloseWith(PopupEndCode::Ok, true);
        if (!IsPearlOrGold(row->BuyType)) co_return;
        if (_playerVm->GetCurrencyAmount(row->BuyType) >= row->BuyPrice)
            co_return co_await CloseWith(PopupEndCode::Ok, true);
        // Declining keeps the popup open; Ok goes on to the Currency tab and closes it without an
        // Ok result, so no purchase follows.
        if (co_await Message("SSE000006", true) != PopupEndCode::Ok) co_return;
        Broker::Publish(ChangeTabMessage{ShopTabCategory::Currency});
        co_await FlowNavigationHelper::Pop();
    }

    Ref<Image> singleImage, nonePayImage;
    Ref<Text> tagText, Name, ProductIntroductionText, costText, payUnitText;
    Ref<Button> percentageGuideObj, PucharseBtn, FreeBtn;
    Inject<PlayerViewModel> _playerVm;
    Inject<CookingViewModel> _cookVm;
    std::shared_ptr<CookShopModel> _cookShopModel;
};

DESCRIBE(ShopCookPurchaseInfoPopup, PopupController) {
    BIND(singleImage, nonePayImage, tagText, Name, ProductIntroductionText, costText, payUnitText, percentageGuideObj,
         PucharseBtn, FreeBtn);
}

}  // namespace Lurewick
