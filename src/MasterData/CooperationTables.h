/*
 * Declares the row type of the cooperation rounds, with single values for the round itself and
 * lists for its fish, goal steps, rewards and captain's lines. The lists are tied together only by
 * position, so their order in the cells matters.
 */
#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One round of the cooperation mode.
struct CooperateMode : BaseTable {
    int Index = 0;
    MasterData::WorldType Type{};
    int Episode = 0;
    std::string NameTerm;
    int NextId = 0;
    MasterData::FishType FishType{};
    int GoalFishIndex = 0;
    float GoalFishRate = 0;
    int NeedGoldBadgeAmounts = 0;
    int RequriredEnergyAmount = 0;
    MasterData::GoldBadgeRequire GoalType{};
    int RewardRandomId = 0;
    int RewardMvp = 0;  ///< A Reward group.
    int RewardCorp = 0;
    int RewardCorpMvp = 0;
    std::string MapName;
    std::string EpisodeImageName;
    float FriendshipGiftRate = 0;
    int CaptainIndex = 0;
    int DropItemListIndex = 0;
    std::string GoalDescriptionTerm;
    std::string RandomRewardIconName;
    int Difficulty = 0;
    MasterData::SkyboxType SkyboxType{};
    // Cells::Read throws on an empty cell here, as its one empty element is not a whole number.
    std::vector<int> FishIndexList;
    std::vector<float> GoalValue;  ///< Three ascending steps.
    std::vector<int> RewardId;
    std::vector<int> RewardFriendExp;
    std::vector<int> RewardSupportExp;
    // Shifted by one against GoalValue: with "4|1|2|3" the most valuable angler gets 4, and the
    // step at GoalValue[0] gets element 1, which is 1.
    std::vector<int> RewardRandomAmounts;  ///< For the most valuable angler, then for each step.
    // A line cannot contain '|', which would split it in two.
    std::vector<std::string> CaptainScript;
    FIELDS(Index, Type, Episode, NameTerm, NextId, FishType, GoalFishIndex, GoalFishRate, NeedGoldBadgeAmounts,
           RequriredEnergyAmount, GoalType, RewardRandomId, RewardMvp, RewardCorp, RewardCorpMvp, MapName,
           EpisodeImageName, FriendshipGiftRate, CaptainIndex, DropItemListIndex, GoalDescriptionTerm,
           RandomRewardIconName, Difficulty, SkyboxType, FishIndexList, GoalValue, RewardId, RewardFriendExp,
           RewardSupportExp, RewardRandomAmounts, CaptainScript);

    static BaseManager<CooperateMode> Manager;
};
using CooperateModeManager = BaseManager<CooperateMode>;

}  // namespace Lurewick::MasterData
