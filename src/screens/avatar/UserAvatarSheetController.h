#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Lurewick {

/// The avatar tab of the own profile: picks change a preview, which a save buys and wears.
class UserAvatarSheetController : public TabSheetController {
    COMPONENT(UserAvatarSheetController);

public:
    void SetMyPage(bool isRival) { _isRival = isRival; }
    /// Back from the shop, the costumes are shown.
    void OnForeGroundByBeforeShopPage();

protected:
    bool _isRival = false;
};

}  // namespace Lurewick
