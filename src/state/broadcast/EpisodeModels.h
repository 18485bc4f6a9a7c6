#pragma once

#include <array>

#include "MasterData/EpisodeTables.h"
#include "state/broadcast/SinglePlayViewModel.h"

namespace Lurewick {

/// One round of the campaign and what the player owns of it.
struct BroadcastRoundModel : EpisodeRoundModel {
    explicit BroadcastRoundModel(const MasterData::EpisodeRound* row) : Data(row) {}

    void SetFromServer(const Packet::Common::EpisodeData& data);
    std::string GetRoundName() const override;
    int StarCount() const { return HasStars[0] + HasStars[1] + HasStars[2]; }
    bool IsCleared() const { return StarCount() > 0; }
    bool IsPerfectCleared() const { return StarCount() == 3 && HasBadge; }
    /// The badge and then the stars, in the order of RoundMissionString.
    std::vector<bool> MissionStates() const { return {HasBadge, HasStars[0], HasStars[1], HasStars[2]}; }

    const MasterData::EpisodeRound* Data;
    bool HasBadge = false;
    std::array<bool, 3> HasStars{};
};

using BroadcastRoundModelPtr = std::shared_ptr<BroadcastRoundModel>;

struct EpisodeModel : Model {
    bool IsNew = false;   ///< Reached and not yet shown.
    int ArrayNumber = 0;  ///< Its place in its season, from 0.
    std::string NameTerm;
};

/// One episode: its rounds, and which of its rewards were claimed.
struct BroadcastEpisodeModel : EpisodeModel {
    BroadcastEpisodeModel(std::vector<BroadcastRoundModelPtr> rounds, int goldBadgeRewardIndex,
                          const std::vector<int>& starRewardIndexes);

    int GoldenBadgeCount() const;
    int StarCount() const;
    bool AllReceiveReward() const;
    bool ReceivableGoldBadge() const;
    bool ReceivableStarBadge() const;
    bool Receivable() const { return ReceivableGoldBadge() || ReceivableStarBadge(); }

    void SetGoldbadgeRewardData(const Packet::Common::EpisodeGoldBadgeRewardData& data) { GoldBadgeRewardData = data; }
    void SetStarRewardData(const Packet::Common::EpisodeStarRewardData& data);
    // These two mark a reward as claimed.
    void GetGoldBadgeReward() { GoldBadgeRewardData.is_get = true; }
    void GetStarBadgeReward(int rewardIndex);

    std::vector<BroadcastRoundModelPtr> Rounds;
    Packet::Common::EpisodeGoldBadgeRewardData GoldBadgeRewardData;
    std::vector<Packet::Common::EpisodeStarRewardData> StarRewardData;
};

using BroadcastEpisodeModelPtr = std::shared_ptr<BroadcastEpisodeModel>;

struct SeasonModel : Model {
    explicit SeasonModel(std::vector<BroadcastEpisodeModelPtr> episodes);

    std::string NameTerm;
    std::vector<BroadcastEpisodeModelPtr> BroadcastEpisodeModels;
};

/// What the current round has won so far.
struct EpisodeAnalytics {
    /// What its completion added to what the player owned.
    struct FirstTimeAnalytics {
        bool HasBadge = false;
        bool IsClearRound = false;
        int StarCount = 0;
    };
    struct StarNotice {
        int StarIndex = 0;
        MasterData::StarRequire Require{};
        std::string Value;
    };

    void Reset() { *this = {}; }
    bool IsClear() const { return HasStars[0] || HasStars[1] || HasStars[2]; }
    bool IsPerfectClear() const { return HasStars[0] && HasStars[1] && HasStars[2] && HasBadge; }

    FirstTimeAnalytics FirstTime;
    bool HasBadge = false;
    std::array<bool, 3> HasStars{};
    bool TargetAchieve = false;                       ///< Some landing reached the gold badge's target.
    bool IsNowTargetAchieve = false;                  ///< The last one did.
    std::vector<StarNotice> NoticeStarConditionList;  ///< Won and not yet announced.
};

struct EpisodeFightingRewards : FightingRewards {
    void Clear();

    // Of the last landing.
    int Gold = 0;
    int Exp = 0;
};

}  // namespace Lurewick
