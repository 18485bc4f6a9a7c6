#pragma once

#include <cstdint>

#include "BaseFrame/Navigation/Configuration.h"
#include "MasterData/Enums.h"

namespace Lurewick {

/// Leads to an area of the game that the tables name, with the same entry checks as the home page's buttons.
/// The Game scene binds it.
class ShortcutService {
public:
    /// True when the navigation to that area has started; false when a tab was switched or a refusal shown instead.
    /// The value is a tab, a row's index or a player's number, as the area needs.
    bool PushShortcut(MasterData::Shortcut key, std::int64_t value = 0,
                      TransitionType transitionType = TransitionType::None);
};

}  // namespace Lurewick
