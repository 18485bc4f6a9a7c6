#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kit/Bundles.h"
#include "net/match/records/MatchRecords.h"
#include "net/packet/records/MatchPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick::MasterData {
struct BattleStage;
}

namespace Lurewick {

class AvatarViewModel;
class BundleSystem;
class EpisodeViewModel;
class MissionViewModel;
class NoticeViewModel;
class PlayerViewModel;
class SupporterViewModel;

NAMED_ENUM(EnterMatchState, Avail, NotEnoughEnergy, TargetFishChanged, Error);
NAMED_ENUM(EnterMatchPageState, Avail, OnCalculate, NotEnoughClearance, ZeroStageIndex);

/// One player of a match.
struct UserMatchModel : Model {
    /// Also sets the tier and its name.
    void SetRankPoint(int rankPoint);

    int HostMemberId = 0;
    bool IsGameLoaded = false;
    bool IsServerConnected = false;
    int64_t UserSn = 0;
    std::string Name;
    std::string CountryCode;
    int Level = 0;
    int Rank = 0;  ///< 0 is unranked.
    int RankPoint = 0;
    int WinCount = 0;
    float WinRate = 0;  ///< 0 to 1.
    int McIndex = 0;
    MasterData::RankType RankType{};
    std::string RankName;
    float SkillValue = 0;
    AvatarModel Avatar;
};

using UserMatchModelPtr = std::shared_ptr<UserMatchModel>;

/// What a final place does to the player's season standing, as the result screen shows it before the server's word.
struct RankPointOutcome {
    int Change = 0;
    int ShownRankPoint = 0;  ///< Never below 0.
    MasterData::RankType Before{}, After{};
    bool IsTierChanged = false;
    /// A rise to a tier never reached before, which brings its one-time rewards.
    bool IsFirstReach = false;
};

/// The four-player match: stage, tickets, season record, opponents and the last result.
class MatchViewModel : public BaseViewModel, public Bundle::IBundleInterface<Bundle::MatchBundle> {
public:
    static constexpr std::array<int, 4> RankPointResult{5, 3, 1, -2};
    static constexpr float NextUpdateDurationMinute = 5;
    /// A ticker of one second that never ends.
    static constexpr const char* TimeCheckKey = "MatchTimeCheckKey";
    static constexpr int MatchCalculateHour = 8;
    static constexpr int MatchDifficulty = 100;

    /// What a final place adds to the rank points; 0 for a place outside 1 to 4.
    static int GetRankPointChange(int place);
    /// From the player's own rank points and highest tier. The tier after is that of the plain sum, which may be
    /// below 0.
    RankPointOutcome GetRankPointOutcome(int place) const;

    void Initialize() override;
    void SetBundleData(Bundle::MatchBundle bundle) override;
    Bundle::MatchBundle GetBundle() override;

    bool IsEndMatchOnBackGround = false;  ///< The last match ended outside the running fight.
    int StageIndex = 0;                   ///< 0 until there is a stage.
    int TargetFishIndex = 0;
    int PlayForFreeCount = 0;
    int TicketBuyCountForFp = 0;
    bool IsPay = false;  ///< The match is played with a paid ticket.
    const MasterData::BattleStage* StageInfo = nullptr;
    const UserMatchModelPtr MyUserMatchModel = std::make_shared<UserMatchModel>();
    std::vector<UserMatchModelPtr> OtherUserCompetitionModelList;
    Engine::DateTime EndSeasonDate;
    Engine::DateTime NextUpdateDate;  ///< When the home page asks for the own rank again.
    RankInfo MatchResultInfo;
    bool IsConnectedMatchServer = false;  ///< The last request for the own rank succeeded.
    int TopmostRankIndex = 0;
    bool IsShopRecommendPop = false;

    Engine::TimeSpan RemainTime() const;
    /// The season has ended; its ranking is calculated for MatchCalculateHour hours.
    bool IsCalculateMatchResult() const;
    bool IsEndCalculateState() const;
    std::string GetConditionString() const;
    EnterMatchPageState CheckEnterableState() const;

    void StartCheckMatchTime();
    void SetEndMatchOnBackGround(bool value) { IsEndMatchOnBackGround = value; }
    void ChangePayState(bool isPay) { IsPay = isPay; }
    void IncreaseFreePlayCount() { ++PlayForFreeCount; }
    void SetUserCompetitionData(int rankPoint, int rank, int winCount, int playCount, int topMostIndex);

    // What the realtime session reports.
    void SetOtherUserCompetitionData(const MatchUserData& data);
    void SetUserInGameLoaded(int64_t userSn);
    void SetUserDisconnect(int64_t userSn);
    void SetResultRankInfo(RankInfo rankInfo) { MatchResultInfo = std::move(rankInfo); }
    void RemoveOtherUserData() { OtherUserCompetitionModelList.clear(); }

    WaitForResponse<Packet::BattleStageDataPacket::Res> RequestBattleStageData(bool isFirst);
    /// The ticket is taken later, when the match is formed.
    Engine::Task<EnterMatchState> RequestBattleStart(bool isPay);
    /// With white pearls, or else with friendship points.
    WaitForResponse<Packet::BuyColaPacket::Res> RequestBuyCola(bool isPay);
    WaitForResponse<Packet::BattleMyRankDataPacket::Res> RequestMyRankDataPacket();
    WaitForResponse<Packet::BattleRankDataPacket::Res> RequestBattleRankData();
    /// On success the realtime session connects to the battle server.
    WaitForResponse<Packet::BattleServerCheckPacket::Res> RequestBattleServerCheck(bool isRetry);
    WaitForResponse<Packet::BattleLastResultPacket::Res> RequestBattleResult();
    /// Takes in a stage answer. Throws std::out_of_range, changing nothing, for a stage or target fish that the
    /// tables lack.
    void ApplyStageData(const Packet::BattleStageDataPacket::Res& response, bool isFirst);

private:
    UserMatchModelPtr FindOpponent(int64_t userSn) const;

    Engine::Inject<BundleSystem> _bundleSystem;
    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<AvatarViewModel> _avatarVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<MissionViewModel> _missionVm;
    Engine::Inject<EpisodeViewModel> _episodeVm;
};

}  // namespace Lurewick
