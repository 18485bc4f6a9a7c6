/*
 * Declares the row types of the cooking tables and the food shop, each with its columns and one
 * shared manager. A dish is followed from a FoodRecipeElement row through MaterialGroupId to the
 * FoodMaterialElement rows of that group, which GetItemsByGroupId collects, and from their
 * MaterialId to FoodMaterial.
 */
#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// A recipe; its levels are FoodRecipeElement rows.
struct FoodRecipe : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::FoodType Type{};
    // The member has the same name as its enum, so the type needs the MasterData qualifier to stay
    // reachable inside the struct.
    MasterData::ReleaseCondition ReleaseCondition{};
    int ReleaseConditionValue = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string ResourceName;
    // Repeats the members in their declared order, so a renamed member has to change here too.
    FIELDS(Index, Annotation, Type, ReleaseCondition, ReleaseConditionValue, NameTerm, DescriptionTerm, ResourceName);

    // Only a declaration, since the struct is still incomplete here; exactly one source file has
    // to define it.
    static BaseManager<FoodRecipe> Manager;
};
using FoodRecipeManager = BaseManager<FoodRecipe>;

/// One level of a recipe, and the dish cooked at that level.
struct FoodRecipeElement : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::FoodType Type{};
    int GroupId = 0;
    int Level = 0;
    int MaterialGroupId = 0;
    int NextExp = 0;
    int AccrueExp = 0;
    int IntimacyIncreaseAmounts = 0;
    int FoodIncreaseExp = 0;
    // UpgradeCost is counted in this currency, which may also be a point balance.
    MasterData::CurrencyType UpgradeCostType{};
    int UpgradeCost = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string ResourceName;
    FIELDS(Index, Annotation, Type, GroupId, Level, MaterialGroupId, NextExp, AccrueExp, IntimacyIncreaseAmounts,
           FoodIncreaseExp, UpgradeCostType, UpgradeCost, NameTerm, DescriptionTerm, ResourceName);

    static BaseManager<FoodRecipeElement> Manager;
};
using FoodRecipeElementManager = BaseManager<FoodRecipeElement>;

/// One material of a dish's list.
struct FoodMaterialElement : BaseTable {
    int Index = 0;
    std::string Annotation;
    // Rows with the same GroupId form one list: a dish of three materials takes three rows, each
    // with its own amount.
    int GroupId = 0;
    int MaterialId = 0;
    int MaterialAmounts = 0;
    FIELDS(Index, Annotation, GroupId, MaterialId, MaterialAmounts);

    static BaseManager<FoodMaterialElement> Manager;
};
using FoodMaterialElementManager = BaseManager<FoodMaterialElement>;

/// A cooking material, bought or caught.
struct FoodMaterial : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::FoodMaterialType FoodMaterialType{};
    int FishIndex = 0;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string ResourceName;
    FIELDS(Index, Annotation, FoodMaterialType, FishIndex, NameTerm, DescriptionTerm, ResourceName);

    static BaseManager<FoodMaterial> Manager;
};
using FoodMaterialManager = BaseManager<FoodMaterial>;

/// A product of the food shop.
struct FoodShop : BaseTable {
    int Index = 0;
    std::string Annotation;
    MasterData::ShopCategory Category{};
    MasterData::CurrencyType BuyType{};
    int BuyPrice = 0;
    MasterData::RewardType ProductType{};
    int ProductPackageId = 0;
    int PlaceNumber = 0;
    std::string ResourceName;
    std::string PurchaseIconName;
    std::string NameTerm;
    std::string DescriptionTerm;
    std::string TagTerm;
    // In the list form of Cells::Read, "New|Free" gives two marks. An empty cell is one empty
    // element, which names no mark and throws, so "None" has to be written out.
    std::vector<MasterData::EmphasisIconType> EmphasisIconType;
    FIELDS(Index, Annotation, Category, BuyType, BuyPrice, ProductType, ProductPackageId, PlaceNumber, ResourceName,
           PurchaseIconName, NameTerm, DescriptionTerm, TagTerm, EmphasisIconType);

    static BaseManager<FoodShop> Manager;
};
using FoodShopManager = BaseManager<FoodShop>;

inline namespace Extension {
namespace TableExtension {

// The result holds plain pointers and owns no rows, so it is valid only while those rows stay in
// memory.
std::vector<const FoodMaterialElement*> GetItemsByGroupId(const FoodMaterialElementManager& manager, int groupId);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
