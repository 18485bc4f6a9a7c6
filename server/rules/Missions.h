#pragma once

#include "server/frame/Rules.h"

/// Daily, story, tutorial, accidental and achievement missions. The game counts most of them and reports increments.
namespace Lurewick::Server::Missions {

/// Every feature tells here what the player has done. It earns pass points, advances the friend mission, and counts
/// for the few mission types that the game does not report itself.
void Note(Player player, MissionType type, int amount = 1);

/// Now and then, a new accidental mission.
std::optional<AccidentalMissionData> Offer(Player player, ConditionType occasion);

}  // namespace Lurewick::Server::Missions
