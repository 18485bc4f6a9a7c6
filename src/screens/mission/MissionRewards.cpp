/*
 * Looks up the contents of a mission's package, checks before a claim that its gear has room, and
 * turns the server's answer into one list for the reward popup.
 */
#include "screens/mission/MissionRewards.h"

#include "MasterData/ShopTables.h"
#include "kit/ViewKit.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/InventoryRoom.h"

namespace Lurewick::MissionRewards {

using MasterData::Package;

std::vector<const Package*> ItemsOf(int packageIndex) {
    return MasterData::TableExtension::GetPackageItemsByGroupId(Package::Manager, packageIndex);
}

bool CheckGearRoom(int packageIndex) {
    const auto& items = Resolve<ItemViewModel>();
    // A single gear row is enough to need the room check; a package without gear passes even when
    // the inventory is full.
    const bool holdsGear = std::ranges::count(ItemsOf(packageIndex), MasterData::RewardType::Gear, &Package::Type) > 0;
    if (!holdsGear || items.IsPossibleToAcquireEquip()) return true;
    OfferInventoryRoom();
    return false;
}

std::vector<RewardModel> ListOf(const Packet::MissionRewardPacket::Res& response) {
    std::vector<RewardModel> rewards;
    for (const auto& currency : response.reward_currency) rewards.emplace_back(currency);
    for (const auto& gear : response.reward_gear) rewards.emplace_back(gear);
    return rewards;
}

}  // namespace Lurewick::MissionRewards
