#pragma once

#include "server/frame/Rules.h"

/// The player's gear.
namespace Lurewick::Server::Inventory {

/// Rewards may overfill the inventory; what the player asks for checks RequireRoom first.
RewardGearData Add(Player player, int gearIndex);
void RequireRoom(Player player);
void Equip(Player player, int64_t serial);

std::optional<GearData> Equipped(Player player);
/// The Gear row of everything owned, each once. The game works out another player's set bonus from these.
std::vector<int> OwnedRows(Player player);
std::vector<int> EquippedOptions(Player player);

}  // namespace Lurewick::Server::Inventory
