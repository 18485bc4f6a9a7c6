#pragma once

#include <memory>
#include <vector>

#include "net/packet/records/Common.h"

namespace Lurewick::MasterData {
struct Fish;
}

namespace Lurewick::Fighting {

/// A fish on a hook: its species and the fighting stats of this one catch.
struct BiteFishInfo {
    const MasterData::Fish* Fish = nullptr;
    int FishLevel = 0;
    int Strength = 0;
    float Defence = 0;
    /// Before the growth by the round's earlier landings.
    int Hp = 0;
    float Dexterity = 0;
    float Weight = 0;
    float Length = 0;
    bool IsGoalFish = false;
    /// All fish of the bite, the hooked one first.
    std::vector<Packet::Common::FishSizeData> fishes;
};

using BiteFishPtr = std::shared_ptr<BiteFishInfo>;

}  // namespace Lurewick::Fighting
