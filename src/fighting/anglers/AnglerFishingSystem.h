#pragma once

#include "fighting/anglers/AnglerModel.h"

namespace Lurewick::MasterData {
struct EpisodeRound;
struct TournamentStage;
}  // namespace Lurewick::MasterData

namespace Lurewick::Fighting {

/// The anglers of one round, and their ranking. Every Init appends to the lists, until Deinit.
class AnglerFishingSystem {
public:
    template <class User>
    using Users = std::vector<std::shared_ptr<User>>;

    /// The rivals are the main characters whom the player has not seated.
    void Init(const MasterData::EpisodeRound* round, int playerSupporterIndex, std::int64_t userSerialNumber,
              std::string playerName);
    void Init(const MasterData::CooperateMode* mode, std::shared_ptr<UserCooperationModel> playerData,
              const Users<UserCooperationModel>& userDatas);
    void Init(const MasterData::TournamentStage* stage, std::shared_ptr<TournamentPlayUserModel> playerData,
              const Users<TournamentPlayUserModel>& userDatas);
    void Init(MasterData::GoldBadgeRequire goldBadgeRequire, std::shared_ptr<UserMatchModel> playerData,
              const Users<UserMatchModel>& userDatas);
    void Deinit();

    /// Null for a stranger.
    AnglerModelPtr GetAngler(std::int64_t sn) const;
    /// Rolls a computer rival's next catch. One without a tuning row never gets a bite.
    void SetNextFishing(AnglerModel& angler) const;
    void SetNextFishingForCooperation(AnglerModel& angler) const;
    /// Sorts Anglers by the requirement and gives each its Rank. All who have no goal fish share the last place.
    void RankAnglers();
    /// What all anglers have caught together, in the requirement's unit.
    float JointTotal() const;

    /// Set in broadcast rounds only.
    std::int64_t AnglerSerialNumberPlayer = 0;
    /// The player first, until they are ranked.
    std::vector<AnglerModelPtr> Anglers;
    AnglerModelPtr PlayerAngler;
    std::vector<AnglerModelPtr> RivalAnglers;
    MasterData::GoldBadgeRequire GoldBadgeRequire{};

private:
    void Begin(MasterData::GoldBadgeRequire goldBadgeRequire, AnglerModelPtr player, bool isTournament = false);
    AnglerModel& AddRival(AnglerModelPtr rival);
    void SortBySize();
    void SortByCount();
    void SortByTotalWeight();
    void SortByTotalLength();

    const MasterData::EpisodeRound* _round = nullptr;
    const MasterData::CooperateMode* _cooperateMode = nullptr;
    bool isTournamentMode = false;
};

}  // namespace Lurewick::Fighting
