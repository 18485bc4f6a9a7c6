#pragma once

#include <map>
#include <utility>

#include "kit/Bundles.h"
#include "net/packet/records/EpisodePackets.h"
#include "online/WaitForResponse.h"
#include "state/broadcast/ContinuityFishingModel.h"
#include "state/broadcast/EpisodeModels.h"

namespace Lurewick {

class CookingViewModel;
class CooperationViewModel;
class MailViewModel;

/// The broadcast campaign: seasons, episodes and rounds, the stars and gold badges, and the round being played.
/// A round is named by its EpisodeRound index, an episode and a season by their numbers.
class EpisodeViewModel : public SinglePlayViewModel, public Bundle::IBundleInterface<Bundle::ContinuityFishingBundle> {
public:
    static constexpr int NumberOfRound = 5;

    void Initialize() override;
    void SetBundleData(Bundle::ContinuityFishingBundle bundle) override;
    Bundle::ContinuityFishingBundle GetBundle() override;

    // The continuity run, in ContinuityFishingModel.cpp.
    static constexpr const char* TimeCheckKey = "ContinuityFishingPageController";
    static constexpr MasterData::CurrencyType ContinuityCompleteCurrencyType = MasterData::CurrencyType::WhitePearl;
    static constexpr float ContinuityProgressDefaultSeconds = 180;  ///< For each fish.
    static constexpr int ContinuityCompleteBasePrice = 10;          ///< For each unfinished fish.
    static constexpr int BaseContinuityFishingCount = 49;
    static constexpr int AdditionalCountByHealthPoint = 1;

    Lurewick::ContinuityFishingModel ContinuityFishingModel;
    std::vector<ContinuityFishingRoundModelPtr> ContinuityFishingRoundModels;
    ContinuityFishingRoundModelPtr InProgressContinuityFishingRoundModel;

    bool IsInProgressContinuityFishing() const { return ContinuityFishingModel.Index != 0; }
    bool IsCompleteContinuityFishing() const { return RemainTotalProgressSeconds() <= 0; }
    float TotalProgressSeconds() const;
    float RemainTotalProgressSeconds() const;
    /// Of the present fish; advertisements do not count.
    float RemainRoundProgressSeconds() const;
    /// Counts one more advertisement.
    void SetReduceByAdsSeconds(float remainMinute);
    /// The latest nine fish that have begun, the newest first.
    std::vector<ContinuityFishingRoundModelPtr> GetContinuityFishingModel() const;
    void CompleteContinuityFishing() { ContinuityFishingModel.NowCount = ContinuityFishingModel.MaxCount; }
    /// Counts the fish whose time has passed.
    void SetRequestRewardRounds();
    /// Also fetches their rewards; false when no fish has finished since the last check.
    Engine::Task<bool> CheckCompleteRound();
    void ResetContinuityFishing();
    void ClearContinuityFishingData();
    /// Joins the server's view of the run with what was saved of it.
    void ApplyContinuityData(const Packet::EpisodeDataPacket::Res& response);
    WaitForResponse<Packet::EpisodeContinuityStartPacket::Res> RequestContinuityFishingStart(int roundIndex, int count);
    WaitForResponse<Packet::EpisodeContinuityDataPacket::Res> RequestContinuityFishingData(int startCount, int range);
    /// With `isNow` the unfinished fish are paid for. The result popup applies the energy and clears the run.
    WaitForResponse<Packet::EpisodeContinuityCompletePacket::Res> RequestContinuityFishingComplete(bool isNow);

    // The campaign.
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
    bool CheckEnterableState() const { return IsInProgressContinuityFishing(); }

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
    /// The selected round's row for anything but a broadcast round.
    const MasterData::EpisodeRound* RowOf(const EpisodeRoundModelPtr& round) const;
    std::vector<BroadcastRoundModelPtr> AllRounds() const;
    void ApplyClaims(const Packet::Common::EpisodeRewardData& claims);
    void CheckRoundMissionState();
    void KeepRoundResult();
    void ListRewards(const Packet::EpisodeCompletePacket::Res& response);
    void GrantRewards(const Packet::EpisodeCompletePacket::Res& response);

    Engine::Inject<CookingViewModel> _cookingVm;
    Engine::Inject<CooperationViewModel> _cooperationVm;
    Engine::Inject<MailViewModel> _mailVm;

    std::map<int, BroadcastRoundModelPtr> _roundModels;
    std::map<int, BroadcastEpisodeModelPtr> _episodeModels;
    std::map<int, std::shared_ptr<SeasonModel>> _seasonModels;

    void SetInProgressRound(ContinuityFishingRoundModelPtr round);
    ContinuityFishingRoundModelPtr FindNextModel() const;
    /// Marks the finished fish as asked for, and gives the place of the first to fetch and how many have finished.
    std::pair<int, int> GetRangeRewardableRounds();
    void SetGetRewardRounds(int startCount, int range,
                            const std::vector<Packet::Common::ContinuityFishingReward>& rewards);
    void RebuildContinuityRounds();

    Bundle::ContinuityFishingBundle _continuityFishingBundle;
};

}  // namespace Lurewick
