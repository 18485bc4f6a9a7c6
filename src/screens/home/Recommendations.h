#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/async/Task.h"

/// The shop's recommendations at their occasions. Each ends when its popup has closed, or at once when there is none.
namespace Lurewick::Recommendations {

/// Whether the occasion's recommendation may be shown now. Asking uses up a once-a-run offer.
bool IsDue(MasterData::OccurCondition occasion);
/// The occasion's one product, unless it is sold out.
Task<> Offer(MasterData::OccurCondition occasion);
/// The next product of the running chain, after a broadcast round.
Task<> OfferContinuousProduct();
/// One of the home page's products, drawn at random.
Task<> OfferAtHome();
/// Any one of those that are due and can be bought, after a treasure box.
Task<> OfferAny();

}  // namespace Lurewick::Recommendations
