#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One stage of the realtime match.
struct BattleStage : BaseTable {
    int Index = 0;
    int NextStageIndex = 0;
    MasterData::GoldBadgeRequire GoalConditionType{};
    MasterData::FishType FishType{};
    std::string MapName;
    MasterData::SkyboxType SkyboxType{};
    FIELDS(Index, NextStageIndex, GoalConditionType, FishType, MapName, SkyboxType);

    static BaseManager<BattleStage> Manager;
};
using BattleStageManager = BaseManager<BattleStage>;

/// One rating tier; Index is the number of its RankType.
struct Rank : BaseTable {
    int Index = 0;
    MasterData::RankType RankType{};
    MasterData::RankingCondition RankingCondition{};
    int Min = 0;
    int Max = 0;
    int RepeatRewardPackageIndex = 0;
    std::string NameTerm;
    std::string IconName;
    bool IsOpenRank = false;
    std::vector<int> DailyRewardPackageIndex;  ///< Package groups for rank 1, 2-10, 11-50, 51-100 and the rest.
    std::vector<int> BattleRewardTreasureBoxIndex;
    std::vector<int> BattleRewardTreasureBoxAmounts;
    std::vector<int> OneTimeRankRewardIndex;
    std::vector<int> OneTimeRankRewardAmounts;
    FIELDS(Index, RankType, RankingCondition, Min, Max, RepeatRewardPackageIndex, NameTerm, IconName, IsOpenRank,
           DailyRewardPackageIndex, BattleRewardTreasureBoxIndex, BattleRewardTreasureBoxAmounts,
           OneTimeRankRewardIndex, OneTimeRankRewardAmounts);

    static BaseManager<Rank> Manager;
};
using RankManager = BaseManager<Rank>;

/// The rank points with which a new season starts.
struct InitRankPoint : BaseTable {
    int Index = 0;
    int BeforeRankPointsMin = 0;
    int BeforeRankPointsMax = 0;
    int AfterRankPoints = 0;
    FIELDS(Index, BeforeRankPointsMin, BeforeRankPointsMax, AfterRankPoints);

    static BaseManager<InitRankPoint> Manager;
};
using InitRankPointManager = BaseManager<InitRankPoint>;

/// The qualifying, the semi-final or the final.
struct TournamentStage : BaseTable {
    int Index = 0;
    int NextStageIndex = 0;
    MasterData::TournamentState TournamentType{};
    int RequireFishingPower = 0;
    MasterData::GoldBadgeRequire GoalConditionType{};
    MasterData::FishType GoalFishType{};
    int GoalFishId = 0;
    int AppearFishGroupId = 0;
    int EpisodeIndex = 0;  ///< An EpisodeRound row.
    MasterData::SkyboxType SkyboxType{};
    MasterData::TournamentRankingCondition RankingCondition{};
    int RankingPercent = 0;
    int RewardGroupId = 0;
    std::string NameTerm;
    std::string IconName;
    FIELDS(Index, NextStageIndex, TournamentType, RequireFishingPower, GoalConditionType, GoalFishType, GoalFishId,
           AppearFishGroupId, EpisodeIndex, SkyboxType, RankingCondition, RankingPercent, RewardGroupId, NameTerm,
           IconName);

    static BaseManager<TournamentStage> Manager;
};
using TournamentStageManager = BaseManager<TournamentStage>;

/// The share of players that advances from a stage.
struct TournamentRank : BaseTable {
    int Index = 0;
    MasterData::TournamentState TournamentType{};
    MasterData::TournamentRankingCondition RankingCondition{};
    int RankingPercent = 0;
    int RewardGroupId = 0;
    std::string NameTerm;
    std::string IconName;
    FIELDS(Index, TournamentType, RankingCondition, RankingPercent, RewardGroupId, NameTerm, IconName);

    static BaseManager<TournamentRank> Manager;
};
using TournamentRankManager = BaseManager<TournamentRank>;

/// The reward for a band of final ranks or, with RankMin -1, for reaching a stage.
struct TournamentRankReward : BaseTable {
    int Index = 0;
    int GroupId = 0;
    int RankMin = 0;
    int RankMax = 0;
    MasterData::RewardType RewardType{};
    int RewardId = 0;  ///< A Package group.
    int RewardAmounts = 0;
    int TrophyId = 0;
    FIELDS(Index, GroupId, RankMin, RankMax, RewardType, RewardId, RewardAmounts, TrophyId);

    static BaseManager<TournamentRankReward> Manager;
};
using TournamentRankRewardManager = BaseManager<TournamentRankReward>;

inline namespace Extension {
namespace TableExtension {

/// The first match, or null.
const TournamentStage* GetItemByTournamentState(const TournamentStageManager& manager, TournamentState state);
/// The first match, or null.
const TournamentRank* GetItemByTournamentState(const TournamentRankManager& manager, TournamentState state);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
