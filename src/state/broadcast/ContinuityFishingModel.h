#pragma once

#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "net/packet/records/EpisodePackets.h"
#include "state/Model.h"

namespace Lurewick {

NAMED_ENUM(ContinuityFishingState, Wait, Progress, Complete, RequestReward, WaitForResponse, GetReward);

/// One fish of a continuity run.
struct ContinuityFishingRoundModel : Model {
    explicit ContinuityFishingRoundModel(int number) : Number(number) {}

    void SetRewardAmounts(const Packet::Common::ContinuityFishingReward& reward);

    int Number;  ///< From 1.
    ContinuityFishingState FishingState = ContinuityFishingState::Wait;
    int GearRewardAmount = 0;
    int GoldRewardAmount = 0;
    int FriendlyRewardAmount = 0;
    int ExpRewardAmount = 0;
};

using ContinuityFishingRoundModelPtr = std::shared_ptr<ContinuityFishingRoundModel>;

/// A run in which a perfectly cleared round lands fish by itself, on the server's clock.
struct ContinuityFishingModel : Model {
    void Reset();
    void ClearRewards();
    int UnfinishedCount() const { return std::max(MaxCount - NowCount, 0); }

    int RemainFishingCount = 0;  ///< The fish already used today, despite its name.
    int Index = 0;               ///< The round, or 0 without a run.
    Engine::DateTime StartTime;
    float ReducedAdsSeconds = 0;
    double InterpoleSeconds = 0;  ///< How far the server's clock was ahead of ours at the start.
    int NowCount = 0;
    int MaxCount = 0;
    int AdsCount = 0;
    std::vector<Packet::Common::ContinuityFishingReward> GainedRewards;
    /// The fish of each reward. After a long absence only the latest are fetched, so there may be gaps.
    std::vector<int> GainedFishNumbers;
};

}  // namespace Lurewick
