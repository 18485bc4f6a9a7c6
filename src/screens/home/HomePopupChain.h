#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/async/Task.h"

namespace Lurewick::HomePopupChain {

/// The popups that greet the player on the home page, one after the other: the publisher's notice, attendance, events
/// and recommendations. The chain stops when the player goes elsewhere from one of them.
Task<> TryShowPopupAsync();

}  // namespace Lurewick::HomePopupChain
