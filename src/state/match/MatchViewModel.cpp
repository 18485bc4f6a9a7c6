/*
 * Holds what the client knows of the match: the stage and target fish, tickets, the player's
 * season record and the opponents. Server answers fill it through the Request methods, and the
 * realtime session reports opponents through the Set methods. The player's own record has to be
 * set before opponents arrive, because its UserSn is what keeps the player out of their list.
 * Season checks compare the network time with EndSeasonDate, which the own-rank answer brings.
 * Only the target fish index goes into the saved bundle.
 */
#include "state/match/MatchViewModel.h"

#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "MasterData/MatchTables.h"
#include "engine/core/Lists.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/BundleSystem.h"
#include "state/ModeGates.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/match/RankingUtil.h"
#include "state/match/RealtimeMatchController.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

void UserMatchModel::SetRankPoint(int rankPoint) {
    // Tier and name are derived here, so assigning RankPoint directly would leave them stale.
    RankPoint = rankPoint;
    RankType = RankingUtil::GetRankByRankPoint(rankPoint);
    RankName = LocalizeHelper::FromName(Rank::Manager.GetItemByIndex(ToInt(RankType))->NameTerm);
}

int MatchViewModel::GetRankPointChange(int place) {
    // The first place gives 5 and the fourth -2, while places 0 and 5 fall outside the table and
    // give 0.
    return place >= 1 && place <= std::ssize(RankPointResult) ? RankPointResult[place - 1] : 0;
}

RankPointOutcome MatchViewModel::GetRankPointOutcome(int place) const {
    const int before = MyUserMatchModel->RankPoint, change = GetRankPointChange(place);
    // With 1 point and a fourth place, the change is -2, the shown total 0, and After is the tier
    // for -1.
    RankPointOutcome outcome{.Change = change,
                             .ShownRankPoint = std::max(before + change, 0),
                             .Before = RankingUtil::GetRankByRankPoint(before),
                             .After = RankingUtil::GetRankByRankPoint(before + change)};
    outcome.IsTierChanged = outcome.Before != outcome.After;
    // Measured against the highest tier reached so far, not against Before: climbing back into an
    // old tier sets IsTierChanged but not this.
    outcome.IsFirstReach = ToInt(outcome.After) > TopmostRankIndex;
    return outcome;
}

void MatchViewModel::Initialize() { RemoveOtherUserData(); }

// Restores the last saved fish, so that ApplyStageData can notice a new target even after a
// restart.
void MatchViewModel::SetBundleData(Bundle::MatchBundle bundle) { TargetFishIndex = bundle.LastFishIndex; }

Bundle::MatchBundle MatchViewModel::GetBundle() { return {.LastFishIndex = TargetFishIndex}; }

// The season

TimeSpan MatchViewModel::RemainTime() const { return EndSeasonDate - NetworkService::Now(); }

bool MatchViewModel::IsCalculateMatchResult() const { return NetworkService::Now() > EndSeasonDate; }

bool MatchViewModel::IsEndCalculateState() const {
    // IsCalculateMatchResult stays true once this turns true, until a later EndSeasonDate arrives.
    // For a season ending at 12:00, only the former holds at 13:00, and both hold at 20:01.
    return NetworkService::Now() > EndSeasonDate.AddHours(MatchCalculateHour);
}

std::string MatchViewModel::GetConditionString() const {
    return GameModeTool::ToConditionString(BattleStage::Manager.GetItemByIndex(StageIndex)->GoalConditionType);
}

EnterMatchPageState MatchViewModel::CheckEnterableState() const {
    // The order sets which reason is reported when several apply: an ended season comes before a
    // missing stage, and that before uncleared episodes.
    if (IsCalculateMatchResult()) return EnterMatchPageState::OnCalculate;
    if (StageIndex == 0) return EnterMatchPageState::ZeroStageIndex;
    return _episodeVm->IsAllClearedEpisode(ModeGates::OpenMatchPageEpisodeNumber)
               ? EnterMatchPageState::Avail
               : EnterMatchPageState::NotEnoughClearance;
}

void MatchViewModel::StartCheckMatchTime() {
    TimeCheckHelper::RegisterRemainingTimeEvent(TimeCheckKey, INT32_MAX, this, {}, {}, 1, false);
}

// The players

void MatchViewModel::SetUserCompetitionData(int rankPoint, int rank, int winCount, int playCount, int topMostIndex) {
    UserMatchModel& me = *MyUserMatchModel;
    me.UserSn = _playerVm->UserSerialNumber;
    me.Name = _playerVm->NickName().Value();
    me.CountryCode = _playerVm->UserCountryCode;
    me.Level = _playerVm->Level().Value();
    me.SetRankPoint(rankPoint);
    me.Rank = rank;
    me.WinCount = winCount;
    // With integer division, 3 wins in 4 games would give 0 instead of 0.75, hence the casts. No
    // games at all give 0 instead of a division by zero.
    me.WinRate = playCount == 0 ? 0 : static_cast<float>(winCount) / static_cast<float>(playCount);
    me.Avatar = _avatarVm->MyAvatar;
    me.McIndex = _supporterVm->GetEquipMc()->Index;
    TopmostRankIndex = topMostIndex;
    _bundleSystem->SaveMatchData();
}

void MatchViewModel::SetOtherUserCompetitionData(const MatchUserData& data) {
    // The reported data may include the player, who does not belong among the opponents.
    if (data.userSn == MyUserMatchModel->UserSn) return;
    const auto opponent = std::make_shared<UserMatchModel>(
        UserMatchModel{.HostMemberId = data.hostMemberId,
                       .IsGameLoaded = data.isLoaded,
                       .IsServerConnected = data.isConnected,
                       .UserSn = data.userSn,
                       .Name = data.nickName,
                       .CountryCode = data.country,
                       .Level = data.level,
                       .Rank = data.rank,
                       .WinCount = data.winCount,
                       .WinRate = data.winRate,
                       .McIndex = data.mcIndex,
                       .SkillValue = data.skillValue,
                       .Avatar = AvatarModel(data.avatarPartsList, data.avatarScriptList)});
    // Rank points are left out of the initialiser above because the tier and its name must be set
    // with them.
    opponent->SetRankPoint(data.rankPoint);
    OtherUserCompetitionModelList.push_back(opponent);
    AvatarThumbnailGenerator::TryGenerate(opponent->UserSn, opponent->Avatar);
}

UserMatchModelPtr MatchViewModel::FindOpponent(int64_t userSn) const {
    return Lists::Find(OtherUserCompetitionModelList, [&](const auto& opponent) { return opponent->UserSn == userSn; });
}

void MatchViewModel::SetUserInGameLoaded(int64_t userSn) {
    // Unknown serial numbers, the player's own included, are ignored.
    if (const UserMatchModelPtr opponent = FindOpponent(userSn)) opponent->IsGameLoaded = true;
}

void MatchViewModel::SetUserDisconnect(int64_t userSn) {
    // A player who has dropped out counts as loaded, so that a wait on IsGameLoaded does not hang
    // on them.
    SetUserInGameLoaded(userSn);
    if (const UserMatchModelPtr opponent = FindOpponent(userSn)) opponent->IsServerConnected = false;
}

// Requests

WaitForResponse<BattleStageDataPacket::Res> MatchViewModel::RequestBattleStageData(bool isFirst) {
    return Send<BattleStageDataPacket>().OnSuccess(
        this, [=, this](const auto& response) { ApplyStageData(response, isFirst); });
}

void MatchViewModel::ApplyStageData(const BattleStageDataPacket::Res& response, bool isFirst) {
    // The rows are looked up before anything changes, so that an answer naming a stage or fish the tables lack
    // fails the request whole and never reaches the screens that show them.
    const BattleStage* stage = nullptr;
    if (response.bs_index != 0) {
        stage = BattleStage::Manager.GetItemByIndex(response.bs_index);
        // Fetched only for the exception that a missing index throws; the row itself is not used.
        Fish::Manager.GetItemByIndex(response.target_fish_index);
    }
    // Has to come before TargetFishIndex is overwritten below, or the change would go unnoticed.
    if (TargetFishIndex != response.target_fish_index) _noticeVm->SetNewTargetFishState(true);
    StageIndex = response.bs_index;
    TargetFishIndex = response.target_fish_index;
    TicketBuyCountForFp = response.cola_buy_count;
    PlayForFreeCount = response.free_play_count;
    _playerVm->UpdateCurrency(CurrencyType::BattleEnergy, response.remain_cola);
    _playerVm->UpdateCurrency(CurrencyType::BattleEnergyFree, response.remain_free_cola);
    _missionVm->RequestCompletedMission();
    _playerVm->CheckMakeEnergy(CurrencyType::BattleEnergy, isFirst, response.cola_make_date);
    // Without a stage, the ticket counts above still apply, but StageInfo keeps its former row and
    // the bundle is not saved here.
    if (StageIndex == 0) return;
    StageInfo = stage;
    _bundleSystem->SaveMatchData();
}

Task<EnterMatchState> MatchViewModel::RequestBattleStart(bool isPay) {
    // Awaits the answer itself instead of using OnSuccess, since refusals are expected outcomes
    // that the caller tells apart. No ticket count changes here.
    const auto response = co_await Send<BattleStartPacket>({.bs_index = StageIndex, .is_pay = isPay});
    switch (static_cast<SERVER_ERROR>(response.error_code)) {
        case SERVER_ERROR::SUCCEED: co_return EnterMatchState::Avail;
        case SERVER_ERROR::CHANGED_BATTLE_STAGE_INDEX: co_return EnterMatchState::TargetFishChanged;
        case SERVER_ERROR::NOT_ENOUHG_COLA: co_return EnterMatchState::NotEnoughEnergy;
        default: co_return EnterMatchState::Error;
    }
}

WaitForResponse<BuyColaPacket::Res> MatchViewModel::RequestBuyCola(bool isPay) {
    return Send<BuyColaPacket>({.is_pearl = isPay}).OnSuccess(this, [=, this](const auto& response) {
        // Fills the tickets up to the maximum instead of adding to them. Only purchases with
        // friendship points raise the buy count, which the next stage answer overwrites.
        _playerVm->UpdateCurrency(CurrencyType::BattleEnergy, Constants::BATTLE_ENERGY_COUNT_MAX);
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        _playerVm->UpdateCurrency(CurrencyType::FriendshipPoint, response.remain_friendship_point);
        if (!isPay) ++TicketBuyCountForFp;
    });
}

WaitForResponse<BattleMyRankDataPacket::Res> MatchViewModel::RequestMyRankDataPacket() {
    // Set before sending, so a failed request also pushes the next update back by 5 minutes.
    NextUpdateDate = NetworkService::Now().AddMinutes(NextUpdateDurationMinute);
    return Send<BattleMyRankDataPacket>()
        .OnSuccess(this,
                   [this](const auto& response) {
                       IsConnectedMatchServer = true;
                       SetUserCompetitionData(response.rp, response.rank, response.win_count, response.play_count,
                                              response.achieve_tier_index);
                       EndSeasonDate = response.season_end_date;
                       StartCheckMatchTime();
                   })
        .OnError(this, [this] { IsConnectedMatchServer = false; });
}

WaitForResponse<BattleRankDataPacket::Res> MatchViewModel::RequestBattleRankData() {
    return Send<BattleRankDataPacket>().OnSuccess([](const auto& response) {
        // Pointers avoid copying the two lists. A player who appears in both is passed to the
        // generator twice.
        for (const auto* ranking : {&response.all_rank, &response.tier_rank}) {
            for (const auto& row : *ranking) {
                AvatarThumbnailGenerator::TryGenerate(row.user_sn,
                                                      AvatarViewModel::CreateAvatar(row.avatar_parts_datas));
            }
        }
    });
}

WaitForResponse<BattleServerCheckPacket::Res> MatchViewModel::RequestBattleServerCheck(bool isRetry) {
    return Send<BattleServerCheckPacket>({.rp = MyUserMatchModel->RankPoint})
        .OnSuccess([isRetry](const auto& response) {
            RealtimeMatchController& session = RealtimeMatchController::Instance();
            // Checked when the answer arrives, as matching may have completed since the request
            // was sent. Otherwise the port and key are set before the connection is opened.
            if (session.IsMatchingComplete()) return;
            session.SetServerPort(response.battle_port);
            session.SetEntryKey(response.entry_key);
            session.ConnectServer(isRetry);
        });
}

WaitForResponse<BattleLastResultPacket::Res> MatchViewModel::RequestBattleResult() {
    // Stores nothing; the answer is left to the caller.
    return Send<BattleLastResultPacket>();
}

}  // namespace Lurewick
