#pragma once

#include "server/frame/Rules.h"

/// The player's main characters and pros. Answers name each by the row of its current level.
namespace Lurewick::Server::Supporters {

/// Nothing when the player has this supporter already.
std::optional<SupporterData> Unlock(Player player, SupporterType type);
bool Owns(Player player, SupporterType type);
/// 0 for one that is not owned.
int Level(Player player, SupporterType type);
/// Slot 1 is the main character's, 2 and 3 the pros'. Opens the slot if need be.
void Seat(Player player, SupporterType type, int slot);

/// In slot order.
std::vector<SupporterData> Equipped(Player player);
std::vector<int> EquippedOptions(Player player);

bool HasAllExp(Player player, SupporterType type);
SupporterExp AddExp(Player player, SupporterType type, int exp);
/// Gives each equipped supporter this much, and the player's bonus on top.
std::vector<SupporterExp> RewardEquipped(Player player, int exp);

}  // namespace Lurewick::Server::Supporters
