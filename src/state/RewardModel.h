#pragma once

#include <cstdint>

#include "MasterData/Enums.h"
#include "net/packet/records/Common.h"

namespace Lurewick::MasterData {
struct StoryMission;
}

namespace Lurewick {

/// One reward, as every feature hands it to the reward display.
struct RewardModel {
    static constexpr int64_t NoSerialNumber = -1;

    RewardModel() = default;
    RewardModel(int64_t serialNumber, int itemIndex, int amount, MasterData::RewardType rewardType);
    RewardModel(int itemIndex, int amount, MasterData::RewardType rewardType);
    explicit RewardModel(const Packet::Common::RewardGearData& gear);
    /// A currency that has no row gets ItemIndex 0.
    explicit RewardModel(const Packet::Common::RewardCurrencyData& currency);
    explicit RewardModel(const Packet::Common::PostData& post);
    /// The supporter experience of a story mission.
    explicit RewardModel(const MasterData::StoryMission* mission);

    bool operator==(const RewardModel&) const = default;

    int64_t SerialNumber = NoSerialNumber;  ///< Of the gear or mail.
    int ItemIndex = 0;                      ///< A row of the table that RewardType names.
    MasterData::RewardType RewardType{};
    int Amount = 0;
};

}  // namespace Lurewick
