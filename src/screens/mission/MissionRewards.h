#pragma once

#include "net/packet/records/MissionPackets.h"
#include "state/RewardModel.h"

namespace Lurewick::MasterData {
struct Package;
}

/// What claiming a mission has in common, in a cell or in the detail popup.
namespace Lurewick::MissionRewards {

std::vector<const MasterData::Package*> ItemsOf(int packageIndex);

/// False when the package holds gear and the inventory is full; the player has then been offered a way out.
bool CheckGearRoom(int packageIndex);

/// The currencies and then the gear of a claim.
std::vector<RewardModel> ListOf(const Packet::MissionRewardPacket::Res& response);

}  // namespace Lurewick::MissionRewards
