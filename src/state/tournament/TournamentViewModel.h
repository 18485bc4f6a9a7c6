#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MasterData/EpisodeTables.h"
#include "MasterData/MatchTables.h"
#include "net/packet/records/TournamentPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick {

class AvatarViewModel;
class EpisodeViewModel;
class PlayerViewModel;
class SupporterModel;
class SupporterViewModel;
enum class CastingDecisionResult : int;

/// One ranked player. Lengths are in metres, weights in kilograms.
struct TournamentRankUserModel : Model {
    TournamentRankUserModel() = default;
    explicit TournamentRankUserModel(const Packet::Common::TournamentRankData& data);

    int64_t UserSn = 0;
    std::string NickName;
    std::string ClubName;
    int Rank = 0;  ///< Below 1 when unranked.
    int FishCount = 0;
    float FishLength = 0;
    float FishWeight = 0;
    float FishTotalLength = 0;
    float FishTotalWeight = 0;
    float TournamentRankingPercent = 0;
    Lurewick::AvatarModel AvatarModel;
};

/// One who fishes in the fight.
struct TournamentPlayUserModel : TournamentRankUserModel {
    using TournamentRankUserModel::TournamentRankUserModel;

    std::shared_ptr<Lurewick::SupporterModel> SupporterModel;
};

using TournamentRankUserModelPtr = std::shared_ptr<TournamentRankUserModel>;
using TournamentPlayUserModelPtr = std::shared_ptr<TournamentPlayUserModel>;

/// The tournament's season: qualifying, semi-final and final, each followed by a calculation window.
/// The server owns schedule, ranking and standing; this keeps its last answers.
class TournamentViewModel : public BaseViewModel {
public:
    using State = MasterData::TournamentState;

    static constexpr const char* TimeCheckKey = "TournamentViewModel";

    void Initialize() override;

    bool IsShowEntryMention = false;
    int TournamentSeason = 1;
    Engine::DateTime TournamentStartTime;
    Engine::DateTime TournamentEndTime;
    Engine::DateTime ScheduleStartTime;  ///< The window of the current state.
    Engine::DateTime ScheduleEndTime;
    std::vector<Packet::Common::TournamentScheduleData> ScheduleData;
    std::optional<Engine::DateTime> RefreshRemainTime;  ///< When the ranking may next be refreshed.
    bool Refreshable = false;
    int RewardIndex = 0;  ///< The TournamentRankReward row that waits to be claimed, or 0.
    int PlayForFreeCount = 0;
    int TicketBuyCountForFp = 0;
    bool IsForceCalcState = false;  ///< The window ran out on screen, before the server said so.
    State TournamentState{};
    MasterData::TournamentUserEntryState UserTournamentState{};
    const TournamentPlayUserModelPtr MyTournamentPlayUserModel = std::make_shared<TournamentPlayUserModel>();
    std::vector<TournamentPlayUserModelPtr> OtherUserModelList;  ///< The rivals; at most three.
    std::vector<TournamentRankUserModelPtr> TournamentTopUserModels;

    /// The round that a state belongs to.
    static State GetTournamentState(State state);
    // For these four, None is the current state.
    const MasterData::TournamentStage* GetProgressStage(State state = State::None) const;
    const MasterData::TournamentStage* GetNowTournamentStageRow(State state = State::None) const;
    const MasterData::EpisodeRound* GetNowTournamentEpisodeRow(State state = State::None) const;
    int TargetFishIndex(State state = State::None) const;
    /// A round is running and the player is in it.
    bool IsProgressInTournament() const;
    double RemainSeconds() const;
    Engine::DateTime GetQualifyingEndDate() const { return TournamentStartTime.AddDays(4); }
    Engine::DateTime GetSemiFinalEndDate() const { return TournamentStartTime.AddDays(6); }

    static std::string GetRoundString(State state);
    static std::string GetRoundString(MasterData::TournamentUserEntryState state);
    std::string GetRoundNameString(State state) const;
    std::string GetRoundDurationString(State state) const;
    std::string GetConditionString() const;
    /// What it takes to enter the round.
    static std::string GetRoundConditionString(State state);
    /// The value that ranks, and a second one.
    std::pair<std::string, std::string> GetRecordString(const TournamentRankUserModel& model) const;

    /// True while the tournament is LOCKED for the player.
    bool CheckEnterableState() const;
    static std::string GetCantEnterableString();

    void SetNextState();
    void SetForceCalcState();
    void SetUserData();
    void SetMySupporter();
    void CheckTournamentTime();

    WaitForResponse<Packet::TournamentStageDataPacket::Res> RequestTournamentStageData();
    WaitForResponse<Packet::TournamentUserDataPacket::Res> RequestTournamentUserData(bool isFirst);
    WaitForResponse<Packet::TournamentStartPacket::Res> RequestTournamentStart(bool isPay);
    WaitForResponse<Packet::TournamentSuccessPacket::Res> RequestTournamentSuccess();
    WaitForResponse<Packet::TournamentGetFishPacket::Res> RequestTournamentMakeFish(
        CastingDecisionResult castingDecision);
    WaitForResponse<Packet::TournamentCompletePacket::Res> RequestTournamentComplete();
    WaitForResponse<Packet::TournamentLeavePacket::Res> RequestTournamentLeave();
    WaitForResponse<Packet::TournamentRankPacket::Res> RequestTournamentRankData(int season, State state);
    WaitForResponse<Packet::TournamentGetRewardPacket::Res> RequestTournamentGetRewardData();
    /// With white pearls, or else with friendship points.
    WaitForResponse<Packet::TournamentBuyTicketPacket::Res> RequestBuyTicket(bool isPay);

private:
    void ApplyStageData(const Packet::TournamentStageDataPacket::Res& response);
    void ApplyUserData(const Packet::TournamentUserDataPacket::Res& response, bool isFirst);

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<EpisodeViewModel> _episodeVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<AvatarViewModel> _avatarVm;
};

}  // namespace Lurewick
