/*
 * Seats the anglers of a round and ranks them by the round's requirement. An Init puts the player
 * in through Begin and the others through AddRival, so Anglers and RivalAnglers point to the same
 * models and a changed total shows in both. Ranking reorders Anglers alone; RivalAnglers keeps the
 * seating order. The rolls for a next catch read _round or _cooperateMode, so the Init that sets
 * that pointer has to run before them.
 */
#include "fighting/anglers/AnglerFishingSystem.h"

#include "MasterData/RivalTables.h"
#include "engine/core/Random.h"
#include "state/cooperation/CooperationModels.h"
#include "state/fight/BitingFishGenerator.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {
namespace {

using namespace MasterData;
using enum MasterData::GoldBadgeRequire;

// The supporter row comes from the one the user has chosen, and the position sets how fast the
// gauge charges.
template <class User>
AnglerModelPtr Seated(const std::shared_ptr<User>& user, std::size_t position) {
    const Supporter* row = Supporter::Manager.GetItemByIndex(user->SupporterModel->Index);
    return std::make_shared<AnglerModel>(row, user, static_cast<int>(position));
}

AnglerModelPtr Seated(const UserMatchModelPtr& user) {
    return std::make_shared<AnglerModel>(Supporter::Manager.GetItemByIndex(user->McIndex), user);
}

// Compares the pair (first, second), so the second field only breaks ties: (30, 5) comes before
// (30, 2). Anglers equal in both keep the order they had, because the sort is stable.
void SortDescending(std::vector<AnglerModelPtr>& anglers, auto first, auto second) {
    std::ranges::stable_sort(anglers, std::greater(), [=](const AnglerModelPtr& angler) {
        return std::pair((*angler).*first, (*angler).*second);
    });
}

}  // namespace

void AnglerFishingSystem::Begin(MasterData::GoldBadgeRequire goldBadgeRequire, AnglerModelPtr player,
                                bool isTournament) {
    GoldBadgeRequire = goldBadgeRequire;
    isTournamentMode = isTournament;
    PlayerAngler = Anglers.emplace_back(std::move(player));
    PlayerAngler->Reset();
}

// The pointer is copied into the first list before it is moved into the second; the other way
// round would store a null. The returned reference is to the model, so it stays valid when the
// lists grow.
AnglerModel& AnglerFishingSystem::AddRival(AnglerModelPtr rival) {
    Anglers.push_back(rival);
    return *RivalAnglers.emplace_back(std::move(rival));
}

void AnglerFishingSystem::Init(const EpisodeRound* round, int playerSupporterIndex, std::int64_t userSerialNumber,
                               std::string playerName) {
    _round = round;
    AnglerSerialNumberPlayer = userSerialNumber;
    Begin(round->GoldBadgeRequire, std::make_shared<AnglerModel>(userSerialNumber, std::move(playerName)));
    const SupporterType own = Supporter::Manager.GetItemByIndex(playerSupporterIndex)->Type;
    for (const Supporter* row : TableExtension::GetItemsByCategoryLevel(Supporter::Manager, SupporterCategory::Mc, 1)) {
        if (row->Type == own) continue;
        AnglerModel& rival = AddRival(std::make_shared<AnglerModel>(row));
        // Reset has to come before the roll, since it would wipe the times and the fish that
        // SetNextFishing fills in.
        rival.Reset();
        SetNextFishing(rival);
    }
}

void AnglerFishingSystem::Init(const CooperateMode* mode, UserCooperationModelPtr playerData,
                               const Users<UserCooperationModel>& userDatas) {
    _cooperateMode = mode;
    Begin(mode->GoalType, Seated(playerData, 0));
    for (const auto& user : userDatas) {
        // Entries with serial number 0 are skipped and use up no position. The size is read before
        // the rival is added, so the first rival gets position 0, like the player.
        if (user->UserSn != 0) AddRival(Seated(user, RivalAnglers.size())).Reset();
    }
}

void AnglerFishingSystem::Init(const TournamentStage* stage, TournamentPlayUserModelPtr playerData,
                               const Users<TournamentPlayUserModel>& userDatas) {
    Begin(stage->GoalConditionType, Seated(playerData, 0), true);
    for (const auto& user : userDatas) {
        if (user->UserSn == 0) continue;
        AnglerModel& rival = AddRival(Seated(user, RivalAnglers.size()));
        // Rivals bring the totals from their records and compete with them from the start, so they
        // are not Reset here.
        rival.GoalFishCount = user->FishCount;
        rival.GoalFishMaxLength = user->FishLength;
        rival.GoalFishMaxWeight = user->FishWeight;
        rival.GoalFishTotalLength = user->FishTotalLength;
        rival.GoalFishTotalWeight = user->FishTotalWeight;
    }
}

void AnglerFishingSystem::Init(MasterData::GoldBadgeRequire goldBadgeRequire, UserMatchModelPtr playerData,
                               const Users<UserMatchModel>& userDatas) {
    Begin(goldBadgeRequire, Seated(playerData));
    for (const auto& user : userDatas) AddRival(Seated(user)).Reset();
}

void AnglerFishingSystem::Deinit() {
    Anglers.clear();
    RivalAnglers.clear();
}

// A computer rival is found by the number of its SupporterType, which is its serial number.
AnglerModelPtr AnglerFishingSystem::GetAngler(std::int64_t sn) const {
    const auto found = std::ranges::find(Anglers, sn, &AnglerModel::SerialNumber);
    return found == Anglers.end() ? nullptr : *found;
}

void AnglerFishingSystem::SetNextFishing(AnglerModel& angler) const {
    const AiStatus* status =
        TableExtension::GetItemBySupporterGroup(AiStatus::Manager, angler.SupporterType, _round->AiGroupId);
    if (!status) {
        // An infinite cast never runs out, so the angler stays in the ranking without a catch.
        angler.CastingTime = std::numeric_limits<float>::infinity();
        return;
    }
    angler.SetTime(*status);
    const BiteFishPtr fish = BitingFishGenerator::CreateFish(_round, status, angler.SuccessCount);
    const int landingChance = Random::Range(status->LandingProbMin, status->LandingProbMax + 1);
    // The outcome is rolled together with the fish, before the fight starts. A chance of 0 never
    // lands, as no roll from 0 upwards is below it.
    angler.SetBitFish(*fish, Random::Range(0, 100) < landingChance);
}

// Needs an angler with a cooperation record and at least one catch left in its batch.
void AnglerFishingSystem::SetNextFishingForCooperation(AnglerModel& angler) const {
    angler.SetBiteFishInfoForCooperationAi(*_cooperateMode);
}

void AnglerFishingSystem::SortBySize() {
    SortDescending(Anglers, &AnglerModel::GoalFishMaxLength, &AnglerModel::GoalFishMaxWeight);
}

void AnglerFishingSystem::SortByCount() {
    SortDescending(Anglers, &AnglerModel::GoalFishCount, &AnglerModel::GoalFishTotalWeight);
}

void AnglerFishingSystem::SortByTotalWeight() {
    // Equal total weights are decided by total length in a tournament and by the number of fish
    // elsewhere.
    if (isTournamentMode) {
        SortDescending(Anglers, &AnglerModel::GoalFishTotalWeight, &AnglerModel::GoalFishTotalLength);
    } else {
        SortDescending(Anglers, &AnglerModel::GoalFishTotalWeight, &AnglerModel::GoalFishCount);
    }
}

void AnglerFishingSystem::SortByTotalLength() {
    SortDescending(Anglers, &AnglerModel::GoalFishTotalLength, &AnglerModel::GoalFishTotalWeight);
}

void AnglerFishingSystem::RankAnglers() {
    switch (GoldBadgeRequire) {
        case GoalFishLength: SortBySize(); break;
        case GoalFishCounts: SortByCount(); break;
        case GoalFishSumweight:
        case GetStar3: SortByTotalWeight(); break;
        case GoalFishSumlength: SortByTotalLength(); break;
        default: break;
    }
    const int count = static_cast<int>(Anglers.size());
    // Lengths of 40, 25, 0 and 0 give the ranks 1, 2, 4 and 4. A requirement without a sort above
    // ranks in the present order.
    for (int i = 0; i < count; ++i) Anglers[i]->Rank = Anglers[i]->GoalFishMaxLength == 0 ? count : i + 1;
}

// Three anglers with 2, 0 and 5 goal fish give 7 under GoalFishCounts. A requirement that is not
// listed here adds nothing and leaves 0.
float AnglerFishingSystem::JointTotal() const {
    float sum = 0;
    for (const auto& angler : Anglers) {
        switch (GoldBadgeRequire) {
            case GoalFishCounts: sum += angler->GoalFishCount; break;
            case GoalFishSumlength: sum += angler->GoalFishTotalLength; break;
            case GoalFishSumweight:
            case GetStar3: sum += angler->GoalFishTotalWeight; break;
            default: break;
        }
    }
    return sum;
}

}  // namespace Lurewick::Fighting
