#pragma once

#include "engine/core/Enum.h"

namespace Lurewick {

/// The shop page shows the tabs up to Cook; the last two lists serve their own popups.
NAMED_ENUM(ShopTabCategory, Recommend, Currency, Special, Gear, Consumable, Cook, EventPackage, SeasonPass, Max);

}  // namespace Lurewick
