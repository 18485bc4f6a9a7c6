#pragma once

#include "net/packet/records/EpisodePackets.h"
#include "server/frame/Rules.h"

/// Continuity fishing: a perfectly cleared round that fishes by itself, one fish every three minutes.
namespace Lurewick::Server::Continuity {

bool IsRunning(Player player);
void Describe(Player player, EpisodeDataPacket::Res& res);
/// Takes one advertisement's time off the run, and gives its new end.
DateTime Shorten(Player player);

}  // namespace Lurewick::Server::Continuity
