#pragma once

#include "server/frame/Rules.h"

/// The shop: products, their limits, the rotating special offers, and purchases through the store.
namespace Lurewick::Server::Shopping {

/// Takes one advertisement's time off the wait for the free pearl box, and gives the wait's new end.
DateTime ShortenFreeWait(Player player);

}  // namespace Lurewick::Server::Shopping
