#pragma once

#include "server/frame/Rules.h"

/// Friends, requests, gifts and the friend mission. Real and computer-played accounts are treated alike.
namespace Lurewick::Server::Friends {

std::vector<int64_t> Of(Player player);
bool HasRequests(Player player);

void Ask(Player player, Player other);
/// Makes the two friends, whatever requests stood between them.
void Join(Player player, Player other);

int Intimacy(Player player, int64_t friendSerial);
/// For both of them; nothing for two who are no longer friends.
void AddIntimacy(Player player, int64_t friendSerial, int amount);

void CountForMission(Player player, MissionType type, int amount);

}  // namespace Lurewick::Server::Friends
