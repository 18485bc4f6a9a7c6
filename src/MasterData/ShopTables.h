#pragma once

#include "MasterData/BaseManager.h"
#include "engine/core/DateTime.h"

namespace Lurewick::MasterData {

/// A product. Prices with the BuyType Pay are in Korean won.
struct Shop : BaseTable {
    int Index = 0;
    std::string Annotation;
    bool IsUse = false;
    MasterData::ShopCategory Category{};
    MasterData::PurchaseLimitConditionType PurchaseLimitConditionType{};
    int PurchaseLimitConditionValue = 0;
    int PurchaseLimitCounts = 0;
    MasterData::CurrencyType BuyType{};
    int BuyPrice = 0;
    MasterData::RewardType ProductType{};
    int ProductAmounts = 0;
    int ProductIndex = 0;
    int BoxIndex = 0;
    int PackageIndex = 0;
    std::optional<Engine::DateTime> StartDate;
    std::optional<Engine::DateTime> EndDate;
    int PurchaseCooltime = 0;
    std::string GoogleInAppId;
    std::string IosInAppId;
    std::string OneStoreInAppId;
    std::string DescriptionTerm;
    std::string IconName;
    std::string PurchaseIconName;
    std::string NameTerm;
    int PlaceNumber = 0;
    std::string TagTerm;
    MasterData::ShopEventType EventType{};
    bool GoogleInAppActivateCheck = false;
    bool IosInAppActivateCheck = false;
    bool OneStoreInAppActivateCheck = false;
    int GachaControlIndex = 0;
    std::string DescriptionTitleTerm;
    bool VisibleTime = false;
    std::vector<MasterData::EmphasisIconType> EmphasisIconType;
    FIELDS(Index, Annotation, IsUse, Category, PurchaseLimitConditionType, PurchaseLimitConditionValue,
           PurchaseLimitCounts, BuyType, BuyPrice, ProductType, ProductAmounts, ProductIndex, BoxIndex, PackageIndex,
           StartDate, EndDate, PurchaseCooltime, GoogleInAppId, IosInAppId, OneStoreInAppId, DescriptionTerm, IconName,
           PurchaseIconName, NameTerm, PlaceNumber, TagTerm, EventType, GoogleInAppActivateCheck, IosInAppActivateCheck,
           OneStoreInAppActivateCheck, GachaControlIndex, DescriptionTitleTerm, VisibleTime, EmphasisIconType);

    static BaseManager<Shop> Manager;
};
using ShopManager = BaseManager<Shop>;

/// One entry of the reward bundle GroupId.
struct Package : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::RewardType Type{};
    int ItemIndex = 0;
    int RewardAmounts = 0;
    int ConditionValue = 0;
    FIELDS(Index, GroupId, Type, ItemIndex, RewardAmounts, ConditionValue);

    static BaseManager<Package> Manager;
};
using PackageManager = BaseManager<Package>;

/// Ties a group of special offers to the product that sells them.
struct SpecialProduct : BaseTable {
    int Index = 0;
    int GroupId = 0;
    std::string Annotation;
    int ShopId = 0;
    int Min = 0;
    int Max = 0;
    FIELDS(Index, GroupId, Annotation, ShopId, Min, Max);

    static BaseManager<SpecialProduct> Manager;
};
using SpecialProductManager = BaseManager<SpecialProduct>;

/// An item that the special tab can offer.
struct SpecialProductList : BaseTable {
    int Index = 0;
    int GroupId = 0;
    std::string Annotation;
    MasterData::RewardType Type{};
    int ItemIndex = 0;
    FIELDS(Index, GroupId, Annotation, Type, ItemIndex);

    static BaseManager<SpecialProductList> Manager;
};
using SpecialProductListManager = BaseManager<SpecialProductList>;

/// A popup that recommends the product ShortcutValue.
struct RecommendPopup : BaseTable {
    int Index = 0;
    MasterData::OccurCondition OccurCondition{};
    std::string ResourceName;
    MasterData::ButtonType ButtonType{};
    MasterData::Shortcut Shortcut{};
    int ShortcutValue = 0;
    std::string ButtonTextTerm;
    MasterData::SupporterType EmphasisSupporter{};
    std::string EmphasisTextTerm;
    std::string Annotation;
    int PlaceNumber = 0;
    MasterData::DisplayCondition DisplayCondition{};
    FIELDS(Index, OccurCondition, ResourceName, ButtonType, Shortcut, ShortcutValue, ButtonTextTerm, EmphasisSupporter,
           EmphasisTextTerm, Annotation, PlaceNumber, DisplayCondition);

    static BaseManager<RecommendPopup> Manager;
};
using RecommendPopupManager = BaseManager<RecommendPopup>;

/// One tab of the event-package popup.
struct EventPackage : BaseTable {
    int Index = 0;
    MasterData::EventPackageCategory EventPackageCategory{};
    std::string Annotation;
    std::string EventPackageName;
    MasterData::ShopCategory ShopCategory{};
    MasterData::EmphasisIconType EmphasisIconType{};
    FIELDS(Index, EventPackageCategory, Annotation, EventPackageName, ShopCategory, EmphasisIconType);

    static BaseManager<EventPackage> Manager;
};
using EventPackageManager = BaseManager<EventPackage>;

/// One placement of a rewarded advertisement.
struct Advertisements : BaseTable {
    int Index = 0;
    MasterData::AdType AdType{};
    int ReferenceId = 0;
    int Time = 0;      ///< Minutes of waiting that one view takes off.
    int Cooltime = 0;  ///< Minutes.
    int DailyLimitCounts = 0;
    FIELDS(Index, AdType, ReferenceId, Time, Cooltime, DailyLimitCounts);

    static BaseManager<Advertisements> Manager;
};
using AdvertisementsManager = BaseManager<Advertisements>;

inline namespace Extension {
namespace TableExtension {

std::vector<const Package*> GetPackageItemsByGroupId(const PackageManager& manager, int groupId);
/// Whether the product is active in the store.
bool IsUsable(const Shop* row);
/// The product's id in the store; "0" when it has none.
const std::string& GetInAppId(const Shop* row);
/// The first match, or null.
const Shop* GetItemByPurchaseLimitConditionType(const ShopManager& manager, PurchaseLimitConditionType type);
std::vector<const Shop*> GetItemsByPurchaseLimitConditionType(const ShopManager& manager,
                                                              PurchaseLimitConditionType type);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
