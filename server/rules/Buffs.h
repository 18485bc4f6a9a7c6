#pragma once

#include "server/frame/Rules.h"

/// Buff items, running buffs, and all the bonuses that a player's options add up to.
namespace Lurewick::Server::Buffs {

/// Gives the gain. Refuses what would overfill the stack.
BuffInvenData AddItems(Player player, int consumable, int count);

/// The sum of one kind of option over the equipped gear, the equipped supporters and the running buffs.
/// Options that raise a reward or a chance are fractions.
float Bonus(Player player, OptionType type);

}  // namespace Lurewick::Server::Buffs
