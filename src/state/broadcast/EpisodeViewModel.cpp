/*
 * Runs the broadcast campaign: it builds rounds, episodes and seasons from the master tables,
 * merges in what the server says the player owns, and carries a played round from its begin to its
 * completion. Initialize must come first, then RequestEpisodeData, which also selects a round;
 * methods that need the selected row throw without one. During a round, RequestEpisodeRoundSuccess
 * gathers the landings in Analytics and RewardBox, and RequestEpisodeComplete turns them into
 * lasting stars, badges and goods. The maps share the same round objects, so one change shows in
 * rounds, episodes and seasons alike.
 */
#include "state/broadcast/EpisodeViewModel.h"

#include "MasterData/FishTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "kit/FishUnitTool.h"
#include "kit/LocalizeHelper.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/fight/BitingFishGenerator.h"
#include "state/fight/FightingViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using LocalizeHelper::FromName;

std::string GoalFishName(const EpisodeRound* row) {
    return FromName(Fish::Manager.GetItemByIndex(row->GoalFishIndex)->NameTerm);
}

/// The counters go over the whole round, but a length is judged on the present landing alone.
bool IsStarWon(StarRequire require, const std::string& value, const FightingViewModel& fight) {
    // One fish of the bite that is long enough wins the length star. A requirement without a case
    // here wins none.
    const Fighting::FightingAnalytics& counters = fight.Analytics;
    switch (require) {
        case StarRequire::SuccessFishing: return counters.SuccessNumberOfFishing >= ParseInt(value);
        case StarRequire::CatchFish: return counters.NumberOfFishCatch >= ParseInt(value);
        case StarRequire::CatchGoalFish: return counters.NumberOfGoalFishCatch >= ParseInt(value);
        case StarRequire::CatchGoalFishLength:
            return Lists::Any(fight.BittenFish().fishes,
                              [&](const auto& fish) { return fish.fish_length >= ParseFloat(value); });
        case StarRequire::CatchGoalFishSumweight: return counters.TotalGoalFishWeight >= ParseFloat(value);
    }
    return false;
}

/// Lengths are compared as the player sees them.
bool ReachesTarget(const EpisodeRound* row, int catchCount, float length) {
    // The count comes from the caller, and the length is converted on both sides before the
    // comparison. Requirements other than these two give false.
    if (row->GoldBadgeRequire == GoldBadgeRequire::GoalFishCounts)
        return row->GoldBadgeValue <= static_cast<float>(catchCount);
    return row->GoldBadgeRequire == GoldBadgeRequire::GoalFishLength &&
           FishUnitTool::ToFishLength(row->GoldBadgeValue) <= FishUnitTool::ToFishLength(length);
}

}  // namespace

void EpisodeViewModel::Initialize() {
    SelectedRoundModel = nullptr;
    _roundModels.clear();
    for (const EpisodeRound* row : EpisodeRound::Manager) {
        if (row->Type == WorldType::Episode) _roundModels[row->Index] = std::make_shared<BroadcastRoundModel>(row);
    }

    // A key arises together with its first round, so no group is empty and the at(0) calls in the
    // model constructors hold. std::map also walks the episodes by number, so each season receives
    // them in rising order and ArrayNumber follows it.
    std::map<int, std::vector<BroadcastRoundModelPtr>> roundsByEpisode;
    for (const auto& [index, round] : _roundModels) roundsByEpisode[round->Data->Episode].push_back(round);
    _episodeModels.clear();
    std::map<int, std::vector<BroadcastEpisodeModelPtr>> episodesBySeason;
    for (const auto& [number, rounds] : roundsByEpisode) {
        const auto isOfEpisode = [number](const auto* reward) { return reward->Episode == number; };
        // The result of Single is dereferenced, so an episode needs its row in GoldBadgeReward.
        // Star rewards may be several, and the model takes their indexes.
        _episodeModels[number] = std::make_shared<BroadcastEpisodeModel>(
            rounds, GoldBadgeReward::Manager.Single(isOfEpisode)->Index,
            Lists::Map(StarReward::Manager.FindAll(isOfEpisode), &StarReward::Index));
        episodesBySeason[rounds.front()->Data->Season].push_back(_episodeModels[number]);
    }

    _seasonModels.clear();
    for (const auto& [number, episodes] : episodesBySeason)
        _seasonModels[number] = std::make_shared<SeasonModel>(episodes);
}

// Rounds, episodes and seasons

const EpisodeRound* EpisodeViewModel::RowOf(const EpisodeRoundModelPtr& round) const {
    // A null pointer and a round of another kind both fail the cast and fall back to the selected
    // round, which makes RowOf(nullptr) the way to the selected row.
    if (const auto own = std::dynamic_pointer_cast<BroadcastRoundModel>(round)) return own->Data;
    if (!SelectedRoundModel) throw std::logic_error("No broadcast round is selected");
    return SelectedRoundModel->Data;
}

std::vector<BroadcastRoundModelPtr> EpisodeViewModel::AllRounds() const {
    return Lists::Map(_roundModels, [](const auto& entry) { return entry.second; });
}

int EpisodeViewModel::SelectedRoundIndex() const { return RowOf(nullptr)->Index; }

BroadcastRoundModelPtr EpisodeViewModel::PlayableLastRoundModel() const {
    // The furthest unlocked round in the map's order, or null while nothing is unlocked.
    const auto unlocked = Lists::Where(AllRounds(), &BroadcastRoundModel::IsUnlock);
    return unlocked.empty() ? nullptr : unlocked.back();
}

BroadcastRoundModelPtr EpisodeViewModel::NextRoundModel() const {
    // The first locked round. Once none is locked the last round stands in, so SetNextRound then
    // opens nothing new.
    const BroadcastRoundModelPtr locked = Lists::Find(AllRounds(), std::not_fn(&BroadcastRoundModel::IsUnlock));
    return locked ? locked : PlayableLastRoundModel();
}

BroadcastRoundModelPtr EpisodeViewModel::GetRound(int index) const {
    // An unknown index gives the first round instead of an error, so code that writes to the
    // result must check the index before, as RequestEpisodeData does.
    return _roundModels.contains(index) ? _roundModels.at(index) : AllRounds().at(0);
}

BroadcastEpisodeModelPtr EpisodeViewModel::GetLastEpisodeModel(int season) const {
    const BroadcastRoundModelPtr last = PlayableLastRoundModel();
    // When the player's furthest round lies in another season, the first episode of the given
    // season is the answer.
    if (last && last->Data->Season == season) return GetEpisode(last->Data->Episode);
    return GetSeason(season)->BroadcastEpisodeModels.at(0);
}

int EpisodeViewModel::MaxSeasonIndex() const { return _seasonModels.empty() ? 0 : _seasonModels.rbegin()->first; }

int EpisodeViewModel::GetLastRoundIndex(int season, int episodeArrayIndex) const {
    const auto& rounds = GetSeason(season)->BroadcastEpisodeModels.at(episodeArrayIndex)->Rounds;
    const BroadcastRoundModelPtr last = PlayableLastRoundModel();
    // The result counts from 0: if the furthest round is round 3 of this episode, it is 2.
    // Otherwise a wholly unlocked episode gives its last round, and one that is not wholly
    // unlocked gives its first.
    if (Lists::Contains(rounds, last)) return last->Data->Round - 1;
    return (Lists::All(rounds, &BroadcastRoundModel::IsUnlock) ? rounds.back() : rounds.front())->Data->Round - 1;
}

bool EpisodeViewModel::IsShowEpisodeDialog(const BroadcastRoundModelPtr& round) { return round->IsCleared(); }

bool EpisodeViewModel::IsLastRound(const BroadcastRoundModelPtr& round) { return round->Data->Round == NumberOfRound; }

bool EpisodeViewModel::IsNewEpisode(const BroadcastRoundModelPtr& round) {
    return round->Data->Episode != 1 && round->Data->Round == 1;
}

bool EpisodeViewModel::IsPerfectClear(const BroadcastRoundModelPtr& round) { return round->IsPerfectCleared(); }

bool EpisodeViewModel::IsAllClearedEpisode(int episode) const {
    return Lists::All(GetEpisode(episode)->Rounds, &BroadcastRoundModel::IsCleared);
}

int EpisodeViewModel::GetTotalGoldBadgeAmount() const {
    return Lists::Count(AllRounds(), &BroadcastRoundModel::HasBadge);
}

int EpisodeViewModel::GetSpecificEpisodeClearRoundAmount(int episode) const {
    return Lists::Count(GetEpisode(episode)->Rounds, &BroadcastRoundModel::IsCleared);
}

int EpisodeViewModel::GetSpecificEpisodePerfectClearRoundAmount(int episode) const {
    return Lists::Count(GetEpisode(episode)->Rounds, &BroadcastRoundModel::IsPerfectCleared);
}

std::pair<bool, int> EpisodeViewModel::IsPossibleToMoveRound(int roundIndex) const {
    // -1 stands for the selected round, which is taken as reachable without a look at its lock.
    if (roundIndex == -1) return {true, SelectedRoundIndex()};
    const BroadcastRoundModelPtr round = _roundModels.at(roundIndex);
    if (round->IsUnlock) return {true, roundIndex};
    const EpisodeRound* row = round->Data;
    // For a locked round the pair names the round before it. Round 4 looks at place 4 - 2 = 2,
    // which is round 3, and round 1 of episode 5 leads to the last round of episode 4. This relies
    // on an episode's rounds being listed in order and without gaps.
    const auto before = row->Round > 1 ? GetEpisode(row->Episode)->Rounds.at(row->Round - 2)
                                       : GetEpisode(row->Episode - 1)->Rounds.back();
    return {false, before->Data->Index};
}

void EpisodeViewModel::SetRound(int roundIndex) { SetRound(_roundModels.at(roundIndex)); }

void EpisodeViewModel::SetRound(const EpisodeRoundModelPtr& roundModel) {
    // A round of another kind clears the selection, and the goal fish then stays as it was. After
    // that RowOf(nullptr) throws.
    SelectedRoundModel = std::dynamic_pointer_cast<BroadcastRoundModel>(roundModel);
    if (SelectedRoundModel) SetTargetFishNameTerm(SelectedRoundModel);
}

void EpisodeViewModel::SetNextRound() {
    // Must be looked up before the unlock at the end, which changes the answer. An episode that
    // NoticeVm reports as checked is not marked as new again.
    const BroadcastRoundModelPtr next = NextRoundModel();
    if (!NoticeVm->CheckedBroadcastRoundIndex(next->Data->Episode)) {
        GetEpisode(next->Data->Episode)->IsNew = IsNewEpisode(next);
        if (IsNewEpisode(next)) NoticeVm->SetNewBroadcastNoticeState(true);
    }
    next->IsUnlock = true;
}

const Fish* EpisodeViewModel::GetSelectedEpisodeRoundGoalFishData() const {
    return Fish::Manager.GetItemByIndex(RowOf(nullptr)->GoalFishIndex);
}

// Both objects gather over the landings of one round, so they are emptied before the next one.
// Analytics takes its FirstTime part with it.
void EpisodeViewModel::ResetRoundState() {
    RewardBox.Clear();
    Analytics.Reset();
}

// Texts

std::string EpisodeViewModel::GetSelectedEpisodeName() const { return FromName(RowOf(nullptr)->NameTerm); }

void EpisodeViewModel::SetTargetFishNameTerm(const EpisodeRoundModelPtr& round) {
    SetGoalFishParam(RowOf(round)->GoalFishIndex);
}

std::string EpisodeViewModel::GetConditionString(const EpisodeRound* row) {
    switch (row->GoldBadgeRequire) {
        case GoldBadgeRequire::GoalFishLength:
        case GoldBadgeRequire::GoalFishSumlength: return FishUnitTool::ToFishLengthString(row->GoldBadgeValue);
        case GoldBadgeRequire::GoalFishCounts: return FormatValue(row->GoldBadgeValue);
        case GoldBadgeRequire::GoalFishSumweight: return FishUnitTool::ToWeightString(row->GoldBadgeValue);
        default: return "";
    }
}

std::string EpisodeViewModel::GetRoundBadgeConditionString(const BroadcastRoundModelPtr& round) const {
    return Format(FromName(RowOf(round)->GoldBadgeRequireTerm), GetConditionString(RowOf(round)));
}

std::string EpisodeViewModel::GetRoundBadgeConditionStringWithGoalFishName(const BroadcastRoundModelPtr& round) const {
    return GoalFishName(RowOf(round)) + " " + GetRoundBadgeConditionString(round);
}

std::string EpisodeViewModel::GetStarRequireConditionString(const BroadcastRoundModelPtr& round, int arrayIndex) const {
    const EpisodeRound* row = RowOf(round);
    const std::string wording = FromName(row->StarRequireTerm.at(arrayIndex));
    const StarRequire require = row->StarRequire.at(arrayIndex);
    std::string value = row->StarValue.at(arrayIndex);
    // A requirement without a name gets its wording as it stands, with no value filled in.
    if (!IsNamed(require)) return wording;
    // The wordings of an episode's last round take the goal fish first and the value second, while
    // those of the other rounds take the value alone. The arguments must keep that order.
    if (row->Round != NumberOfRound) return Format(wording, value);
    if (require == StarRequire::CatchGoalFishLength) value = FishUnitTool::ToFishLengthString(ParseFloat(value));
    if (require == StarRequire::CatchGoalFishSumweight) value = FishUnitTool::ToWeightString(ParseFloat(value));
    return Format(wording, GoalFishName(row), value);
}

std::vector<std::string> EpisodeViewModel::RoundMissionString(const EpisodeRoundModelPtr& round) const {
    const auto own = std::dynamic_pointer_cast<BroadcastRoundModel>(round);
    const EpisodeRound* row = RowOf(own);
    // The last round's badge text leaves out the goal fish. RequestEpisodeComplete gives that
    // badge for any star, not for reaching a target.
    std::vector missions{row->Round == NumberOfRound ? GetRoundBadgeConditionString(own)
                                                     : GetRoundBadgeConditionStringWithGoalFishName(own)};
    for (int star = 0; star < std::ssize(row->StarRequireTerm); ++star)
        missions.push_back(GetStarRequireConditionString(own, star));
    return missions;
}

// What the player owns

WaitForResponse<EpisodeDataPacket::Res> EpisodeViewModel::RequestEpisodeData() {
    return Send<EpisodeDataPacket>().OnSuccess(this, [this](const auto& response) {
        // Takes back the extra unlock of an earlier SetNextRound. Without this, a second request
        // would find the next locked round one further on and open it too.
        for (const auto& [index, round] : _roundModels) round->IsUnlock = round->IsCleared();
        for (const auto& owned : response.episode_datas) {
            // GetRound would answer an unknown index with the first round, and that round's stars
            // would be overwritten.
            if (_roundModels.contains(owned.episode_index)) GetRound(owned.episode_index)->SetFromServer(owned);
        }
        // Cleared rounds are unlocked by now, so this opens the first one that is not cleared. It
        // also makes sure that PlayableLastRoundModel has a round to select, even for a player who
        // owns nothing yet.
        SetNextRound();
        SetRound(PlayableLastRoundModel());
        ApplyContinuityData(response);
        if (response.reward_data) ApplyClaims(*response.reward_data);
    });
}

void EpisodeViewModel::ApplyClaims(const Common::EpisodeRewardData& claims) {
    for (const auto& claim : claims.gold_badge) {
        // A claim names a reward row, and that row names the episode on which the claim is kept.
        GetEpisode(GoldBadgeReward::Manager.GetItemByIndex(claim.gold_badge_index)->Episode)
            ->SetGoldbadgeRewardData(claim);
    }
    for (const auto& claim : claims.star)
        GetEpisode(StarReward::Manager.GetItemByIndex(claim.star_index)->Episode)->SetStarRewardData(claim);
}

WaitForResponse<GetStarBadgeRewardPacket::Res> EpisodeViewModel::RequestGetStarBadgeReward(
    int rewardIndex, BroadcastEpisodeModelPtr episode, StarBadgeType type) {
    return Send<GetStarBadgeRewardPacket>(
               {.episode_index = episode->Rounds.at(0)->Data->Episode, .reward_index = rewardIndex, .get_type = type})
        .OnSuccess(this, [=, this](const auto& response) {
            // The claim is marked when the server has granted it, so a refused request leaves it
            // open. The captured pointer keeps the episode alive until then.
            type == StarBadgeType::GoldBadge ? episode->GetGoldBadgeReward() : episode->GetStarBadgeReward(rewardIndex);
            _playerVm->IncreaseCurrencies(response.reward_currency);
            _itemVm->ObtainGears(response.reward_gear);
            _mailVm->AddMails(response.reward_post);
        });
}

// One round: begin, then a fish for each cast and a report of each landing, then the completion

WaitForResponse<EpisodeBeginPacket::Res> EpisodeViewModel::RequestCampaignStageBegin() {
    // The row is held from before the request, so the energy is taken for the round that was
    // begun, even if the selection changes before the answer.
    const EpisodeRound* row = RowOf(nullptr);
    // Runs before the request goes out, so a refused begin also drops the results of the round
    // before.
    ResetRoundState();
    return Send<EpisodeBeginPacket>({.episode_index = row->Index}).OnSuccess(this, [=, this](const auto& response) {
        _cookingVm->ResetSaveCount();
        _playerVm->DecreaseCurrency(CurrencyType::Energy, row->RequriredEnergyAmount);
        _playerVm->CheckMakeEnergy(CurrencyType::Energy, false, response.energy_make_date);
    });
}

WaitForResponse<EpisodeGetFishPacket::Res> EpisodeViewModel::RequestCampaignStageMakeFish(
    CastingDecisionResult castingDecision) {
    return Send<EpisodeGetFishPacket>(
        {.casting_value = Fighting::BitingFishGenerator::GetBitFishRate(castingDecision)});
}

WaitForResponse<EpisodeSuccessPacket::Res> EpisodeViewModel::RequestEpisodeRoundSuccess(int catchCount) {
    const EpisodeRound* row = RowOf(nullptr);
    // Comes before the star check below, which reads the counters of the fight.
    CountLandedFish();
    const Fighting::BiteFishInfo& landed = FightingVm->BittenFish();
    // One landing that reaches the target is enough for the round: TargetAchieve stays true once
    // set, while IsNowTargetAchieve is judged anew each time. A fish that is not the goal does not
    // count, whatever its length.
    Analytics.IsNowTargetAchieve = landed.IsGoalFish && ReachesTarget(row, catchCount, landed.Length);
    Analytics.TargetAchieve |= Analytics.IsNowTargetAchieve;
    CheckRoundMissionState();
    if (FishCollectionVm->CheckBroadcastModeFishCollectionReward(row->Season, row->Episode)) {
        NoticeVm->SetFishCollectionRewardBroadcast(row->Episode);
    }

    // If the report is refused, the catch is shown without gains and records, not with those of the fish before.
    RewardBox.Gold = RewardBox.Exp = 0;
    RewardBox.MyFishingRecord.reset();
    RewardBox.AreaBestFishRecord = RewardBox.FriendFishRecord = std::nullopt;
    RewardBox.AccidentalMissionData.reset();
    return Send<EpisodeSuccessPacket>().OnSuccess(this, [this](const auto& response) {
        // The assignments run from right to left. After landings of 100 and 50 gold, Gold is 50
        // and AccumulatedGold is 150.
        RewardBox.AccumulatedGold += RewardBox.Gold = response.get_gold;
        RewardBox.AccumulatedExp += RewardBox.Exp = response.get_exp;
        RewardBox.MyFishingRecord = response.my_fishing_rank_data;
        RewardBox.AreaBestFishRecord = response.fishing_rank_data;
        RewardBox.FriendFishRecord = response.friend_fishing_rank_data;
        RewardBox.AccidentalMissionData = response.get_mission;
        if (response.get_box) RewardBox.RewardBoxes.emplace(RewardBox.RewardBoxes.begin());
    });
}

void EpisodeViewModel::CheckRoundMissionState() {
    const EpisodeRound* row = RowOf(nullptr);
    for (int star = 0; star < std::ssize(Analytics.HasStars); ++star) {
        const StarRequire require = row->StarRequire.at(star);
        // A star already won is passed over, so its notice is queued once, and a later, shorter
        // fish cannot take the star back.
        if (Analytics.HasStars[star] || !IsStarWon(require, row->StarValue.at(star), *FightingVm)) continue;
        Analytics.HasStars[star] = true;
        Analytics.NoticeStarConditionList.push_back({star, require, row->StarValue[star]});
    }
}

WaitForResponse<EpisodeCompletePacket::Res> EpisodeViewModel::RequestEpisodeComplete(bool isFirstRank, int rank) {
    const bool isFinale = RowOf(nullptr)->Round == NumberOfRound;
    // The last round of an episode gives its badge for any star. Elsewhere the target must have
    // been reached and the player must rank first: first place without the target gives none. This
    // is set before sending because the packet and, later, KeepRoundResult read it.
    Analytics.HasBadge = isFinale ? Analytics.IsClear() : Analytics.TargetAchieve && FightingVm->Analytics.Ranking == 1;
    return Send<EpisodeCompletePacket>({.is_first_rank = isFirstRank,
                                        .get_star_1 = Analytics.HasStars[0],
                                        .get_star_2 = Analytics.HasStars[1],
                                        .get_star_3 = Analytics.HasStars[2],
                                        .get_gold_badge = Analytics.HasBadge,
                                        .round_rank = rank})
        .OnSuccess(this, [this](const auto& response) {
            // The order matters. KeepRoundResult compares with what was owned before, and
            // GrantRewards passes on RewardBox after ListRewards has put the roulette result
            // there.
            KeepRoundResult();
            ListRewards(response);
            GrantRewards(response);
            NoticeVm->SetEpisodeRewardEventNotice(false);
        });
}

/// What is owned only ever grows.
void EpisodeViewModel::KeepRoundResult() {
    BroadcastRoundModel& round = *SelectedRoundModel;
    // Asked before the stars are copied below, after which the round would count as cleared
    // already and this would come out false.
    Analytics.FirstTime.IsClearRound = !round.IsCleared() && Analytics.IsClear();
    // A badge that was owned before is not reported as new and does not move the cooperation
    // rounds on.
    if (Analytics.HasBadge && !round.HasBadge) {
        round.HasBadge = Analytics.FirstTime.HasBadge = true;
        _cooperationVm->SetNextRound();
    }
    for (size_t star = 0; star < round.HasStars.size(); ++star) {
        // std::exchange marks the star as owned and tells whether it was so before. With star 1
        // owned and stars 1 and 2 won now, StarCount rises by 1. The && keeps a star that was not
        // won from being marked.
        if (Analytics.HasStars[star] && !std::exchange(round.HasStars[star], true)) ++Analytics.FirstTime.StarCount;
    }
    // Replaying an earlier round opens nothing. This is asked after the stars are stored, since a
    // first clear shows in IsCleared from then on.
    if (SelectedRoundModel == PlayableLastRoundModel() && round.IsCleared()) SetNextRound();
}

void EpisodeViewModel::ListRewards(const EpisodeCompletePacket::Res& response) {
    // The final sums from the server replace those added up over the landings.
    RewardBox.AccumulatedGold = response.fixed_gold;
    RewardBox.AccumulatedExp = response.fixed_exp;
    Lists::Append(RewardBox.RewardCurrencies, response.reward_currency);
    RewardBox.AddItems(response.reward_currency);
    RewardBox.AddItems(response.reward_gear);
    RewardBox.AddGiftBoxes(response.reward_friendship_gift_count);
    Lists::Append(RewardBox.SupporterExps, response.supporter_get_exp);
    RewardBox.SetRoulette(response.roulette_reward_index, response.roulette_reward_gear,
                          response.roulette_reward_currency);
}

/// The result screen adds the experience, level by level.
void EpisodeViewModel::GrantRewards(const EpisodeCompletePacket::Res& response) {
    _playerVm->IncreaseCurrency(CurrencyType::FriendshipGiftBox, response.reward_friendship_gift_count);
    // The landings changed RewardBox alone and not the player's gold, so the round's gold is
    // credited here, once.
    _playerVm->IncreaseCurrency(CurrencyType::Gold, response.fixed_gold);
    _playerVm->IncreaseCurrencies(response.reward_currency);
    _itemVm->ObtainGears(response.reward_gear);
    _supporterVm->SetEquippedSupporterExpListFromServer(response.supporter_get_exp);
    GrantRouletteReward(RewardBox);
}

}  // namespace Lurewick
