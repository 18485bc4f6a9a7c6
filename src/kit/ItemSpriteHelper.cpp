/*
 * Finds the icon path and localised name of a reward from its kind and row index. The kind selects
 * the master data table, the resource role and the column that holds the icon; FromTable reads the
 * row and Describe turns it into the result. Shop icons skip the tables, as their caller passes
 * both texts.
 */
#include "kit/ItemSpriteHelper.h"

#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/SupporterTables.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick::ItemSpriteHelper {
namespace {

ItemSpriteDesc Describe(ResourcesRole role, const std::string& icon, const std::string& nameTerm) {
    return {ResourcesLoadHelper::GetImageAssetPath(role, icon), LocalizeHelper::FromName(nameTerm)};
}

// The icon column is a pointer to member because the tables name it differently: FoodMaterial has
// ResourceName where the others have IconName. A row type also needs Manager and NameTerm.
template <class Row>
std::optional<ItemSpriteDesc> FromTable(int index, ResourcesRole role, std::string Row::* icon) {
    const Row* row = Row::Manager.TryGet(index);
    if (!row) return std::nullopt;
    return Describe(role, row->*icon, row->NameTerm);
}

}  // namespace

std::optional<ItemSpriteDesc> GetRewardIconSprite(MasterData::RewardType type, int itemIndex) {
    using namespace MasterData;
    switch (type) {
        case RewardType::Currency: return FromTable(itemIndex, ResourcesRole::IconCurrency, &Currency::IconName);
        case RewardType::Gear: return FromTable(itemIndex, ResourcesRole::IconGear, &Gear::IconName);
        // These kinds all read itemIndex as an index into the Consumable table.
        case RewardType::Box:
        case RewardType::Package:
        case RewardType::PackageAndBox:
        case RewardType::PeriodPayments:
        case RewardType::Consumable: return GetConsumableSprite(itemIndex);
        case RewardType::Supporter: return FromTable(itemIndex, ResourcesRole::IconNpc, &Supporter::IconName);
        case RewardType::FoodMaterial:
            return FromTable(itemIndex, ResourcesRole::IconFoodMaterial, &FoodMaterial::ResourceName);
        default: return std::nullopt;
    }
}

std::optional<ItemSpriteDesc> GetConsumableSprite(int index) {
    return FromTable(index, ResourcesRole::IconShop, &MasterData::Consumable::IconName);
}

// The parameter itemName selects the icon, while the name on screen comes from nameTerm. No row is
// looked up that could be absent, so the result is not optional.
ItemSpriteDesc GetShopIconSprite(const std::string& nameTerm, const std::string& itemName) {
    return Describe(ResourcesRole::IconShop, itemName, nameTerm);
}

}  // namespace Lurewick::ItemSpriteHelper
