#pragma once

#include "server/frame/Rules.h"

/// The broadcast rounds: stars, gold badges and what a round pays.
namespace Lurewick::Server::Campaign {

int GoldBadges(Player player);
/// All three stars and the gold badge.
bool IsPerfect(Player player, int roundIndex);
bool HasClearedEpisode(Player player, int episode);
/// Marks the first rounds as perfectly cleared, and pays nothing.
void ClearRounds(Player player, int count);

/// Gold or experience from fishing, with the player's bonus and a running event's.
int Boosted(Player player, CurrencyType type, int amount);

}  // namespace Lurewick::Server::Campaign
