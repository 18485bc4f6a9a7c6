/*
 * Keeps who an angler is, its present catch and its totals. The constructors for the modes pass
 * through the private one and differ in the skill column, the serial number and the user record. A
 * catch is filled in by SetTime and SetBitFish, or in cooperation from the server's batch, and
 * RecordCatch then adds it to the totals. Gains and costs of the gauge both go through
 * AddSkillGauge, which keeps it in range.
 */
#include "fighting/anglers/AnglerModel.h"

#include "MasterData/FishTables.h"
#include "MasterData/RivalTables.h"
#include "engine/core/Random.h"
#include "kit/LocalizeHelper.h"
#include "state/cooperation/CooperationModels.h"
#include "state/fight/FightingViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::Supporter;

constexpr float ShortestCompanionFight = 20;
constexpr float FightSecondsPerHp = 10;

/// Staggered, so that the companions do not all use their skills at once.
float GaugeChargeAt(int position) { return 1.4f + 0.2f * position; }

}  // namespace

AnglerModel::AnglerModel(std::int64_t serialNumber, std::string name)
    : Name(std::move(name)), SerialNumber(serialNumber) {}

AnglerModel::AnglerModel(const Supporter* row, int skillIndex, std::int64_t serialNumber, std::string name)
    : AnglerModel(serialNumber, std::move(name)) {
    SupporterIndex = row->Index;
    SupporterType = row->Type;
    IconName = row->IconName;
    Skill = MasterData::Skill::Manager.GetItemByIndex(skillIndex);
}

// The type number doubles as the serial number, which lets a rival be looked up by its
// SupporterType.
AnglerModel::AnglerModel(const Supporter* row)
    : AnglerModel(row, row->SkillIndex, ToInt(row->Type), LocalizeHelper::FromName(row->NameTerm)) {}

AnglerModel::AnglerModel(const Supporter* row, UserCooperationModelPtr user, int position)
    : AnglerModel(row, row->CorpSkillIndex, user->UserSn, user->Nickname) {
    CountryCode = user->CountryCode;
    SupporterLevel = user->SupporterModel->Level;
    // Position 0 gains 1.4 a second, position 2 gains 1.8.
    chargeSkillGuageValue = GaugeChargeAt(position);
    // The move comes last because the lines before it still read from user.
    UserCooperationModel = std::move(user);
}

AnglerModel::AnglerModel(const Supporter* row, TournamentPlayUserModelPtr user, int position)
    : AnglerModel(row, row->CorpSkillIndex, user->UserSn, user->NickName) {
    SupporterLevel = user->SupporterModel->Level;
    chargeSkillGuageValue = GaugeChargeAt(position);
    TournamentPlayUserModel = std::move(user);
}

// Level and charge rate stay 0 here; an opponent's gauge is set from what its own device reports.
AnglerModel::AnglerModel(const Supporter* row, UserMatchModelPtr user)
    : AnglerModel(row, row->SkillIndex, user->UserSn, user->Name) {
    CountryCode = user->CountryCode;
    UserMatchModel = std::move(user);
}

// Clears the catch, the totals and the gauge. Identity, user record, CurrentState and the server's
// batch stay as they are.
void AnglerModel::Reset() {
    FishLength = FishWeight = 0;
    ReadyDelayTime = CastingTime = SuccessFailTime = PlayTime = 0;
    GoalFishMaxWeight = GoalFishTotalWeight = GoalFishMaxLength = GoalFishTotalLength = 0;
    IsSuccess = IsGoalFish = IsFailureFromSkill = false;
    GoalFishCount = SuccessCount = 0;
    SkillGauge.Set(0);
    Rank = FightingAnalytics::LastPlace;
}

void AnglerModel::SetTime(const MasterData::AiStatus& status) {
    ReadyDelayTime = Random::Range(status.ReadyMin, status.ReadyMax);
    CastingTime = Random::Range(status.CastingMin, status.CastingMax);
    PlayTime = Random::Range(status.FightingMin, status.FightingMax);
}

// The Fish of the info must not be null, since its type is read here. The success is stored now,
// though the fight is still to come.
void AnglerModel::SetBitFish(const BiteFishInfo& fishInfo, bool success) {
    IsGoalFish = fishInfo.IsGoalFish;
    FishLength = fishInfo.Length;
    FishWeight = fishInfo.Weight;
    FishType = fishInfo.Fish->Type;
    IsSuccess = success;
    fishes = fishInfo.fishes;
}

void AnglerModel::SetBiteFishInfoForCooperationAi(const MasterData::CooperateMode& mode) {
    // With no catch left, at() throws. The fish are copied, so hooked refers to the angler's own
    // list and not to the batch.
    fishes = FriendFishSizeDataList.at(0).fish_size_datas;
    const Packet::Common::FishSizeData& hooked = fishes.at(0);
    const MasterData::Fish* species = MasterData::Fish::Manager.GetItemByIndex(hooked.fish_index);
    IsGoalFish = hooked.fish_index == mode.GoalFishIndex;
    FishLength = hooked.fish_length;
    FishWeight = hooked.fish_weight;
    FishType = species->Type;

    ReadyDelayTime = Random::Range(2.f, 3.f);
    CastingTime = Random::Range(2.f, 4.f);
    SuccessFailTime = Random::Range(2.f, 3.f);
    // Values below 1 count as 1, which also keeps the division below from dividing by zero.
    const float strength = std::max(UserCooperationModel->StatusModel.SkillValue, 1.f);
    // With 8 Hp, a strength of 2 gives 40 seconds; a strength of 10 would give 8, which is raised
    // to 20.
    PlayTime = std::max(species->Hp * FightSecondsPerHp / strength, ShortestCompanionFight);
}

void AnglerModel::SetBiteFishesForCooperationAi(const std::vector<Packet::Common::FriendFishSizeData>& batch) {
    FriendFishSizeDataList.assign(batch.begin(), batch.end());
    // Leaves each remaining entry with at least one fish, which SetBiteFishInfoForCooperationAi
    // relies on when it takes the first.
    std::erase_if(FriendFishSizeDataList, [](const auto& entry) { return entry.fish_size_datas.empty(); });
}

void AnglerModel::RecordCatch() {
    if (!IsGoalFish) return;
    for (const auto& fish : fishes) {
        ++GoalFishCount;
        GoalFishTotalWeight += fish.fish_weight;
        GoalFishTotalLength += fish.fish_length;
    }
    // The two maxima are independent: catches of 40 length and 900 weight, then 35 and 1200, give
    // 40 and 1200.
    GoalFishMaxLength = std::max(GoalFishMaxLength, FishLength);
    GoalFishMaxWeight = std::max(GoalFishMaxWeight, FishWeight);
}

void AnglerModel::AddSkillGauge(float value) {
    SkillGauge.Set(std::clamp<float>(SkillGauge.Value() + value, 0, SkillSystem::MAX_SKILL_VALUE));
}

// Spending 2.7 points takes two steps off the gauge. Spending more than there is leaves it at 0.
void AnglerModel::SpendSkillPoints(float points) { AddSkillGauge(-std::trunc(points) * SkillSystem::GAUGE_STEP_VALUE); }

// Skill must be set, which it is not for the player of a broadcast round.
bool AnglerModel::CanAffordSkill() const {
    return SkillGauge.Value() >= Skill->NeedCost * SkillSystem::GAUGE_STEP_VALUE;
}

// The pointer leads into the user record and is valid only while that record lives.
const AvatarModel* AnglerModel::Avatar() const {
    if (UserMatchModel) return &UserMatchModel->Avatar;
    if (UserCooperationModel) return &UserCooperationModel->Avatar;
    return TournamentPlayUserModel ? &TournamentPlayUserModel->AvatarModel : nullptr;
}

}  // namespace Lurewick::Fighting
