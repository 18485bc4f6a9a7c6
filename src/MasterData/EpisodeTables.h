#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// One round. Ascending Index is the campaign's order; the file's first row is the tutorial's round.
struct EpisodeRound : BaseTable {
    int Index = 0;
    MasterData::WorldType Type{};
    int Season = 0;
    std::string SeasonNameTerm;
    int Episode = 0;
    std::string NameTerm;
    std::string RoundNameTerm;
    std::string TagTerm;
    int Round = 0;
    int RoundDifficulty = 0;  ///< The recommended skill value.
    int GoalFishIndex = 0;
    int GoalFishRarity = 0;
    float GoalFishRate = 0;    ///< In ten thousand.
    float FishCorrection = 0;  ///< Factor on the fish's hit points and defence.
    int IntimacyIncreaseAmounts = 0;
    MasterData::GoldBadgeRequire GoldBadgeRequire{};
    float GoldBadgeValue = 0;
    std::string GoldBadgeRequireTerm;
    int RepeatRewardIndex = 0;  ///< A Reward group.
    int RepeatRewardAmounts = 0;
    int RequriredEnergyAmount = 0;
    std::string MapName;
    std::string EpisodeImageName;
    std::string RoundImageName;
    int DialogueEvent = 0;
    int CaptainIndex = 0;
    std::string TitleImageName;
    int AiGroupId = 0;
    float FriendshipGiftRate = 0;
    int NeedGoldBadgeAmounts = 0;
    int DropItemListIndex = 0;
    int Round5SuccessDialogueId = 0;
    int Round5FailDialogueId = 0;
    MasterData::SkyboxType SkyboxType{};
    int TrashFishGroupId = 0;
    std::vector<int> FishIndexList;  ///< By rarity, the commonest first.
    std::vector<int> FishRarityList;
    std::vector<int> RewardExp;
    std::vector<int> RewardGold;
    std::vector<int> RewardProbability;
    std::vector<int> RewardProbabilityAmounts;
    std::vector<MasterData::StarRequire> StarRequire;
    std::vector<std::string> StarValue;
    std::vector<std::string> StarRequireTerm;
    std::vector<std::string> CaptainScript;
    FIELDS(Index, Type, Season, SeasonNameTerm, Episode, NameTerm, RoundNameTerm, TagTerm, Round, RoundDifficulty,
           GoalFishIndex, GoalFishRarity, GoalFishRate, FishCorrection, IntimacyIncreaseAmounts, GoldBadgeRequire,
           GoldBadgeValue, GoldBadgeRequireTerm, RepeatRewardIndex, RepeatRewardAmounts, RequriredEnergyAmount, MapName,
           EpisodeImageName, RoundImageName, DialogueEvent, CaptainIndex, TitleImageName, AiGroupId, FriendshipGiftRate,
           NeedGoldBadgeAmounts, DropItemListIndex, Round5SuccessDialogueId, Round5FailDialogueId, SkyboxType,
           TrashFishGroupId, FishIndexList, FishRarityList, RewardExp, RewardGold, RewardProbability,
           RewardProbabilityAmounts, StarRequire, StarValue, StarRequireTerm, CaptainScript);

    static BaseManager<EpisodeRound> Manager;
};
using EpisodeRoundManager = BaseManager<EpisodeRound>;

/// An item that a round's information lists as a possible drop.
struct EpisodeDropItemList : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::RewardType Type{};
    int ItemIndex = 0;
    FIELDS(Index, GroupId, Type, ItemIndex);

    static BaseManager<EpisodeDropItemList> Manager;
};
using EpisodeDropItemListManager = BaseManager<EpisodeDropItemList>;

/// A reward for the stars collected in an episode.
struct StarReward : BaseTable {
    int Index = 0;
    int Episode = 0;
    int RequiredStarCounts = 0;
    MasterData::RewardType RewardType{};
    int RewardId = 0;
    int RewardAmounts = 0;
    FIELDS(Index, Episode, RequiredStarCounts, RewardType, RewardId, RewardAmounts);

    static BaseManager<StarReward> Manager;
};
using StarRewardManager = BaseManager<StarReward>;

/// The reward for all gold badges of an episode.
struct GoldBadgeReward : BaseTable {
    int Index = 0;
    int Episode = 0;
    int RequiredGoldBadgeCounts = 0;
    MasterData::RewardType RewardType{};
    int RewardId = 0;
    int RewardAmounts = 0;
    FIELDS(Index, Episode, RequiredGoldBadgeCounts, RewardType, RewardId, RewardAmounts);

    static BaseManager<GoldBadgeReward> Manager;
};
using GoldBadgeRewardManager = BaseManager<GoldBadgeReward>;

/// Continuity fishing on the round that has the same Index.
struct RepeatFishing : BaseTable {
    int Index = 0;
    MasterData::FishType FishType{};
    float GearRate = 0;
    int GearId = 0;
    int GoldMin = 0;
    int GoldMax = 0;
    int IntimacyIncreaseAmounts = 0;
    int ExpMin = 0;
    int ExpMax = 0;
    int RequriredEnergyAmount = 0;
    FIELDS(Index, FishType, GearRate, GearId, GoldMin, GoldMax, IntimacyIncreaseAmounts, ExpMin, ExpMax,
           RequriredEnergyAmount);

    static BaseManager<RepeatFishing> Manager;
};
using RepeatFishingManager = BaseManager<RepeatFishing>;

inline namespace Extension {
namespace TableExtension {

std::vector<const EpisodeDropItemList*> GetItemsByGroupId(const EpisodeDropItemListManager& manager, int groupId);
/// Null when the episode has no row; throws std::logic_error when it has several.
const GoldBadgeReward* GetItemByEpisodeIndex(const GoldBadgeRewardManager& manager, int episode);
std::vector<const StarReward*> GetItemByEpisodeIndex(const StarRewardManager& manager, int episode);
std::vector<const EpisodeRound*> GetItemByEpisodeNumber(const EpisodeRoundManager& manager, int episodeNumber);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
