#pragma once

#include "BaseFrame/Navigation/Parameters.h"

namespace Lurewick {

/// Shows another player on the open profile page, which then closes the view on top of it. `Param` holds "sn" and
/// "rival", as a push of the page would.
struct UserInfoRefreshMsg {
    BaseFrame::Parameters Param;
};

}  // namespace Lurewick
