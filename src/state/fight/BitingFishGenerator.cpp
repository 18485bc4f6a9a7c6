/*
 * Builds a fish's fighting stats from its species row and a length and weight. All makers go
 * through FromSpecies, then adjust the result: an episode round scales HP and defence, and a match
 * swaps in stats from another table. The rival's maker first rolls species and size, then reuses
 * the episode maker; the test maker rolls only the size. Apart from the rival's, the results leave
 * their fish list empty for the caller to fill.
 */
#include "state/fight/BitingFishGenerator.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/RivalTables.h"
#include "engine/core/Math.h"

namespace Lurewick::Fighting::BitingFishGenerator {
namespace {

/// Per ten thousand, from the round's commonest fish to its rarest.
constexpr std::array RarityRates{3500, 2750, 2000, 1250, 500};
constexpr int RivalGoalFishBonus = 3000;
constexpr float EqualTypeWeight = 1.0f;
constexpr float NotEqualTypeWeight = 0.5f;

// A template because species rows and match rows are separate types that share these five columns.
// It overwrites all five, so the last row taken wins.
template <class Row>
void TakeStats(BiteFishInfo& info, const Row& row) {
    info.FishLevel = row.Level;
    info.Strength = row.Strength;
    info.Defence = row.Defence;
    info.Hp = row.Hp;
    info.Dexterity = row.Dexterity;
}

BiteFishPtr FromSpecies(const FishSizeData& size, bool isGoalFish) {
    const auto info = std::make_shared<BiteFishInfo>();
    info->Fish = MasterData::Fish::Manager.GetItemByIndex(size.fish_index);
    info->Length = size.fish_length;
    info->Weight = size.fish_weight;
    info->IsGoalFish = isGoalFish;
    TakeStats(*info, *info->Fish);
    return info;
}

/// A special fish brings up to two slightly smaller ones along.
void AddSchool(BiteFishInfo& info) {
    // The upper bound is exclusive: 0, 1 or 2 extra fish. Length and weight shrink by separate
    // draws of 1 to 10 percent, so a companion's weight does not follow from its length.
    for (int extra = Random::Range(0, 3); extra > 0; --extra) {
        const float length = info.Length * (1 - Random::Range(0.01f, 0.1f));
        const float weight = info.Weight * (1 - Random::Range(0.01f, 0.1f));
        info.fishes.push_back({info.Fish->Index, length, weight});
    }
}

}  // namespace

float GetBitFishRate(CastingDecisionResult castingDecision) {
    switch (castingDecision) {
        case CastingDecisionResult::Perfect: return 0.1f;
        case CastingDecisionResult::Nice: return 0.05f;
        default: return 0;
    }
}

BiteFishPtr CreateFish(const MasterData::EpisodeRound* episodeRound, const FishSizeData& size, int targetFishIndex) {
    const auto info = FromSpecies(size, size.fish_index == targetFishIndex);
    // Both products lose their fraction: 101 HP with a correction of 1.5 become 151. Defence is
    // cut too, though its field is a float.
    info->Hp = TruncateToInt(episodeRound->FishCorrection * info->Hp);
    info->Defence = std::trunc(info->Defence * episodeRound->FishCorrection);
    return info;
}

BiteFishPtr CreateFishByCooperate(const FishSizeData& size, int targetFishIndex) {
    return FromSpecies(size, size.fish_index == targetFishIndex);
}

BiteFishPtr CreateFishByTournament(const FishSizeData& size, int targetFishIndex) {
    return FromSpecies(size, size.fish_index == targetFishIndex);
}

BiteFishPtr CreateFishByMatch(const FishSizeData& size, int targetFishIndex, float minSkillValue) {
    const auto info = FromSpecies(size, size.fish_index == targetFishIndex);
    // The species is looked up first because its type helps to choose the row. Only the five stats
    // are replaced; size and goal flag stay.
    TakeStats(*info, *MasterData::TableExtension::GetItemByLimitSkillValue(MasterData::BattleFishStatus::Manager,
                                                                           info->Fish->Type, minSkillValue));
    return info;
}

BiteFishPtr CreateFish(const MasterData::EpisodeRound* episodeRound, const MasterData::AiStatus* status,
                       int successCount) {
    // With a goal rate of 1000 the sum is 4000, a 40 percent chance. From a sum of 10000 on, the
    // goal fish is certain.
    const bool isGoalFish = episodeRound->GoalFishRate + RivalGoalFishBonus > Random::Range(0, 10000);
    // The drawn position indexes the round's list, which must therefore be ordered from common to
    // rare and have an entry for each of the five rates.
    const int index =
        isGoalFish ? episodeRound->GoalFishIndex : episodeRound->FishIndexList.at(Util::ChoiceIndex(RarityRates));
    const MasterData::Fish* row = MasterData::Fish::Manager.GetItemByIndex(index);
    const float bigFishRate = Random::Range(status->BigFishRateMin, status->BigFishRateMax);
    const float jitter = Random::Range(9500, 10500) * 0.0001f;
    // Each earlier success lengthens the next fish: with a plus of 0.05, two successes and a roll
    // of 0.9, the factor is exactly 1.
    const float length = (status->BigFishRatePlus * successCount + bigFishRate) * row->BaseLength;
    // Weight follows the square of the length: twice the base length gives four times the base
    // weight, give or take 5 percent.
    const float weight = jitter * row->BaseWeight * (length * length) / (row->BaseLength * row->BaseLength);

    const FishSizeData size{index, length, weight};
    const auto info = CreateFish(episodeRound, size, index);
    // The call above got the fish's own index as target, so its flag is true whatever was rolled;
    // this puts the rolled result back.
    info->IsGoalFish = isGoalFish;
    // Must come before AddSchool, which appends, so that the hooked fish stays first.
    info->fishes = {size};
    if (row->Type == MasterData::FishType::Special) AddSchool(*info);
    return info;
}

BiteFishPtr CreateFish(int fishIndex, CastingDecisionResult castingDecision, MasterData::FishType equipmentType) {
    const MasterData::Fish* row = MasterData::Fish::Manager.GetItemByIndex(fishIndex);
    const float length = CalculateLength(row, GetBitFishRate(castingDecision), equipmentType);
    return FromSpecies({fishIndex, length, CalculateWeight(row, length)}, false);
}

// A rate of 0.1 with matching type gives 0.6 to 0.9 of the base length, with another type 0.55 to
// 0.85. At rate 0 it is half the base length. The noise of up to 0.01 is added on top, unscaled.
float CalculateLength(const MasterData::Fish* fish, float bigFishRate, MasterData::FishType equipmentType) {
    const float noise = Random::Range(0.0f, 0.01f);
    const float growth = Random::Range(0.0f, 3 * bigFishRate);
    return noise + fish->BaseLength * (growth + 0.5f + CalculateTypeWeight(fish, equipmentType) * bigFishRate);
}

// Unlike a rival's fish, this one gains weight with the square root of its length: four times the
// base length only doubles the weight. The base length must be above zero.
float CalculateWeight(const MasterData::Fish* fish, float length) {
    return fish->BaseWeight / std::sqrt(fish->BaseLength) * std::sqrt(length);
}

float CalculateTypeWeight(const MasterData::Fish* fish, MasterData::FishType equipmentType) {
    return fish->Type == equipmentType ? EqualTypeWeight : NotEqualTypeWeight;
}

}  // namespace Lurewick::Fighting::BitingFishGenerator
