/*
 * Brings gear, currency, mail and story mission rewards into one shape. The source-specific
 * constructors all delegate, directly or through the three-argument one, to the constructor that
 * fills the four fields, so only the currency case has work left in its body.
 */
#include "state/RewardModel.h"

#include "MasterData/AccountTables.h"
#include "MasterData/MissionTables.h"

namespace Lurewick {

using namespace MasterData;

RewardModel::RewardModel(int64_t serialNumber, int itemIndex, int amount, MasterData::RewardType rewardType)
    : SerialNumber(serialNumber), ItemIndex(itemIndex), RewardType(rewardType), Amount(amount) {}

RewardModel::RewardModel(int itemIndex, int amount, MasterData::RewardType rewardType)
    : RewardModel(NoSerialNumber, itemIndex, amount, rewardType) {}

RewardModel::RewardModel(const Packet::Common::RewardGearData& gear)
    : RewardModel(gear.gear_sn, gear.gear_index, 1, RewardType::Gear) {}

RewardModel::RewardModel(const Packet::Common::RewardCurrencyData& currency)
    : RewardModel(0, currency.currency_count, RewardType::Currency) {
    // The packet names a currency type, not a row, so the index is looked up once the delegated
    // constructor has run.
    if (const Currency* row = TableExtension::GetItemByType(Currency::Manager, currency.currency_type)) {
        ItemIndex = row->Index;
    }
}

RewardModel::RewardModel(const Packet::Common::PostData& post)
    : RewardModel(post.post_sn, post.item_index, post.item_count, RewardType::Consumable) {}

RewardModel::RewardModel(const StoryMission* mission)
    : RewardModel(0, mission->SupportExpAmounts, RewardType::Supporter) {}

}  // namespace Lurewick
