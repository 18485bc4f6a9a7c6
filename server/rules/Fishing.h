#pragma once

#include "server/frame/Rules.h"

/// What bites: shared by every mode.
namespace Lurewick::Server::Fishing {

/// The fish of one place.
struct Waters {
    int goalFish = 0;
    float goalRate = 0;  ///< per 10000
    std::vector<int> others;
    std::vector<int> weights;  ///< beside `others`; without them all are equally likely
};

Waters OfRound(int roundIndex);

/// One to three fish of a kind, the largest first. The angler's stats and options improve the odds.
std::vector<FishSizeData> Cast(Player angler, const Waters& waters, float castingValue);
/// A fish `scale` times as long as its kind usually is.
FishSizeData Sized(int fishIndex, float scale);

/// What a list of goal fish adds up to, as one angler's result.
struct Haul {
    int count = 0;
    float longest = 0;
    float length = 0;
    float weight = 0;
    FIELDS(count, longest, length, weight);

    void Add(const std::vector<FishSizeData>& fish, int goalFish);
    /// Orders anglers: the greater the better.
    std::pair<float, float> Score(GoldBadgeRequire goal) const;
};

}  // namespace Lurewick::Server::Fishing
