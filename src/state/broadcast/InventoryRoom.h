#pragma once

namespace Lurewick {

/// For a full gear inventory: offers more slots while there are any to buy, and else the way to the gear page.
void OfferInventoryRoom();

}  // namespace Lurewick
