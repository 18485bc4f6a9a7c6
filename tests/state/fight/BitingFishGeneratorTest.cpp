/*
 * Checks what a bite produces: the HP, defence, size and goal mark of the fish that the Create
 * functions build, and how a FightingViewModel takes up or refuses a list of bites. The fixture
 * joins the simulated fight with a copy of the first round and its goal fish, so a test can change
 * the round before it creates a fish from it.
 */
#include "state/fight/BitingFishGenerator.h"

#include <gtest/gtest.h>

#include "MasterData/RivalTables.h"
#include "tests/state/fight/SimulatedFight.h"

namespace Lurewick::Fighting::BitingFishGenerator {
namespace {

using MasterData::Fish;

class Bites : public testing::Test, public SimulatedFight {
protected:
    MasterData::EpisodeRound round = *FirstRound();
    const Fish* goal = Fish::Manager.GetItemByIndex(round.GoalFishIndex);
    const FishSizeData size{goal->Index, 0.4f, 0.7f};
};

TEST_F(Bites, OnlyABroadcastRoundScalesTheSpeciesAndAMatchIgnoresIt) {
    // 1.3125 is exactly 21/16, as a float too, so the products below can be worked out in whole
    // numbers: 1000 HP would become 1312.
    round.FishCorrection = 1.3125f;
    const BiteFishPtr scaled = CreateFish(&round, size, goal->Index);
    EXPECT_EQ(scaled->Hp, goal->Hp * 21 / 16);
    EXPECT_EQ(scaled->Defence, static_cast<int>(goal->Defence) * 21 / 16);
    EXPECT_TRUE(scaled->IsGoalFish);
    EXPECT_EQ(scaled->Length, 0.4f);

    EXPECT_EQ(CreateFishByCooperate(size, 0)->Hp, goal->Hp);
    EXPECT_FALSE(CreateFishByTournament(size, 0)->IsGoalFish);
    EXPECT_LT(CreateFishByMatch(size, 0, 0)->Hp, CreateFishByMatch(size, 0, 3000)->Hp);
}

TEST_F(Bites, AnUnusableBiteChangesNothing) {
    HookWithStarterRod(goal->Index);
    EXPECT_ANY_THROW(vm.BiteFish(&round, {}));
    EXPECT_ANY_THROW(vm.BiteFish(&round, {{1, 1, 1}}));
    // Both failed bites leave the fish and the count of the earlier hook as they were.
    EXPECT_EQ(vm.BittenFish().Fish, goal);
    EXPECT_EQ(vm.Analytics.NumberOfFishing, 1);

    const Fish* trash = Fish::Manager.Find([](const Fish* row) { return row->TrashFishGroupId > 0; });
    // The trash fish adds nothing to the catch, while two entries of the same species count as
    // two.
    vm.Analytics.TryFishCount({{trash->Index, 1, 1}});
    vm.Analytics.TryFishCount({size, size});
    EXPECT_EQ(vm.Analytics.NumberOfFishCatch, 2);
}

TEST_F(Bites, ARivalsFishFollowTheRatesAndTheSizeFormula) {
    constexpr int Rolls = 20000;
    round.GoalFishRate = 0;
    MasterData::AiStatus status;
    status.BigFishRateMin = status.BigFishRateMax = 1;
    status.BigFishRatePlus = 0.25f;
    std::map<int, float> shares;
    std::size_t largestSchool = 0;
    for (int roll = 0; roll < Rolls; ++roll) {
        const BiteFishPtr fish = CreateFish(&round, &status, 4);
        shares[fish->Fish->Index] += 1.0f / Rolls;
        ASSERT_FLOAT_EQ(fish->Length, 2 * fish->Fish->BaseLength);
        ASSERT_NEAR(fish->Weight / fish->Fish->BaseWeight, 4, 0.201f);
        ASSERT_TRUE(fish->fishes.size() == 1 || fish->Fish->Type == MasterData::FishType::Special);
        largestSchool = std::max(largestSchool, fish->fishes.size());
    }
    EXPECT_EQ(largestSchool, 3u);
    EXPECT_NEAR(shares[goal->Index], 0.3f, 0.01f);
    int rank = 0;
    // These shares add up to 1 and split the 0.7 that the goal fish leaves, by place in the list,
    // so the first fish gets 0.245. Over 20000 rolls a share strays by a standard deviation of
    // about 0.003 at most, well inside the 0.01 allowed.
    for (const float share : {0.35f, 0.275f, 0.2f, 0.125f, 0.05f}) {
        EXPECT_NEAR(shares[round.FishIndexList.at(rank++)], 0.7f * share, 0.01f);
    }
}

TEST_F(Bites, APerfectCastMakesALocalFishLonger) {
    EXPECT_NEAR(CreateFish(goal->Index, CastingDecisionResult::Normal, goal->Type)->Length, goal->BaseLength / 2,
                0.01f);
    const float length = CreateFish(goal->Index, CastingDecisionResult::Perfect, goal->Type)->Length;
    EXPECT_GE(length, 0.6f * goal->BaseLength);
    EXPECT_LE(length, 0.9f * goal->BaseLength + 0.01f);
    EXPECT_FLOAT_EQ(CalculateWeight(goal, 4 * goal->BaseLength), 2 * goal->BaseWeight);
}

}  // namespace
}  // namespace Lurewick::Fighting::BitingFishGenerator
