#pragma once

#include <map>
#include <utility>

#include "app/bundle/Bundles.h"
#include "modes/broadcast/EpisodeModels.h"
#include "net/packet/WaitForResponse.h"
#include "net/packet/records/EpisodePackets.h"

namespace Lurewick {

/// The broadcast campaign: seasons, episodes and rounds, the stars and gold badges, and the round being played.
/// A round is named by its EpisodeRound index, an episode and a season by their numbers.
class EpisodeViewModel : public SinglePlayViewModel, public Bundle::IBundleInterface<Bundle::ContinuityFishingBundle> {
public:
    static constexpr int NumberOfRound = 5;

    void Initialize() override;
    void SetBundleData(Bundle::ContinuityFishingBundle bundle) override;
    Bundle::ContinuityFishingBundle GetBundle() override;

    BroadcastRoundModelPtr SelectedRoundModel;  ///< Null until the episode data arrive.
    EpisodeFightingRewards RewardBox;
    EpisodeAnalytics Analytics;
    bool IsShopRecommendPop = false;

    int SelectedRoundIndex() const;
    /// The last unlocked round, or null.
    BroadcastRoundModelPtr PlayableLastRoundModel() const;
    /// The first locked round, or else the last round.
    BroadcastRoundModelPtr NextRoundModel() const;
    /// The first round for an unknown index.
    BroadcastRoundModelPtr GetRound(int index) const;
    BroadcastEpisodeModelPtr GetEpisode(int episode) const { return _episodeModels.at(episode); }
    std::shared_ptr<SeasonModel> GetSeason(int season) const { return _seasonModels.at(season); }
    BroadcastEpisodeModelPtr GetLastEpisodeModel(int season) const;
    int MaxSeasonIndex() const;
    bool IsAllClearedEpisode(int episode) const;
    /// The place, from 0, of the round to show first in that episode.
    int GetLastRoundIndex(int season, int episodeArrayIndex) const;
    static bool IsShowEpisodeDialog(const BroadcastRoundModelPtr& round);
    static bool IsLastRound(const BroadcastRoundModelPtr& round);
    static bool IsNewEpisode(const BroadcastRoundModelPtr& round);
    static bool IsPerfectClear(const BroadcastRoundModelPtr& round);
    int GetTotalGoldBadgeAmount() const;
    int GetSpecificEpisodeClearRoundAmount(int episode) const;
    int GetSpecificEpisodePerfectClearRoundAmount(int episode) const;
    /// Whether the round is unlocked, and it or else the round before it. -1 is the selected round.
    std::pair<bool, int> IsPossibleToMoveRound(int roundIndex) const;
    /// True while a continuity run is in progress.
    bool CheckEnterableState() const;

    // Texts. A null round stands for the selected one.
    std::string GetSelectedEpisodeName() const override;
    static std::string GetConditionString(const MasterData::EpisodeRound* row);
    std::string GetRoundBadgeConditionString(const BroadcastRoundModelPtr& round = nullptr) const;
    std::string GetRoundBadgeConditionStringWithGoalFishName(const BroadcastRoundModelPtr& round = nullptr) const;
    std::string GetStarRequireConditionString(const BroadcastRoundModelPtr& round, int arrayIndex) const;
    std::vector<std::string> RoundMissionString(const EpisodeRoundModelPtr& round = nullptr) const override;
    void SetTargetFishNameTerm(const EpisodeRoundModelPtr& round) override;

    void SetRound(int roundIndex) override;
    void SetRound(const EpisodeRoundModelPtr& roundModel) override;
    void SetNextRound() override;
    const MasterData::Fish* GetSelectedEpisodeRoundGoalFishData() const override;
    void ResetRoundState() override;

    WaitForResponse<Packet::EpisodeDataPacket::Res> RequestEpisodeData();
    WaitForResponse<Packet::EpisodeBeginPacket::Res> RequestCampaignStageBegin();
    WaitForResponse<Packet::EpisodeGetFishPacket::Res> RequestCampaignStageMakeFish(
        CastingDecisionResult castingDecision);
    /// `catchCount` is the number of goal fish landed in this round.
    WaitForResponse<Packet::EpisodeSuccessPacket::Res> RequestEpisodeRoundSuccess(int catchCount);
    WaitForResponse<Packet::EpisodeCompletePacket::Res> RequestEpisodeComplete(bool isFirstRank, int rank);
    WaitForResponse<Packet::GetStarBadgeRewardPacket::Res> RequestGetStarBadgeReward(int rewardIndex,
                                                                                     BroadcastEpisodeModelPtr episode,
                                                                                     Packet::StarBadgeType type);

private:
    std::map<int, BroadcastRoundModelPtr> _roundModels;
    std::map<int, BroadcastEpisodeModelPtr> _episodeModels;
    std::map<int, std::shared_ptr<SeasonModel>> _seasonModels;
};

}  // namespace Lurewick
