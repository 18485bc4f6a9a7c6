#pragma once

#include "server/frame/Rules.h"

/// The season pass. The table's seasons follow one another without a gap, and then start again.
namespace Lurewick::Server::Pass {

int Points(Player player);
/// What lies above the day's cap is lost.
void AddPoints(Player player, int points);
/// Earns the points of the season's mission for this kind of event, if it has one.
void Earn(Player player, MissionType event);

bool CanBuy(Player player, PurchaseLimitConditionType kind);
void Buy(Player player, PurchaseLimitConditionType kind);

}  // namespace Lurewick::Server::Pass
