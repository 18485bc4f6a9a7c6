#pragma once

#include <optional>
#include <string>

#include "MasterData/Enums.h"

namespace Lurewick {

struct ItemSpriteDesc {
    /// A key of the asset catalog.
    std::string SpritePath;
    /// In the present language.
    std::string ItemName;
};

/// The icon and name of whatever can be given as a reward.
namespace ItemSpriteHelper {

/// Nothing for a kind without an icon, or an unknown row.
std::optional<ItemSpriteDesc> GetRewardIconSprite(MasterData::RewardType type, int itemIndex);
std::optional<ItemSpriteDesc> GetConsumableSprite(int index);
ItemSpriteDesc GetShopIconSprite(const std::string& nameTerm, const std::string& itemName);

}  // namespace ItemSpriteHelper
}  // namespace Lurewick
