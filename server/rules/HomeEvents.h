#pragma once

#include "server/frame/Rules.h"

/// The home events, which run between the dates of their EventList rows, and the daily attendance.
namespace Lurewick::Server::HomeEvents {

bool IsRunning(Player player, HomeEventType type);
/// As the game is sent it; empty while the event does not run.
std::string Value(Player player, HomeEventType type);
/// The amount times a bonus event's factor, while that runs.
int Boosted(Player player, HomeEventType type, int amount);

}  // namespace Lurewick::Server::HomeEvents
