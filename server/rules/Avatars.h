#pragma once

#include "server/frame/Rules.h"

/// What a player wears and says. Slots that are not listed have the game's defaults.
namespace Lurewick::Server::Avatars {

std::vector<AvatarPartsData> Parts(Player player);
std::vector<AvatarScriptData> Lines(Player player);
/// The compact form: the part's and the colour's number for each slot.
std::vector<uint8_t> Bytes(Player player);

/// Chooses a look and lines at random, for a computer-played account.
void Improvise(Player player);

}  // namespace Lurewick::Server::Avatars
