#pragma once

#include <memory>
#include <vector>

#include "MasterData/CookingTables.h"
#include "MasterData/ShopTables.h"
#include "kit/ShopTabCategory.h"

namespace Lurewick {

/// One entry of the catalogue.
struct ShopModel {
    ShopModel() = default;
    ShopModel(Lurewick::ShopTabCategory tab, const MasterData::Shop* row)
        : ShopTabCategory(tab), Data(row), ShopIndex(row->Index) {}
    virtual ~ShopModel() = default;

    Lurewick::ShopTabCategory ShopTabCategory{};
    const MasterData::Shop* Data = nullptr;  ///< Null for a cooking material.
    int ShopIndex = 0;
    bool IsLimit = false;      ///< The server has reported purchases of it.
    int PurchaseLimitCnt = 0;  ///< Purchases left.
    Engine::DateTime PurchaseLimitDate;
    bool IsSoldOut = false;
};

struct CookShopModel : ShopModel {
    explicit CookShopModel(const MasterData::FoodShop* row) : CookData(row) {
        ShopTabCategory = Lurewick::ShopTabCategory::Cook;
        ShopIndex = row->Index;
    }

    const MasterData::FoodShop* CookData;
};

NAMED_ENUM(SpecialTabStateType, Current, Next);

/// A product of the rotating special set. Both sets carry the end of the current one as their PurchaseLimitDate.
struct SpecialShopModel : ShopModel {
    using ShopModel::ShopModel;

    SpecialTabStateType SpecialState{};
    int RewardItemIdx = 0;
    int SpecialIndex = 0;  ///< Its SpecialProductList row.
};

using ShopModelPtr = std::shared_ptr<ShopModel>;
using ShopModelList = std::vector<ShopModelPtr>;
using SpecialShopModelPtr = std::shared_ptr<SpecialShopModel>;

/// Asks the shop page to show a tab.
struct ChangeTabMessage {
    ShopTabCategory Category{};
};

/// Asks the shop page to refresh a tab's sheet and red dot.
struct SheetRefreshMessage {
    ShopTabCategory Category{};
};

}  // namespace Lurewick
