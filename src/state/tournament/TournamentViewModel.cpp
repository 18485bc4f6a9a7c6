/*
 * Keeps the client's picture of the tournament season and derives rounds, table rows, screen texts
 * and ticket changes from it. Stage data fills the schedule, the state and the top ranking and
 * then starts the countdown; user data fills the tickets, the player's record and the rivals. The
 * stage lookups reduce a state to its round first, so a calculation window answers like the round
 * before it. Between answers SetForceCalcState can move the state on locally, until stage data
 * overwrites it.
 */
#include "state/tournament/TournamentViewModel.h"

#include "MasterData/Constants.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/FishUnitTool.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/BitingFishGenerator.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using State = TournamentState;
using LocalizeHelper::FromUI;

constexpr int RivalCount = 3;
constexpr int RequiredGoldBadges = Constants::TOURNAMENT_GOLD_BADGE_REQUIRE_COUNTS;
// SetNextState walks this order: after a round comes its calculation, and after that the next
// round. FinalResult has to stay last, because IsInRound shuts it out and so keeps the step from
// running past the end.
constexpr std::array SeasonOrder{State::QualiFying, State::QualiFyingCalc, State::SemiFinal,  State::SemiFinalCalc,
                                 State::Final,      State::FinalCalc,      State::FinalResult};

bool IsRoundRunning(State state) {
    return state == State::QualiFying || state == State::SemiFinal || state == State::Final;
}

/// A round or its calculation.
bool IsInRound(State state) { return state != State::FinalResult && Lists::Contains(SeasonOrder, state); }

const TournamentStage* StageOf(State round) {
    return TournamentStage::Manager.First([&](const TournamentStage* row) { return row->TournamentType == round; });
}

// The row is dereferenced at once, so the table needs a TournamentRank row for the round asked
// for.
int CutOf(State round) {
    return TournamentRank::Manager.First([&](const TournamentRank* row) { return row->TournamentType == round; })
        ->RankingPercent;
}

// Builds a new model for each row, so no objects are shared with an earlier answer. UserModel
// needs a constructor that takes TournamentRankData.
template <class UserModel>
std::vector<std::shared_ptr<UserModel>> ByRank(const std::vector<Common::TournamentRankData>& rows) {
    return Lists::Map(Lists::SortedBy(rows, &Common::TournamentRankData::rank),
                      [](const auto& row) { return std::make_shared<UserModel>(row); });
}

}  // namespace

// The single length and weight of the packet fill both the one-fish fields and the totals, so
// GetRecordString can read whichever the goal condition calls for. A fish_weight of 12 gives
// FishWeight 12 and FishTotalWeight 12.
TournamentRankUserModel::TournamentRankUserModel(const Common::TournamentRankData& data)
    : UserSn(data.user_sn),
      NickName(data.user_nickname),
      ClubName(data.guild_name),
      Rank(data.rank),
      FishCount(data.fish_count),
      FishLength(data.fish_lenght),
      FishWeight(data.fish_weight),
      FishTotalLength(data.fish_lenght),
      FishTotalWeight(data.fish_weight),
      AvatarModel(data.avatar_parts_datas, {}) {}

/// A new visit of the title may bring another account: nothing of the last season's answers stays.
void TournamentViewModel::Initialize() {
    TimeCheckHelper::Unregister(TimeCheckKey);
    IsShowEntryMention = false;
    TournamentSeason = 1;
    TournamentStartTime = TournamentEndTime = ScheduleStartTime = ScheduleEndTime = {};
    ScheduleData.clear();
    RefreshRemainTime.reset();
    Refreshable = false;
    RewardIndex = PlayForFreeCount = TicketBuyCountForFp = 0;
    IsForceCalcState = false;
    TournamentState = State::None;
    UserTournamentState = TournamentUserEntryState::None;
    // Shared with the fight's angler panel, so it is emptied rather than replaced.
    *MyTournamentPlayUserModel = {};
    OtherUserModelList.clear();
    TournamentTopUserModels.clear();
}

// Rounds

State TournamentViewModel::GetTournamentState(State state) {
    // SemiFinalCalc gives SemiFinal, and FinalResult still counts as the final. None falls to
    // qualifying.
    switch (state) {
        case State::Final:
        case State::FinalCalc:
        case State::FinalResult: return State::Final;
        case State::SemiFinal:
        case State::SemiFinalCalc: return State::SemiFinal;
        default: return State::QualiFying;
    }
}

const TournamentStage* TournamentViewModel::GetProgressStage(State state) const {
    return StageOf(GetTournamentState(state == State::None ? TournamentState : state));
}

// Unlike GetProgressStage, this gives the table's first row for a state outside the season order.
// That is the path taken before the first stage data, while TournamentState is None.
const TournamentStage* TournamentViewModel::GetNowTournamentStageRow(State state) const {
    if (state == State::None) state = TournamentState;
    return Lists::Contains(SeasonOrder, state) ? GetProgressStage(state) : TournamentStage::Manager.Values().at(0);
}

const EpisodeRound* TournamentViewModel::GetNowTournamentEpisodeRow(State state) const {
    return EpisodeRound::Manager.GetItemByIndex(GetNowTournamentStageRow(state)->EpisodeIndex);
}

int TournamentViewModel::TargetFishIndex(State state) const { return GetNowTournamentStageRow(state)->GoalFishId; }

// Standing and state must name the same round: a semi-finalist gets true during SemiFinal, but
// false during SemiFinalCalc and Final.
bool TournamentViewModel::IsProgressInTournament() const {
    switch (UserTournamentState) {
        case TournamentUserEntryState::QualiFying: return TournamentState == State::QualiFying;
        case TournamentUserEntryState::SemiFinal: return TournamentState == State::SemiFinal;
        case TournamentUserEntryState::Final: return TournamentState == State::Final;
        default: return false;
    }
}

// Goes below zero when the window has passed and no new stage data has come.
double TournamentViewModel::RemainSeconds() const { return (ScheduleEndTime - NetworkService::Now()).TotalSeconds(); }

bool TournamentViewModel::CheckEnterableState() const {
    return _episodeVm->GetTotalGoldBadgeAmount() < RequiredGoldBadges;
}

// None and FinalResult stay as they are. QualiFying goes to QualiFyingCalc, and FinalCalc to
// FinalResult.
void TournamentViewModel::SetNextState() {
    if (IsInRound(TournamentState)) TournamentState = *(std::ranges::find(SeasonOrder, TournamentState) + 1);
}

// The flag is set in any state, but the state moves only out of a running round. A second call
// during the calculation window therefore steps no further.
void TournamentViewModel::SetForceCalcState() {
    IsForceCalcState = true;
    if (IsRoundRunning(TournamentState)) SetNextState();
}

// Has to run after ScheduleEndTime is stored, since the remaining time is read once, here. Both
// callbacks are empty, so the countdown itself changes nothing in this class.
void TournamentViewModel::CheckTournamentTime() {
    TimeCheckHelper::RegisterRemainingTimeEvent(TimeCheckKey, RemainSeconds(), this, {}, {});
}

// Writes into the existing model, so holders of the pointer see the change. The main character's
// slot must be filled by then: it is read through map::at, which throws for a missing slot.
void TournamentViewModel::SetUserData() {
    MyTournamentPlayUserModel->UserSn = _playerVm->UserSerialNumber;
    MyTournamentPlayUserModel->NickName = _playerVm->NickName().Value();
    MyTournamentPlayUserModel->AvatarModel = _avatarVm->MyAvatar;
    SetMySupporter();
}

// Stores the supporter's pointer, not a snapshot. Changes made in place show here at once, but
// putting another supporter into the slot needs a new call.
void TournamentViewModel::SetMySupporter() { MyTournamentPlayUserModel->SupporterModel = _supporterVm->GetEquipMc(); }

// Texts

std::string TournamentViewModel::GetRoundString(State state) {
    if (!IsInRound(state)) return "";
    const State round = GetTournamentState(state);
    return FromUI(round == State::QualiFying ? "SUI000634" : round == State::SemiFinal ? "SUI000635" : "SUI000636");
}

// The Fail standings read one round back: SemiFinalFail as qualifying, FinalFail as the
// semi-final.
std::string TournamentViewModel::GetRoundString(TournamentUserEntryState state) {
    switch (state) {
        case TournamentUserEntryState::QualiFying:
        case TournamentUserEntryState::SemiFinalFail: return GetRoundString(State::QualiFying);
        case TournamentUserEntryState::SemiFinal:
        case TournamentUserEntryState::FinalFail: return GetRoundString(State::SemiFinal);
        case TournamentUserEntryState::Final: return GetRoundString(State::Final);
        default: return "";
    }
}

std::string TournamentViewModel::GetRoundNameString(State state) const {
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(GetProgressStage(state)->EpisodeIndex);
    return Format("[{0}] {1}", GetRoundString(state), LocalizeHelper::FromName(round->NameTerm));
}

// Compares the exact state, not its round, so a calculation window is found only under its own
// schedule entry. Empty until the schedule has arrived.
std::string TournamentViewModel::GetRoundDurationString(State state) const {
    const auto window = std::ranges::find(ScheduleData, state, &Common::TournamentScheduleData::state);
    if (window == ScheduleData.end()) return "";
    return Format("{0:MM. dd} ~ {1:MM. dd. hh}{2}", window->start_date, window->end_date, FromUI("SUI000644"));
}

std::string TournamentViewModel::GetConditionString() const {
    return GameModeTool::ToConditionString(GetNowTournamentStageRow()->GoalConditionType);
}

// The percentage belongs to the round before: if the qualifying row says 20, the text for the
// semi-final shows 20. Qualifying itself asks for gold badges instead.
std::string TournamentViewModel::GetRoundConditionString(State state) {
    if (!IsInRound(state)) return "";
    switch (GetTournamentState(state)) {
        case State::SemiFinal: return Format(FromUI("SUI000640"), CutOf(State::QualiFying));
        case State::Final: return Format(FromUI("SUI000641"), CutOf(State::SemiFinal));
        default: return Format(FromUI("SUI000639"), RequiredGoldBadges);
    }
}

// Only GoalFishLength shows the one-fish figures; the other goals use totals. The two sum goals
// show the same pair in opposite order, and an unlisted goal gives two empty strings.
std::pair<std::string, std::string> TournamentViewModel::GetRecordString(const TournamentRankUserModel& model) const {
    const std::string totalLength = FishUnitTool::ToFishLengthString(model.FishTotalLength);
    const std::string totalWeight = FishUnitTool::ToWeightString(model.FishTotalWeight);
    switch (GetNowTournamentStageRow()->GoalConditionType) {
        case GoldBadgeRequire::GoalFishLength:
            return {FishUnitTool::ToFishLengthString(model.FishLength), FishUnitTool::ToWeightString(model.FishWeight)};
        case GoldBadgeRequire::GoalFishCounts: return {Format(FromUI("SUI000038"), model.FishCount), totalWeight};
        case GoldBadgeRequire::GoalFishSumweight: return {totalWeight, totalLength};
        case GoldBadgeRequire::GoalFishSumlength: return {totalLength, totalWeight};
        default: return {};
    }
}

std::string TournamentViewModel::GetCantEnterableString() {
    return Format(LocalizeHelper::FromSystemMessage("SSE000067"), RequiredGoldBadges);
}

// Requests

WaitForResponse<TournamentStageDataPacket::Res> TournamentViewModel::RequestTournamentStageData() {
    return Send<TournamentStageDataPacket>().OnSuccess(this,
                                                       [this](const auto& response) { ApplyStageData(response); });
}

void TournamentViewModel::ApplyStageData(const TournamentStageDataPacket::Res& response) {
    IsForceCalcState = false;
    TournamentSeason = response.season_sn;
    TournamentStartTime = response.start_dt;
    TournamentEndTime = response.end_dt;
    ScheduleStartTime = response.schedule_start_dt;
    ScheduleEndTime = response.schedule_end_dt;
    ScheduleData = response.schedule_datas;
    // A default DateTime stands for no refresh time, and the next refresh is then set an hour
    // ahead: an answer at 14:10 gives 15:10.
    RefreshRemainTime =
        response.rank_refresh_time == DateTime() ? NetworkService::Now().AddHours(1) : response.rank_refresh_time;
    Refreshable = false;
    RewardIndex = response.reward_index;
    TournamentState = response.state;
    UserTournamentState = response.user_state;
    // Ranks below 1 mean unranked. Without the filter those rows would sort ahead of the winner.
    TournamentTopUserModels = ByRank<TournamentRankUserModel>(
        Lists::Where(response.tournament_ranker, [](const auto& row) { return row.rank > 0; }));
    CheckTournamentTime();
}

WaitForResponse<TournamentUserDataPacket::Res> TournamentViewModel::RequestTournamentUserData(bool isFirst) {
    return Send<TournamentUserDataPacket>({}, HardIndicator).OnSuccess(this, [=, this](const auto& response) {
        ApplyUserData(response, isFirst);
    });
}

void TournamentViewModel::ApplyUserData(const TournamentUserDataPacket::Res& response, bool isFirst) {
    IsForceCalcState = false;
    PlayForFreeCount = response.ticket_free_play_count;
    TicketBuyCountForFp = response.buy_count;
    _playerVm->UpdateCurrency(CurrencyType::TournamentEnergy, response.ticket_count);
    _playerVm->UpdateCurrency(CurrencyType::TournamentEnergyFree, response.ticket_free_count);
    // The ticket counts are stored before this check, the same order as in RequestTournamentStart,
    // where the ticket is taken first.
    _playerVm->CheckMakeEnergy(CurrencyType::TournamentEnergy, isFirst, response.ticket_make_date);

    TournamentPlayUserModel& me = *MyTournamentPlayUserModel;
    me.FishLength = me.FishTotalLength = response.fish_length;
    me.FishWeight = me.FishTotalWeight = response.fish_weight;
    me.FishCount = response.count;
    me.Rank = response.my_rank;
    me.TournamentRankingPercent = static_cast<float>(response.rating);

    OtherUserModelList = ByRank<TournamentPlayUserModel>(response.tournament_rival_info);
    for (const TournamentPlayUserModelPtr& rival : OtherUserModelList) {
        AvatarThumbnailGenerator::TryGenerate(rival->UserSn, rival->AvatarModel);
        rival->SupporterModel = _supporterVm->GetEquipMc();
    }
    // The list is already in rank order, so the cut keeps the front: rivals ranked 4, 7, 9 and 12
    // leave 4, 7 and 9.
    if (std::ssize(OtherUserModelList) > RivalCount) OtherUserModelList.resize(RivalCount);
}

// Nothing is deducted until the server agrees. A paid start takes one TournamentEnergy; an unpaid
// one takes one TournamentEnergyFree and adds to PlayForFreeCount, which the next user data
// overwrites.
WaitForResponse<TournamentStartPacket::Res> TournamentViewModel::RequestTournamentStart(bool isPay) {
    return Send<TournamentStartPacket>({.is_pay = isPay}).OnSuccess(this, [=, this] {
        _playerVm->DecreaseCurrency(isPay ? CurrencyType::TournamentEnergy : CurrencyType::TournamentEnergyFree, 1);
        // Only now is there room for a ticket to be made.
        if (isPay) _playerVm->CheckMakeEnergy(CurrencyType::TournamentEnergy, false, NetworkService::Now());
        if (!isPay) ++PlayForFreeCount;
    });
}

WaitForResponse<TournamentSuccessPacket::Res> TournamentViewModel::RequestTournamentSuccess() {
    return Send<TournamentSuccessPacket>();
}

// The decision itself is not sent, only the rate that BitingFishGenerator gives for it.
WaitForResponse<TournamentGetFishPacket::Res> TournamentViewModel::RequestTournamentMakeFish(
    CastingDecisionResult castingDecision) {
    return Send<TournamentGetFishPacket>(
        {.casting_value = Fighting::BitingFishGenerator::GetBitFishRate(castingDecision)});
}

WaitForResponse<TournamentCompletePacket::Res> TournamentViewModel::RequestTournamentComplete() {
    return Send<TournamentCompletePacket>();
}

WaitForResponse<TournamentLeavePacket::Res> TournamentViewModel::RequestTournamentLeave() {
    return Send<TournamentLeavePacket>();
}

// Stores nothing, so asking for another season leaves TournamentTopUserModels as it is. The caller
// reads the rows from the response.
WaitForResponse<TournamentRankPacket::Res> TournamentViewModel::RequestTournamentRankData(int season, State state) {
    return Send<TournamentRankPacket>({.season_sn = season, .tournament_state = state});
}

// Zero means that no reward waits. A failed request leaves the index, so the claim can be made
// again.
WaitForResponse<TournamentGetRewardPacket::Res> TournamentViewModel::RequestTournamentGetRewardData() {
    return Send<TournamentGetRewardPacket>().OnSuccess(this, [this] { RewardIndex = 0; });
}

WaitForResponse<TournamentBuyTicketPacket::Res> TournamentViewModel::RequestBuyTicket(bool isPay) {
    return Send<TournamentBuyTicketPacket>({.is_pearl = isPay}).OnSuccess(this, [=, this](const auto& response) {
        // Tickets are set to the maximum, not added to. The pearl and friendship balances come
        // from the response, so no price is worked out here.
        _playerVm->UpdateCurrency(CurrencyType::TournamentEnergy, Constants::TOURNAMENT_ENERGY_COUNT_MAX);
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        _playerVm->UpdateCurrency(CurrencyType::FriendshipPoint, response.remain_friendship_point);
        if (!isPay) ++TicketBuyCountForFp;
    });
}

}  // namespace Lurewick
