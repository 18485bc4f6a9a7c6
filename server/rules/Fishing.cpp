/*
 * Decides what an angler pulls out of the water and turns a list of catches into a comparable
 * result. Cast first picks a kind, either the goal fish or one of the other fish by weight, then
 * rolls a scale and hands it to Sized, which makes the length and weight. Further fish of the same
 * kind may follow, each a little smaller. Haul then sums up only the goal fish, and Score orders
 * the sums by the goal of the round.
 */
#include "server/rules/Fishing.h"

#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "server/rules/Buffs.h"
#include "server/rules/Chance.h"
#include "server/rules/Levels.h"

namespace Lurewick::Server {
namespace {

namespace Random = Engine::Random;

// Caps the caller's casting value in Cast, so with no stats or options the largest scale is 0.7 +
// 0.45 + 0.1 = 1.25.
constexpr float BestCastingValue = 0.1f;
constexpr float SmallestScale = 0.7f;
constexpr float ScaleSpread = 0.45f;
/// What each point of luck adds to the size, and each point of charm to the goal fish's chance.
constexpr float BonusPerStatPoint = 0.004f;
/// The chance of each further fish on the line.
constexpr float CompanyRate = 800;
// Takes the place of CompanyRate for Special fish: 5000 in 10000 is an even chance, against 8% for
// the others.
constexpr float SchoolRate = 5000;
constexpr size_t MostOnOneLine = 3;

/// Bites that a test has asked for.
struct RiggedBites {
    static constexpr std::string_view Kind = "rigged_bites";
    bool goal_only = false;
    FIELDS(goal_only);
};

/// An option that comes in one kind for each size class, listed from Small on.
float ClassBonus(Player angler, OptionType forSmall, FishType type) {
    // None has no option of its own. The type's number counts from 1, so type 3 reads the option
    // two places after forSmall; the enum order of both must stay in step.
    if (type == FishType::None) return 0;
    return Buffs::Bonus(angler, static_cast<OptionType>(Engine::ToInt(forSmall) + Engine::ToInt(type) - 1));
}

// A stat of 1 is the base and adds nothing: stat 26 without options gives 0.004 * 25 = 0.1.
float StatBonus(Player angler, TrainingType stat, OptionType increase) {
    return BonusPerStatPoint * (static_cast<float>(Levels::Stat(angler, stat) - 1) + Buffs::Bonus(angler, increase));
}

const Fish* ChooseKind(Player angler, const Fishing::Waters& waters) {
    using enum OptionType;
    const Fish* goal = Fish::Manager.GetItemByIndex(waters.goalFish);
    const float bonus = Buffs::Bonus(angler, GoalFishAppearRateIncrease) +
                        ClassBonus(angler, SmallGoalFishAppearRateIncrease, goal->Type) +
                        StatBonus(angler, TrainingType::Charm, CharmIncrease);
    if (waters.others.empty() || angler.Peek<RiggedBites>().goal_only || Chance::Hits(waters.goalRate * (1 + bonus)))
        return goal;

    // A copy is resized to match the fish one to one: a short list is filled up with zeros and a
    // long one is cut, so the drawn index fits `others`.
    std::vector<int> weights = waters.weights;
    weights.resize(waters.others.size());
    return Fish::Manager.GetItemByIndex(waters.others[Chance::Weighted(weights, std::identity{})]);
}

}  // namespace

Fishing::Waters Fishing::OfRound(int roundIndex) {
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(roundIndex);
    return {round->GoalFishIndex, round->GoalFishRate, round->FishIndexList, round->FishRarityList};
}

std::vector<FishSizeData> Fishing::Cast(Player angler, const Waters& waters, float castingValue) {
    using enum OptionType;
    const Fish* kind = ChooseKind(angler, waters);
    float spread = ScaleSpread + std::clamp(castingValue, 0.0f, BestCastingValue) +
                   StatBonus(angler, TrainingType::Luck, LuckIncrease);
    // These options count only when the goal fish was chosen, which is why the kind comes before
    // the size.
    if (kind->Index == waters.goalFish)
        spread += Buffs::Bonus(angler, GoalFishBigFishRateIncrease) +
                  ClassBonus(angler, SmallGoalFishBigFishRateIncrease, kind->Type);

    float scale = SmallestScale + spread * (angler.Peek<RiggedBites>().goal_only ? 1 : Random::Value());
    std::vector<FishSizeData> fish{Sized(kind->Index, scale)};
    const float company = kind->TrashFishGroupId > 0 ? 0
                          : kind->Type == FishType::Special
                              ? SchoolRate * (1 + Buffs::Bonus(angler, SpecialFishingRateIncrease))
                              : CompanyRate;
    // The first miss ends the loop. At 800 a second fish comes in 8% of casts and a third in
    // 0.64%. The scale shrinks from the fish before, so lengths never grow along the list.
    while (fish.size() < MostOnOneLine && Chance::Hits(company)) {
        scale *= Random::Range(0.9f, 0.99f);
        fish.push_back(Sized(kind->Index, scale));
    }
    return fish;
}

FishSizeData Fishing::Sized(int fishIndex, float scale) {
    const Fish* kind = Fish::Manager.GetItemByIndex(fishIndex);
    // Rounds to three decimals but never below 0.001, so a tiny fish doesn't end up with a size of
    // zero.
    const auto toThousandths = [](float value) { return std::max(std::round(value * 1000), 1.0f) / 1000; };
    // Weight goes with the square of the scale: 1.2 times the length is 1.44 times the weight,
    // give or take 5%.
    return {fishIndex, toThousandths(kind->BaseLength * scale),
            toThousandths(kind->BaseWeight * scale * scale * Random::Range(0.95f, 1.05f))};
}

// Adds to what is already there, so it can be called once per catch.
void Fishing::Haul::Add(const std::vector<FishSizeData>& fish, int goalFish) {
    for (const FishSizeData& one : fish) {
        if (one.fish_index != goalFish) continue;
        ++count;
        longest = std::max(longest, one.fish_length);
        length += one.fish_length;
        weight += one.fish_weight;
    }
}

// Pairs compare by the first value and use the second only to break a tie.
std::pair<float, float> Fishing::Haul::Score(GoldBadgeRequire goal) const {
    switch (goal) {
        case GoldBadgeRequire::GoalFishLength: return {longest, weight};
        case GoldBadgeRequire::GoalFishCounts: return {static_cast<float>(count), weight};
        case GoldBadgeRequire::GoalFishSumlength: return {length, weight};
        default: return {weight, static_cast<float>(count)};
    }
}

// Rigs both the kind and the size: ChooseKind returns the goal fish without a roll, and Cast uses
// the full spread.
COMMAND(goal_fish_only) { player.Get<RiggedBites>().goal_only = true; }

}  // namespace Lurewick::Server
