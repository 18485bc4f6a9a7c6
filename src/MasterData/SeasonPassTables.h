#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// The pass of one season.
struct SeasonPass : BaseTable {
    int Index = 0;
    int FreeRewardGroupId = 0;
    int PayedRewardGroupId = 0;
    std::string NameTerm;
    std::string IconName;
    int Duration = 0;
    int MissionGroupId = 0;
    int ProgressManageGroupId = 0;
    FIELDS(Index, FreeRewardGroupId, PayedRewardGroupId, NameTerm, IconName, Duration, MissionGroupId,
           ProgressManageGroupId);

    static BaseManager<SeasonPass> Manager;
};
using SeasonPassManager = BaseManager<SeasonPass>;

/// One step of a reward track; the step -1 comes last.
struct SeasonPassReward : BaseTable {
    int Index = 0;
    int GroupId = 0;
    int Step = 0;
    int NeedPointCnt = 0;
    MasterData::RewardType RewardType{};
    int RewardIndex = 0;
    int RewardAmounts = 0;
    FIELDS(Index, GroupId, Step, NeedPointCnt, RewardType, RewardIndex, RewardAmounts);

    static BaseManager<SeasonPassReward> Manager;
};
using SeasonPassRewardManager = BaseManager<SeasonPassReward>;

/// The most pass points that a player can hold on one day of the season, counted from 0.
struct SeasonPassProgressManage : BaseTable {
    int Index = 0;
    int GroupId = 0;
    int ProgressDay = 0;
    int TaskPointsMax = 0;
    FIELDS(Index, GroupId, ProgressDay, TaskPointsMax);

    static BaseManager<SeasonPassProgressManage> Manager;
};
using SeasonPassProgressManageManager = BaseManager<SeasonPassProgressManage>;

}  // namespace Lurewick::MasterData
