#pragma once

#include <cstdint>

#include "BaseFrame/Navigation/Configuration.h"
#include "MasterData/Enums.h"

namespace Lurewick {

/// The mission page and the shop: a shortcut to one that is already on top only switches its tab.
class IShortcutTabs {
public:
    virtual void ChangeTabByShortcut(int tab) = 0;

protected:
    ~IShortcutTabs() = default;
};

/// Leads to the area of the game that a table names, through the same gates as the home page's buttons.
class ShortcutService {
public:
    /// True when it set out for the destination; false when it did something else instead, or nothing.
    /// `value` is the destination's argument: a tab, a round, a fish type or a user's serial number.
    bool PushShortcut(MasterData::Shortcut key, std::int64_t value = 0,
                      TransitionType transitionType = TransitionType::None);
};

}  // namespace Lurewick
