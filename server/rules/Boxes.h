#pragma once

#include "server/frame/Rules.h"

/// The four treasure-box slots that matches fill, and the reward for every five matches.
namespace Lurewick::Server::Boxes {

/// The box is lost when no slot is free.
void Award(Player player, int treasureBox);
void CountMatch(Player player);

}  // namespace Lurewick::Server::Boxes
