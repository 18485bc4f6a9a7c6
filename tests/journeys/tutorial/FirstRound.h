#pragma once

#include "tests/support/Driver.h"

namespace Testing {

/// From the broadcast page into the fight of a round that has not been played before.
inline void EnterFirstRound(Driver& player) {
    player.Tap("readyButton");
    player.Tap("startButton");
    player.Tap("episode_direction_page/skipButton");
    player.WaitForView("fighting_broadcast_page");
}

}  // namespace Testing
