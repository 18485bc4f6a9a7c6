#pragma once

#include "server/frame/Rules.h"

/// Rewarded advertisements: when each may be watched, and how much waiting it saves.
namespace Lurewick::Server::Ads {

/// Counts a view and gives the time of the next one. Refuses one that comes too soon or too often.
DateTime Watch(Player player, AdType type);

TimeSpan TimeSaved(AdType type);
/// The end of a wait after one view, never in the past.
DateTime Shorten(Player player, AdType type, DateTime end);

}  // namespace Lurewick::Server::Ads
