#pragma once

#include "MasterData/GearTables.h"
#include "server/frame/Rules.h"

/// The news that slides across every player's home page.
namespace Lurewick::Server::Ticker {

/// Only gear of the top grades is news.
void AnnounceGear(Player player, NoticeType type, const Gear* gear);
void AnnounceRecord(Player player, int roundIndex, int fishIndex);

}  // namespace Lurewick::Server::Ticker
