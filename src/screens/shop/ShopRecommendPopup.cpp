/*
 * Shows a popup that recommends one product and either sells it on the spot or leads to the shop
 * page. OnPrepareAsync picks the RecommendPopup row for the occasion and loads its banner, OnPush
 * fills the view from both, and OnPop gives the banner back, so they depend on running in that
 * order. The row's ButtonType decides which of two handlers the main button gets. A purchase goes
 * through ShopViewModel::RequestInAppBuyItem, after which Apply takes the goods, closes the popup
 * and reveals the supporters.
 */
#include "MasterData/Constants.h"
#include "MasterData/HomeTables.h"
#include "MasterData/ShopTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "screens/reward/RewardCells.h"
#include "screens/shop/PurchaseBase.h"
#include "state/DontShowRepeatService.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;
using LocalizeHelper::FromUI;

namespace {

// Portrait slots count from Mc2: an EmphasisSupporter of Mc2 gives slot 0, the next value slot 1.
constexpr int FirstMcSlot = ToInt(SupporterType::Mc2);

/// Without a step named by the caller, the chain's first step.
int FirstChainStep() {
    const Shop* first = TableExtension::GetItemByPurchaseLimitConditionType(
        Shop::Manager, PurchaseLimitConditionType::ContinuousProduct);
    // With no chain in the table the result is INVALID_INDEX, and the search for a chain position
    // then finds nothing either.
    return first ? first->Index : Constants::INVALID_INDEX;
}

const RecommendPopup* SingleRow(OccurCondition occasion) {
    return RecommendPopup::Manager.Single([&](const RecommendPopup* row) { return row->OccurCondition == occasion; });
}

}  // namespace

/// A product recommended at a moment of the game: bought at once, or looked up in the shop.
/// Parameters: "occurCondition", "randomIndex" (Home), "continuousProductIdx" (Broadcast).
class ShopRecommendPopupController : public PopupController {
    COMPONENT(ShopRecommendPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(neverSeeAgainForDayBtn, this, Fx::fx_btn_check, [this] {
            Resolve<DontShowRepeatService>().SetShopRecommendListPopup(_recommendListIdx, NetworkService::Now());
            // The base class is called directly because OnClickClose below would add the cancel
            // sound to this button's own check sound.
            PopupController::OnClickClose();
        });
    }

    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await PopupController::OnPrepareAsync(parameters);
        occurType = parameters.GetValue<OccurCondition>("occurCondition");
        std::string banner;
        if (occurType == OccurCondition::Home) {
            // The index counts within the Home rows alone, so a caller's randomIndex has to come
            // from the same filter and not from the whole table.
            const auto rows = RecommendPopup::Manager.FindAll(
                [](const RecommendPopup* row) { return row->OccurCondition == OccurCondition::Home; });
            // The caller may have chosen the row, the first included, by checking that it can be bought.
            const int index = parameters.ContainsKey("randomIndex") ? parameters.GetValue<int>("randomIndex")
                                                                    : Random::Range(0, static_cast<int>(rows.size()));
            _recommendRecord = rows.at(index);
            banner = _recommendRecord->ResourceName;
        } else if (occurType == OccurCondition::Broadcast) {
            _recommendRecord = SingleRow(occurType);
            _continuousProductInx = parameters.ContainsKey("continuousProductIdx")
                                        ? parameters.GetValue<int>("continuousProductIdx")
                                        : FirstChainStep();
            const auto chain = TableExtension::GetItemsByPurchaseLimitConditionType(
                Shop::Manager, PurchaseLimitConditionType::ContinuousProduct);
            const auto found = std::ranges::find(chain, _continuousProductInx, &Shop::Index);
            // Banner names number the steps from 1. On an occasion of value 3 the second step has
            // position 1 and gives Shop_Recommend_Banner_03_2; a product outside the chain has
            // position -1 and gives the number 0.
            const int position = found == chain.end() ? -1 : static_cast<int>(found - chain.begin());
            banner = Format("Shop_Recommend_Banner_0{0}_{1}", ToInt(occurType), position + 1);
        } else {
            _recommendRecord = SingleRow(occurType);
            banner = Format("Shop_Recommend_Banner_0{0}", ToInt(occurType));
        }
        // The handle is kept beside the sprite because OnPop needs it to release the asset.
        _bannerSpriteOpHandle =
            ResourcesLoadHelper::LoadAssetAsyncBySimplifyName<Sprite>(ResourcesLoadHelper::GetImageAssetPath(
                ResourcesRole::Banner, banner + "_" + LocalizeHelper::GetLanguageCode()));
        _bannerSprite = co_await _bannerSpriteOpHandle;
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // A portrait shown by an earlier push would otherwise stay beside the new one.
        for (GameObject* portrait : mcImgObj) portrait->SetActive(false);
        oneDayCloseObj->SetActive(_recommendRecord->DisplayCondition != DisplayCondition::TurnOnGame);
        // The day button passes this index to DontShowRepeatService. It is the occasion's value
        // less one, so value 1 is kept as 0.
        _recommendListIdx = ToInt(occurType) - 1;
        bannerImg->SetSprite(_bannerSprite);
        directShopText->SetText(FromUI(_recommendRecord->ButtonTextTerm));
        if (_recommendRecord->ButtonType == ButtonType::Buy) {
            OnClick(directShopBtn, this, Fx::None, &Self::DirectShopPurchaseItem_OnClickBtn);
            directShopBtn->TargetGraphic()->SetColor(ColorHelper::RewardColor);
            ShopModel = Product();
            // The price replaces the button term set above. If Product() finds nothing, the bare
            // currency sign remains and a tap ends without a purchase.
            directShopText->SetText(ShopModel ? Format("₩ {0:N0}", ShopModel->Data->BuyPrice) : "₩ ");
            // The null test has to come first, since the package contents are read from the
            // product's data.
            packageContentsObj->SetActive(ShopModel && ShowPackageContents(ShopModel->Data, packageItemCells));
        } else {
            packageContentsObj->SetActive(false);
            OnClick(directShopBtn, this, Fx::fx_btn_sub, &Self::DirectShopPageOpen_OnClickBtn);
            directShopBtn->TargetGraphic()->SetColor(ColorHelper::ShortcutColor);
        }
        // A supporter outside the portrait range, for example one below Mc2 with a negative slot,
        // leaves all portraits hidden.
        const int slot = ToInt(_recommendRecord->EmphasisSupporter) - FirstMcSlot;
        if (slot >= 0 && slot < std::ssize(mcImgObj)) {
            mcCommentText.at(slot)->SetText(FromUI(_recommendRecord->EmphasisTextTerm));
            mcImgObj.at(slot)->SetActive(true);
        }
    }

    void OnPop() override {
        PopupController::OnPop();
        // The image lets go of the sprite before the asset behind it is released.
        bannerImg->SetSprite(nullptr);
        _bannerSprite = nullptr;
        // The exchange leaves an empty handle, so the same load cannot be released twice from this
        // member.
        ResourcesLoadHelper::Release(std::exchange(_bannerSpriteOpHandle, {}));
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    int ProductIndex() const {
        // In a broadcast the product is the chain step found in OnPrepareAsync; on other occasions
        // the row names it.
        return occurType == OccurCondition::Broadcast ? _continuousProductInx : _recommendRecord->ShortcutValue;
    }

    ShopModelPtr Product() const {
        // The search covers the Recommend tab alone, so a product that is not listed there counts
        // as absent.
        return Lists::Find(Resolve<ShopViewModel>().GetShopList(ShopTabCategory::Recommend),
                           [this](const ShopModelPtr& product) { return product->ShopIndex == ProductIndex(); });
    }

    Task<> DirectShopPurchaseItem_OnClickBtn() {
        // Guests get a message and stop here, before any order is requested.
        if (PurchaseBase::IsGuest()) {
            co_await FlowNavigationHelper::WaitForHidePushPopup(
                Popup::Message, {{"title", FromUI("SUI000594")},
                                 {"explain", LocalizeHelper::FromSystemMessage("SSE000049")},
                                 {"cancel", true}});
            co_return;
        }
        // The product is looked up again at the tap, as the shop list may have changed since
        // OnPush.
        ShopModel = Product();
        if (!ShopModel) co_return;
        co_await Resolve<ShopViewModel>().RequestInAppBuyItem(
            ShopModel->ShopIndex,
            [model = ShopModel](const Packet::InAppPurchasePacket::Res& response) { Apply(response, model); },
            &PurchaseBase::PurchaseInAppFailPopup);
    }

    // Static, with parameters by value: the coroutine outlives the callback that starts it and
    // goes on after the popup has been popped, so it must not use the popup's fields.
    static Task<> Apply(Packet::InAppPurchasePacket::Res response, ShopModelPtr model) {
        Resolve<ShopViewModel>().TakeInAppGoods(response);
        const ShopCategory category = model->Data->Category;
        if (category != ShopCategory::Currency && category != ShopCategory::Consumable) {
            const auto catalogue = Resolve<ShopViewModel>().RequestShopList();
            // The new catalogue is awaited before PurchasePeriodPackage is published, so that
            // listeners find the refreshed list. Currency and Consumable products skip the reload.
            co_await catalogue;
            if (catalogue.IsSuccess() && category == ShopCategory::Package2) Broker::Publish(PurchasePeriodPackage{});
        }
        Resolve<HeadlineController>().AddHeadline(
            LocalizeHelper::FromSystemMessage(response.buy_post.empty() ? "SSC000032" : "SSC000064"));
        co_await FlowNavigationHelper::Pop();
        // The popup is gone by now, so the reveal does not play underneath it.
        co_await Resolve<ShopViewModel>().RevealSupporters(response.buy_supporter);
    }

    void DirectShopPageOpen_OnClickBtn() {
        // Closing through the base class leaves out the cancel sound. The row stays usable
        // afterwards because it belongs to the master table, not to the popup.
        PopupController::OnClickClose();
        const Shop* row = Shop::Manager.GetItemByIndex(_recommendRecord->ShortcutValue);
        FlowNavigationHelper::PushPage(Page::Shop, {{"tab_index", ShopViewModel::ToShopTabCategory(row->Category)}});
    }

    Ref<Image> bannerImg;
    // Runs parallel to mcCommentText: one slot number selects the portrait and its text, so both
    // lists need the same order and length.
    std::vector<Ref<GameObject>> mcImgObj;
    std::vector<Ref<Text>> mcCommentText;
    Ref<Button> directShopBtn;
    Ref<Text> directShopText;
    Ref<Button> neverSeeAgainForDayBtn;
    Ref<GameObject> oneDayCloseObj, packageContentsObj;
    std::vector<Ref<ItemCellController>> packageItemCells;

    OccurCondition occurType{};
    // Set for broadcasts only; ProductIndex ignores it on other occasions.
    int _continuousProductInx = Constants::INVALID_INDEX;
    int _recommendListIdx = 0;
    SpritePtr _bannerSprite;
    LoadHandle<Sprite> _bannerSpriteOpHandle;
    const RecommendPopup* _recommendRecord = nullptr;
    ShopModelPtr ShopModel;
};

DESCRIBE(ShopRecommendPopupController, PopupController) {
    BIND(bannerImg, mcImgObj, mcCommentText, directShopBtn, directShopText, neverSeeAgainForDayBtn, oneDayCloseObj,
         packageContentsObj, packageItemCells);
}

}  // namespace Lurewick
