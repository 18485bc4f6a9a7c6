/*
 * Draws the shop's product cells and starts purchases from their price buttons.
 * ShopCurrencyItemCellController does the shared binding: SetupCell sorts the content into
 * ShopModel or SpecialShopModel, then fills in picture, price and marks. Derived cells call it
 * first, test which model it left set, and add their own limits, waits and countdowns on top. A
 * click runs PayByCashAsync for a store price, otherwise the virtual PurchaseNotCash_Click, which
 * the gear and special cells override. Those two fetch the catalogue anew before a
 * SheetRefreshMessage redraws the tab. The cooking cell stands apart, with its own model, popup
 * and request.
 */
#include <set>

#include "BaseFrame/UI/Images.h"
#include "MasterData/AccountTables.h"
#include "MasterData/GearTables.h"
#include "engine/core/Lists.h"
#include "engine/core/PerRun.h"
#include "engine/tween/Tween.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "screens/gear/GearCells.h"
#include "screens/shop/PurchaseBase.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromUI;
using Limit = PurchaseLimitConditionType;

namespace {

// Product types whose free purchase opens the gacha popup in ShopEquipmentCellController, provided
// the response also brought gear.
constexpr std::array BoxLike{RewardType::Package, RewardType::PackageAndBox, RewardType::Box, RewardType::Gacha};
const std::string FreeBoxAdKey = "AdType_ShopFreeGearBox1";

/// Whether the catalogue is yet to be asked for about this end of a product's free wait or sale. It is asked once for
/// each end. Its answer redraws the tab, which binds the cell anew, and may well tell the same end again: a sale that
/// has ended can stay listed, and a device whose clock runs ahead of the server's gets the wait back unchanged. Asking
/// at every binding would follow each request with the next, all behind the indicator that holds the touches.
bool IsFirstAskAbout(int shopIndex, DateTime end) {
    // emplace tests and records in one step: its second member is true only if the pair was not in
    // the set yet. For product 7 ending at noon the first call gives true and later ones false.
    // Once the catalogue names another end the pair differs, and the answer is true again.
    return PerRun<std::set<std::pair<int, DateTime>>>().emplace(shopIndex, end).second;
}

std::string ShopIconName(EmphasisIconType type) {
    using enum EmphasisIconType;
    // Marks with words on them have one sprite per language. With the language code "en", BigSale
    // gives "Shop_icon_BigSale_en", while New gives plain "Shop_icon_New".
    const bool hasWords = type == BigSale || type == BestEfficiency || type == Free;
    return hasWords ? Format("Shop_icon_{0}_{1}", EnumName(type), LocalizeHelper::GetLanguageCode())
                    : Format("Shop_icon_{0}", EnumName(type));
}

/// One mark per slot, in the order of the row's list; a new product's mark pulses. The cooking shop's marks have no
/// words in them and keep the slot's size.
void ShowEmphasisMarks(const std::vector<Ref<AtlasImage>>& slots, const std::vector<EmphasisIconType>& types,
                       bool isCook) {
    // The loop runs over the slots, not the types, so that slots without a type are hidden: three
    // slots and the list {New, Free} leave the third one off. Types beyond the last slot are not
    // shown.
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        AtlasImage* mark = slots[slot];
        // A reused slot may still be pulsing from its last product. The tween has to go before the
        // scale is reset, or it would go on writing its own scale over the 1.
        KillTweens(mark->GetTransform());
        mark->GetTransform()->SetLocalScale(Vector3(1));
        const auto type = slot < types.size() ? types[slot] : EmphasisIconType::None;
        mark->SetActive(type != EmphasisIconType::None);
        if (type == EmphasisIconType::None) continue;
        if (isCook) {
            mark->SetSpriteName(Format("Shop_icon_{0}", EnumName(type)));
        } else {
            mark->SetSpriteName(ShopIconName(type), true);
        }
        if (type == EmphasisIconType::New)
            TweenScale(mark->GetTransform(), 1.05f, 0.3f).SetEase(Ease::OutQuad).SetLoops(LoopForever, LoopType::Yoyo);
    }
}

/// Background and decoration of a product.
std::pair<const char*, const char*> Tints(const ShopModel& model) {
    // Special offers are tested first because their tint depends on whether their set is current,
    // whatever tab category the model carries.
    if (const auto* special = dynamic_cast<const SpecialShopModel*>(&model))
        return special->SpecialState == SpecialTabStateType::Current ? std::pair("2a2b53", "1ba9f4")
                                                                     : std::pair("343a43", "777777");
    switch (model.ShopTabCategory) {
        case ShopTabCategory::Recommend: return {"281d2e", "d667ff"};
        case ShopTabCategory::Gear: return {"1a2649", "2684ed"};
        case ShopTabCategory::Consumable: return {"053959", "00c9ea"};
        case ShopTabCategory::Currency:
            // A currency without a tint leaves this inner switch, runs on into the outer default
            // and so ends at the throw below, like an unknown category.
            switch (CurrencyTool::GetCurrencyTypeByIndex(model.Data->ProductIndex)) {
                case CurrencyType::Gold: return {"391a21", "fecb00"};
                case CurrencyType::WhitePearl: return {"32145b", "d667ff"};
                case CurrencyType::Energy: return {"082f3e", "31c565"};
                default: break;
            }
        default: break;
    }
    // A new tab category or currency must be given its colours above before a product of that kind
    // can be bound; there is no fallback tint.
    throw std::out_of_range("no tint for shop product " + std::to_string(model.ShopIndex));
}

}  // namespace

/// A currency product, and the base of the gear, special, consumable and recommended cells.
class ShopCurrencyItemCellController : public PurchaseBase {
    COMPONENT(ShopCurrencyItemCellController);

public:
    void SetupCell(int index, const std::any& content) override {
        // Both models are cleared before anything else, so a reused cell does not keep its last
        // product. After a binding with content exactly one of them is set, and the derived cells
        // rely on that: a null ShopModel tells them to leave the rest alone.
        ShopModel = nullptr;
        SpecialShopModel = nullptr;
        evolEffect->SetAutoPlay(true);
        if (!content.has_value()) return;
        itemImage->SetActive(false);
        SetActiveSafe(equipCellBaseController, false);
        std::optional<ItemSpriteDesc> icon;
        const ShopModelPtr model = std::any_cast<ShopModelPtr>(content);
        GetGameObject()->SetName("product" + std::to_string(model->ShopIndex));
        // The namespace is spelled out because the member SpecialShopModel, inherited from
        // PurchaseBase, hides the type of the same name inside this class.
        if (auto special = std::dynamic_pointer_cast<Lurewick::SpecialShopModel>(model)) {
            SpecialShopModel = special;
            const Shop* row = special->Data;
            // What the offer holds comes from the model's RewardItemIdx; the row only gives its
            // type. Gear is drawn by its own cell in place of the plain picture, so exactly one of
            // the two is switched on here, both having been hidden above.
            icon = ItemSpriteHelper::GetRewardIconSprite(row->ProductType, special->RewardItemIdx);
            if (row->ProductType == RewardType::Consumable) {
                itemImage->SetActive(true);
                if (icon) ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemImage.Get());
            } else if (row->ProductType == RewardType::Gear) {
                equipCellBaseController->SetActive(true);
                equipCellBaseController->SetCell(Gear::Manager.GetItemByIndex(special->RewardItemIdx));
            } else {
                throw std::out_of_range("a special offer is gear or a consumable");
            }
            SetPurchaseBtnAndText(model, row->BuyType);
            SetSpecialMark(row);
        } else {
            ShopModel = model;
            itemImage->SetActive(true);
            icon = ItemSpriteHelper::GetShopIconSprite(model->Data->NameTerm, model->Data->IconName);
            SetPurchaseBtnAndText(model, model->Data->BuyType);
            SetSpecialMark(model->Data);
            ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemImage.Get());
            if (productAmountGoods) ShowProductAmount(*model->Data);
        }
        // Without an icon there is no name to show either, so the cell keeps its former name and
        // colours and skips the entry animation. Price and marks are already set by now.
        if (!icon) return;
        goodsNameText->SetText(icon->ItemName);
        const auto [background, decoration] = Tints(*model);
        bgImage->SetColor(HexadecimalToColor(background));
        decoImage->SetColor(HexadecimalToColor(decoration));
        // exchange returns the old flag and sets it, so the cell pops in on its first binding
        // only. A refresh that binds it again finds true and leaves the scale alone, until
        // ReturnCell clears the flag.
        if (!std::exchange(_tweenDiscard, true)) {
            GetTransform()->SetLocalScale(Vector3(0.5f));
            TweenScale(GetTransform(), 1, 0.3f).SetEase(Ease::InOutBack);
        }
    }

    void ReturnCell() override {
        ResourcesLoadHelper::ReleaseSprite(itemImage.Get());
        if (productAmountIcon) ResourcesLoadHelper::ReleaseSprite(productAmountIcon.Get());
        _tweenDiscard = false;
    }

protected:
    // The way to pay for a price in a game currency. It is virtual so that cells whose purchase
    // needs another request can replace it without touching the button.
    virtual Task<> PurchaseNotCash_Click() {
        co_await PayBuyInGameCurrency(ShopModel);
        MissionVm->RequestCompletedMission();
    }

    // Resets the button to enabled and records the kind of price in isPay. It must run before
    // PaintPriceFrame, which reads isPay, and before any limit check that disables the button, as
    // it would switch it on again.
    void SetPurchaseBtnAndText(const ShopModelPtr& model, CurrencyType currencyType) {
        purchaseBtn->SetInteractable(true);
        isPay = currencyType == CurrencyType::Pay;
        purchaseNoneCashImage->SetActive(!isPay);
        purchaseCashImage->SetActive(isPay);
        const Shop* row = model->Data;
        if (isPay) {
            OnClick(purchaseBtn, this, Fx::fx_btn_common, [this] { PayByCashAsync(); });
            cashText->SetText(std::to_string(row->BuyPrice));
            amountUnitLabel->SetText(LocalizeHelper::FromName(row->PurchaseIconName));
        } else {
            // The handler is chosen at every binding, since a reused cell can change between a
            // store price and a currency price. The call goes through the virtual method and so
            // reaches the derived cell's override.
            OnClick(purchaseBtn, this, Fx::fx_btn_common, [this] { PurchaseNotCash_Click(); });
            nonCashText->SetText(CurrencyTool::ToString(row->BuyPrice));
            purchaseBtnImage->SetActive(true);
            ResourcesLoadHelper::LoadCurrencyIconAsync(row->PurchaseIconName, purchaseBtnImage.Get());
        }
    }

    /// A pack of currency says how much of it comes in the pack.
    void ShowProductAmount(const Shop& row) {
        // Only a currency product with a positive amount gets an icon. For the others the empty
        // optional hides the whole amount block, which a reused cell may still be showing.
        const auto icon = row.ProductType == RewardType::Currency && row.ProductAmounts > 0
                              ? ItemSpriteHelper::GetRewardIconSprite(RewardType::Currency, row.ProductIndex)
                              : std::nullopt;
        productAmountGoods->SetActive(icon.has_value());
        if (!icon) return;
        productAmountText->SetText(Format("{0:N0}", row.ProductAmounts));
        ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, productAmountIcon.Get());
    }

    void SetSpecialMark(const Shop* row) { ShowEmphasisMarks(specialMarkAtlas, row->EmphasisIconType, false); }

    /// The visible price frame, coloured for whether it can be bought.
    void PaintPriceFrame(bool soldOut) {
        // Only one of the two frames is active, and isPay says which. Sold out outranks the kind
        // of price in the choice of colour.
        Image* frame = isPay ? purchaseCashImage.Get() : purchaseNoneCashImage.Get();
        frame->SetColor(soldOut ? ColorHelper::DisabledColor
                        : isPay ? ColorHelper::RewardColor
                                : ColorHelper::ConfirmColor);
    }

    Ref<Image> itemImage;
    Ref<ShineEffect> evolEffect;
    Ref<EquipmentCellBaseController> equipCellBaseController;
    Ref<Image> bgImage, decoImage;
    Ref<Text> goodsNameText;
    Ref<Button> purchaseBtn;
    Ref<Image> purchaseNoneCashImage;
    Ref<Text> nonCashText;
    Ref<Image> purchaseBtnImage;
    Ref<Image> purchaseCashImage;
    Ref<Text> cashText, amountUnitLabel;
    std::vector<Ref<AtlasImage>> specialMarkAtlas;
    Ref<GameObject> productAmountGoods;
    Ref<Image> productAmountIcon;
    Ref<Text> productAmountText;
    // Written by SetPurchaseBtnAndText and read afterwards by PaintPriceFrame and the special
    // cell, so it holds for the product bound last.
    bool isPay = false;
    bool _tweenDiscard = false;
};

DESCRIBE(ShopCurrencyItemCellController, PurchaseBase) {
    BIND(itemImage, evolEffect, bgImage, decoImage, goodsNameText, purchaseBtn, purchaseNoneCashImage, nonCashText,
         purchaseBtnImage, purchaseCashImage, cashText, amountUnitLabel, specialMarkAtlas);
    // A cell may lack these. productAmountGoods, productAmountIcon and productAmountText belong
    // together: SetupCell tests only the first before ShowProductAmount writes to all three.
    BIND_OPTIONAL(equipCellBaseController, productAmountGoods, productAmountIcon, productAmountText);
}

/// The sale's end, as the gear and recommended cells show it.
class SaleCountdown {
public:
    /// Asks once for a new catalogue when the sale has ended, and stops at zero.
    void Start(Component* cell, GameObject* countdown, Text* label, const ShopModelPtr& model) {
        // The old timer goes before the early return below. Otherwise a cell reused for a product
        // without a countdown would still be ticking for the previous one.
        _timer.Dispose();
        countdown->SetActive(model->Data->VisibleTime);
        if (!model->Data->VisibleTime || !model->Data->EndDate) return;
        // The first tick is now, so that the countdown is never drawn without its time.
        const auto tick = [label, model] {
            // The model is captured by value, so a tick keeps to the product it was started for
            // and does not look at the cell's ShopModel.
            const DateTime end = *model->Data->EndDate;
            const TimeSpan left = end - NetworkService::Now();
            // The time must be tested first. IsFirstAskAbout records the pair as it answers, so
            // asking it while the sale still runs would use up the one request before the end has
            // come. The callback keeps only the tab, not the cell, which may show something else
            // when the answer arrives.
            if (left.TotalSeconds() < 0 && IsFirstAskAbout(model->ShopIndex, end))
                Resolve<ShopViewModel>().RequestShopList().OnSuccess(
                    [tab = model->ShopTabCategory] { Broker::Publish(SheetRefreshMessage{tab}); });
            // A negative rest is shown as zero: five seconds past the end, max picks the empty
            // TimeSpan over minus five seconds.
            label->SetText(FromUI("SUI000009") + TimeTool::ToDDdHHmmss(std::max(left, TimeSpan())));
        };
        tick();
        _timer = Timer::Every(1, cell->WhileEnabled(), tick);
    }
    void Stop() { _timer.Dispose(); }

private:
    Subscription _timer;
};

/// A gear product. A box that cools down can be taken for free once its wait is over.
class ShopEquipmentCellController : public ShopCurrencyItemCellController {
    COMPONENT(ShopEquipmentCellController);

    void SetupCell(int index, const std::any& content) override {
        // The base comes first because the free state below replaces the price text and frame
        // colour it writes. In the other order the price would cover the word for a free box.
        ShopCurrencyItemCellController::SetupCell(index, content);
        if (!ShopModel) return;
        const Shop* row = ShopModel->Data;
        descriptionLabel->SetText(FromUI(row->DescriptionTitleTerm));
        headerLabel->SetText(FromUI("SUI000740"));
        _sale.Start(this, purchaseRemainingTime, purchaseTimeLabel, ShopModel);
        // Only a CooltimeFreePurchase product can be free. For such a product IsLimit means that
        // the wait is still running, so it shows the countdown and its normal price.
        if (row->PurchaseLimitConditionType != Limit::CooltimeFreePurchase) {
            SetupPaidState();
        } else if (ShopModel->IsLimit) {
            SetupFreeCoolTimeState(row->BuyType == CurrencyType::WhitePearl);
        } else {
            SetupFreeState();
        }
    }

    void ReturnCell() override {
        ShopCurrencyItemCellController::ReturnCell();
        // The two tweens loop forever and the two timers tick every second, so a returned cell has
        // to end them itself.
        StopAdsAnimation();
        _freeTimer.Dispose();
        _sale.Stop();
    }

    // Sets what the other two states change, except for the price text, which the base binding has
    // just written. A cell that showed a free box before thus keeps no flag, countdown or green
    // frame from it.
    void SetupPaidState() {
        _isFreePurchase = false;
        adsNotification->SetActive(false);
        freeRemainingTime->SetActive(false);
        _freeTimer.Dispose();
        purchaseNoneCashImage->SetColor(ColorHelper::ConfirmColor);
    }

    void SetupFreeState() {
        freeRemainingTime->SetActive(false);
        adsNotification->SetActive(false);
        _freeTimer.Dispose();
        // This flag, not the text or the colour, decides which road PurchaseNotCash_Click takes.
        // It must stay in step with what the button shows.
        _isFreePurchase = true;
        nonCashText->SetText(FromUI("SUI000362"));
        purchaseNoneCashImage->SetColor(HexadecimalToColor("16ad5f"));
    }

    // While the wait runs the box can still be bought at its price, so the flag is off and the
    // price is written again. usableAds is true for a box priced in WhitePearl and allows the ad
    // mark beside the countdown.
    void SetupFreeCoolTimeState(bool usableAds) {
        freeRemainingTime->SetActive(true);
        adsNotification->SetActive(usableAds);
        _isFreePurchase = false;
        nonCashText->SetText(CurrencyTool::ToString(ShopModel->Data->BuyPrice));
        purchaseNoneCashImage->SetColor(ColorHelper::ConfirmColor);
        if (usableAds) TryPlayAdsAnimation();
        _freeTimer.Dispose();
        // Called once by hand so that the label is right at once and does not show the previous
        // product's time until the first tick.
        CountdownRemainingTime();
        _freeTimer = Timer::Every(1, WhileEnabled(), [this] { CountdownRemainingTime(); });
    }

    void TryPlayAdsAnimation() {
        StopAdsAnimation();
        // This overrides what the caller set: a time check event held under FreeBoxAdKey hides the
        // mark. The test below also needs freeRemainingTime to be active, which is why
        // SetupFreeCoolTimeState switches it on before calling here.
        adsNotification->SetActive(!TimeCheckHelper::HasTimeCheckEvent(FreeBoxAdKey));
        if (!adsNotification->IsActiveSelf() || !freeRemainingTime->IsActiveSelf()) return;
        // Killed tweens leave scale and position wherever they had got to. Both are put back to
        // fixed starting values, so repeated bindings do not drift.
        punch->SetLocalScale(Vector3(0.4f, 0.4f, 1));
        PunchScale(punch, Vector3(0.05f, 0.05f, 1), 1.5f, 6, 1).SetEase(Ease::OutBack).SetLoops(LoopForever);
        move->SetAnchoredPosition(Vector2(-152.2f, 38.2f));
        TweenLocalPosition(move, Vector3(200, 0, 0), 1.5f).SetEase(Ease::OutBack).SetLoops(LoopForever);
    }

    void StopAdsAnimation() {
        KillTweens(punch.Get());
        KillTweens(move.Get());
    }

    /// At the end of the wait one catalogue is asked for, and the time shown stays at zero. The hours are all of them:
    /// a wait of a day, read on a clock a moment behind the server's, is a little over 24 hours, not a few seconds.
    void CountdownRemainingTime() {
        const TimeSpan left = ShopModel->PurchaseLimitDate - NetworkService::Now();
        // As in SaleCountdown, the time is tested first because the second test leaves a record.
        // The wait and the sale share one set under the same ShopIndex, told apart by their ends.
        if (left.TotalSeconds() < 0 && IsFirstAskAbout(ShopModel->ShopIndex, ShopModel->PurchaseLimitDate)) {
            ShopVm->RequestShopList().OnSuccess(
                [tab = ShopModel->ShopTabCategory] { Broker::Publish(SheetRefreshMessage{tab}); });
        }
        freeTimeLabel->SetText(TimeTool::ToTotalHHmmss(std::max(left, TimeSpan())));
    }

    Task<> PurchaseNotCash_Click() override {
        if (!_isFreePurchase) co_return co_await ShopCurrencyItemCellController::PurchaseNotCash_Click();
        // Held locally because the cell can be bound to another product, or returned, during the
        // waits below. From here on the purchase uses only this copy.
        const ShopModelPtr model = ShopModel;
        if (!co_await PopupShopInformationAsync(model)) co_return;
        // The request is kept in a variable of its own, since IsError is asked of it after the
        // response has been awaited.
        const auto request = ShopVm->RequestShopBuyItem(model->ShopIndex, model->Data->BuyType, true);
        const auto response = co_await request;
        if (request.IsError()) co_return;
        NoticeVm->SetTabCategoryNotice(ShopTabCategory::Gear);
        CheckTutorialMission();
        MissionVm->RequestCompletedMission();
        // The new catalogue is awaited before the tab is redrawn at the end, so that the redraw
        // finds the box in its new state and not as free still.
        co_await ShopVm->RequestShopList();
        if (Lists::Contains(BoxLike, model->Data->ProductType) && !response.buy_gear.empty()) {
            AudioHelper::Play(Fx::fx_btn_receive);
            // Unlike the special cell, this waits until the popup is closed, and only then is the
            // tab redrawn behind it.
            co_await FlowNavigationHelper::WaitForHidePushPopup(
                Popup::EquipmentGacha,
                {{"reward_list", ItemViewModel::GetEquipClassificationToRandomGearBox(response.buy_gear)},
                 {"shopModel", model}});
        }
        Broker::Publish(SheetRefreshMessage{ShopTabCategory::Gear});
    }

    void CheckTutorialMission() {
        const auto mission = MissionVm->GetTutorialMissionModelByMissionType(MissionType::ShopFreeGearBoxOpen);
        // There may be no such tutorial mission, or it may not be in progress; both leave the
        // progress untouched. Otherwise one step is added to exactly this mission, named by its
        // row's Index.
        if (!mission || !mission->IsProgress()) return;
        MissionVm->AddMissionProgress(MissionType::ShopFreeGearBoxOpen, 1, 0, mission->Row->Index);
        MissionVm->RequestCompletedMission();
    }

    Ref<Text> headerLabel, descriptionLabel;
    Ref<GameObject> purchaseRemainingTime, freeRemainingTime, adsNotification;
    Ref<Text> purchaseTimeLabel, freeTimeLabel;
    Ref<Transform> punch;
    Ref<RectTransform> move;
    SaleCountdown _sale;
    Subscription _freeTimer;
    bool _isFreePurchase = false;
};

DESCRIBE(ShopEquipmentCellController, ShopCurrencyItemCellController) {
    BIND(headerLabel, descriptionLabel, purchaseRemainingTime, freeRemainingTime, adsNotification, purchaseTimeLabel,
         freeTimeLabel, punch, move);
}

/// A product of the rotating set. The coming set is shown, and cannot be bought yet.
class ShopSpecialItemCellController : public ShopCurrencyItemCellController {
    COMPONENT(ShopSpecialItemCellController);

    void SetupCell(int index, const std::any& content) override {
        ShopCurrencyItemCellController::SetupCell(index, content);
        // A reused cell starts from nothing.
        soldOutOjb->SetActive(false);
        waitingGoods->SetActive(false);
        if (!content.has_value()) return;
        // The base puts an ordinary product into ShopModel and leaves SpecialShopModel null, so
        // this catches a list that was given the wrong kind of model.
        if (!SpecialShopModel) throw std::logic_error("a special cell shows special products only");
        const Shop* row = SpecialShopModel->Data;
        accountLimitObj->SetActive(row->PurchaseLimitConditionType == Limit::AllUserAmountLimitAndAccountLimit);
        SetSoldOutObj(row->PurchaseLimitConditionType);
        SetStartObj();
        // The coming set is never for sale. Nor is an offer priced for the store: an offer is sold by its place in the
        // set, which the store's road does not name.
        const bool isNext = SpecialShopModel->SpecialState == SpecialTabStateType::Next;
        waitingGoods->SetActive(isNext);
        // This has to come after SetSoldOutObj, which enables the button and colours the frame of
        // an offer that still has stock. Run earlier, it would be undone for a coming offer with,
        // say, 3 of 3 left.
        if (isNext || isPay) {
            purchaseBtn->SetInteractable(false);
            purchaseCashImage->SetColor(ColorHelper::DisabledColor);
            purchaseNoneCashImage->SetColor(ColorHelper::DisabledColor);
        }
    }

    void SetSoldOutObj(Limit limitType) {
        // Offers without a counted limit return early and keep the enabled button from the base
        // binding.
        const bool counted = limitType != Limit::None && limitType != Limit::CooltimeFreePurchase;
        quantityGoods->SetActive(counted);
        if (!counted) return;
        // Either sign is enough: nothing left to buy, or the model's own mark. The count shown is
        // held at zero, so -1 of 3 reads "0/3".
        const bool soldOut = SpecialShopModel->PurchaseLimitCnt < 1 || SpecialShopModel->IsSoldOut;
        soldOutOjb->SetActive(soldOut);
        purchaseBtn->SetInteractable(!soldOut);
        PaintPriceFrame(soldOut);
        quantityText->SetText(Format("{0}/{1}", std::max(SpecialShopModel->PurchaseLimitCnt, 0),
                                     SpecialShopModel->Data->PurchaseLimitCounts));
    }

    void SetStartObj() {
        constexpr std::array Terms{"SUI000111", "SUI000112", "SUI000113", "SUI000114", "SUI000115", "SUI000464"};
        const Gear* gear = SpecialShopModel->Data->ProductType == RewardType::Gear
                               ? Gear::Manager.GetItemByIndex(SpecialShopModel->RewardItemIdx)
                               : nullptr;
        // Grades 1 to 6 map to entries 0 to 5, so grade 1 takes SUI000111 and grade 6 takes
        // SUI000464. Other grades, and consumables, clear the text a reused cell may still hold.
        startRatingText->SetText(gear && gear->Grade >= 1 && gear->Grade <= 6 ? FromUI(Terms[gear->Grade - 1]) : "");
    }

    Task<> PurchaseNotCash_Click() override {
        // The copy keeps the offer fixed across the waits, even if a redraw gives the cell another
        // one meanwhile.
        const SpecialShopModelPtr model = SpecialShopModel;
        if (model->SpecialState != SpecialTabStateType::Current) co_return;
        if (!co_await PopupShopInformationAsync(model)) co_return;
        // The whole model is handed over, not a ShopIndex as for ordinary products, because an
        // offer is sold by its place in the set. That is why PayBuyInGameCurrency is not used
        // here.
        const auto request = ShopVm->RequestSpecialTabShopBuyItem(model);
        co_await request;
        if (request.IsError()) co_return;
        MissionVm->RequestCompletedMission();
        AttributionHelper::SendInGameCurrencyBuyTrackingEvent(model->ShopIndex);
        co_await ShopVm->RequestShopList();
        const Shop* row = model->Data;
        if (row->ProductType == RewardType::Gear) {
            AudioHelper::Play(Fx::fx_btn_receive);
            // Not awaited, so the tab is redrawn while the reward popup is still opening or open.
            FlowNavigationHelper::PushPopup(
                Popup::ReceiveReward,
                {{"title", FromUI("SUI000134")},
                 {"reward_list",
                  std::vector{RewardModel(model->RewardItemIdx, row->ProductAmounts, RewardType::Gear)}}});
        }
        Broker::Publish(SheetRefreshMessage{model->ShopTabCategory});
        if (row->ProductType == RewardType::Consumable) {
            const auto type = Consumable::Manager.GetItemByIndex(model->RewardItemIdx)->Type;
            if (type == ConsumableType::Manito || type == ConsumableType::Essence) SendSystemMessage("SSC000064");
        }
    }

    Ref<GameObject> soldOutOjb, waitingGoods, quantityGoods, accountLimitObj;
    Ref<Text> quantityText, startRatingText;
};

DESCRIBE(ShopSpecialItemCellController, ShopCurrencyItemCellController) {
    BIND(soldOutOjb, waitingGoods, quantityGoods, accountLimitObj, quantityText, startRatingText);
}

/// A boost, with what it does.
class ShopConsumableCellController : public ShopCurrencyItemCellController {
    COMPONENT(ShopConsumableCellController);

    void SetupCell(int index, const std::any& content) override {
        ShopCurrencyItemCellController::SetupCell(index, content);
        if (!ShopModel) return;
        const Shop* row = ShopModel->Data;
        // Finds the first package row whose group is the product's PackageIndex; that row's item
        // is the one described. A product without such a row cannot be described and throws.
        const Package* first =
            Package::Manager.Find([&](const Package* entry) { return entry->GroupId == row->PackageIndex; });
        if (!first) throw std::logic_error("a boost without a package: " + std::to_string(row->Index));
        const Consumable* item = Consumable::Manager.GetItemByIndex(first->ItemIndex);
        if (item->Type != ConsumableType::BuffItem)
            return itemDescText->SetText(LocalizeHelper::FromDescription(row->DescriptionTerm));
        // For a BuffItem, Value holds the option's index at 0 and the first number of the
        // description at 1. The use of at makes a shorter list throw instead of reading past its
        // end.
        const Option* option = Option::Manager.GetItemByIndex(item->Value.at(0));
        itemDescText->SetText(Format(LocalizeHelper::FromDescription(item->DescriptionTerm), item->Value.at(1),
                                     LocalizeHelper::FromName(option->OptionName), option->Value));
    }

    Ref<Text> itemDescText;
};

DESCRIBE(ShopConsumableCellController, ShopCurrencyItemCellController) { BIND(itemDescText); }

/// A recommended package, with its limit and the end of its sale.
class ShopRecommendCellController : public ShopCurrencyItemCellController {
    COMPONENT(ShopRecommendCellController);

    void SetupCell(int index, const std::any& content) override {
        ShopCurrencyItemCellController::SetupCell(index, content);
        soldOutOjb->SetActive(false);
        if (!ShopModel) return;
        const Shop* row = ShopModel->Data;
        descriptionLabel->SetText(FromUI(row->DescriptionTitleTerm));
        headerLabel->SetText(FromUI("SUI000740"));
        _sale.Start(this, purchaseRemainingTime, purchaseTimeLabel, ShopModel);
        SetSoldOutObj(row->PurchaseLimitConditionType, ShopModel->IsLimit);
    }

    void ReturnCell() override {
        ShopCurrencyItemCellController::ReturnCell();
        _sale.Stop();
    }

    void SetSoldOutObj(Limit limitType, bool isLimit) {
        // Products without a counted limit stop at the next line and keep the enabled button and
        // the colours of the base binding.
        quantityGoods->SetActive(limitType != Limit::None && limitType != Limit::CooltimeFreePurchase);
        if (!quantityGoods->IsActiveSelf()) return;
        // IsSoldOut counts only together with isLimit.
        const bool soldOut = isLimit && ShopModel->IsSoldOut;
        soldOutOjb->SetActive(soldOut);
        const int counts = ShopModel->Data->PurchaseLimitCounts;
        switch (limitType) {
            case Limit::WeeklyLimit:
            case Limit::ContinuousProduct: quantityText->SetText(Format(FromUI("SUI000589"), counts)); break;
            case Limit::MonthlyLimit: quantityText->SetText(Format(FromUI("SUI000588"), counts)); break;
            case Limit::AccountLimit:
                // With a limit of 3, isLimit false shows "3/3", and isLimit true with 1 remaining
                // shows "1/3". The weekly and monthly texts above give only the full count.
                quantityText->SetText(Format(
                    FromUI("SUI000743"), Format("{0}/{1}", isLimit ? ShopModel->PurchaseLimitCnt : counts, counts)));
                break;
            // The other limits have no text of their own, so the label is hidden, but the sold-out
            // state below still applies to them.
            default: quantityGoods->SetActive(false);
        }
        purchaseBtn->SetInteractable(!soldOut);
        PaintPriceFrame(soldOut);
    }

    Ref<Text> headerLabel, descriptionLabel, purchaseTimeLabel, quantityText;
    Ref<GameObject> purchaseRemainingTime, soldOutOjb, quantityGoods;
    SaleCountdown _sale;
};

DESCRIBE(ShopRecommendCellController, ShopCurrencyItemCellController) {
    BIND(headerLabel, descriptionLabel, purchaseTimeLabel, quantityText, purchaseRemainingTime, soldOutOjb,
         quantityGoods);
}

/// A cooking material of the food shop.
class ShopCookItemCellController : public PurchaseBase {
    COMPONENT(ShopCookItemCellController);

    void SetupCell(int index, const std::any& content) override {
        CookShopModel = nullptr;
        evolEffect->SetAutoPlay(true);
        if (!content.has_value()) return;
        // The list hands over base pointers, so the cast finds out whether this is a cooking
        // material. The type is qualified because the member CookShopModel hides it in this class.
        CookShopModel = std::dynamic_pointer_cast<Lurewick::CookShopModel>(std::any_cast<ShopModelPtr>(content));
        if (!CookShopModel) throw std::logic_error("a cook cell shows cooking materials only");
        const FoodShop* row = CookShopModel->CookData;
        GetGameObject()->SetName("product" + std::to_string(row->Index));
        ResourcesLoadHelper::LoadFoodMaterialIconAsync(row->ResourceName, itemImage.Get());
        const bool isPay = row->BuyType == CurrencyType::Pay;
        purchaseNoneCashImage->SetActive(!isPay);
        purchaseCashImage->SetActive(isPay);
        if (isPay) {
            OnClick(purchaseBtn, this, Fx::fx_btn_common, [] {});
            cashText->SetText(std::to_string(row->BuyPrice));
            amountUnitLabel->SetText(LocalizeHelper::FromName(row->PurchaseIconName));
        } else {
            // Takes this class's PayBuyInGameCurrency, declared below, which hides the one in
            // PurchaseBase. The model is read at the click, so it is the one bound last.
            OnClick(purchaseBtn, this, Fx::fx_btn_common, [this] { PayBuyInGameCurrency(CookShopModel); });
            nonCashText->SetText(CurrencyTool::ToString(row->BuyPrice));
            ResourcesLoadHelper::LoadCurrencyIconAsync(row->PurchaseIconName, purchaseBtnImage.Get());
        }
        ShowEmphasisMarks(specialMarkAtlas, row->EmphasisIconType, true);
        goodsNameText->SetText(LocalizeHelper::FromName(row->NameTerm));
        // No flag holds this back as in the currency cell, so the entry animation plays at every
        // binding with content.
        GetTransform()->SetLocalScale(Vector3(0.5f));
        TweenScale(GetTransform(), 1, 0.3f).SetEase(Ease::InOutBack);
    }

    void ReturnCell() override { ResourcesLoadHelper::ReleaseSprite(itemImage.Get()); }

    // The parameter keeps the model alive and unchanged while the popup and the request are
    // awaited. Anything but Ok ends the purchase before a request is made, and a failed request
    // ends it before the message and the tracking event.
    Task<> PayBuyInGameCurrency(std::shared_ptr<Lurewick::CookShopModel> model) {
        const auto answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::ShopCookInformation, {{"cookShopModel", ShopModelPtr(model)}});
        if (answer != PopupEndCode::Ok) co_return;
        const auto request = _cookVm->RequestCookShopBuyItem(model->ShopIndex, model->CookData->BuyType);
        co_await request;
        if (request.IsError()) co_return;
        SendSystemMessage("SSC000032");
        AttributionHelper::SendInGameCurrencyBuyTrackingEvent(model->CookData->Index);
    }

    Ref<Image> itemImage, purchaseNoneCashImage, purchaseBtnImage, purchaseCashImage;
    Ref<ShineEffect> evolEffect;
    Ref<Text> goodsNameText, nonCashText, cashText, amountUnitLabel;
    Ref<Button> purchaseBtn;
    std::vector<Ref<AtlasImage>> specialMarkAtlas;
    Inject<CookingViewModel> _cookVm;
};

DESCRIBE(ShopCookItemCellController, PurchaseBase) {
    BIND(itemImage, evolEffect, purchaseNoneCashImage, purchaseBtnImage, purchaseCashImage, goodsNameText, nonCashText,
         cashText, amountUnitLabel, purchaseBtn, specialMarkAtlas);
}

}  // namespace Lurewick
