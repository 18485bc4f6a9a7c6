/*
 * Plays whole fights with a scripted hand and checks how they end and how long they take. Play
 * sets up its own SimulatedFight for a fish and a seed, asks a Style in each frame whether to hold
 * the reel, and passes the answer on late. The tests run it on the first round's fish and compare
 * the outcomes, or the recorded courses, of fixed seeds.
 */
#include <gtest/gtest.h>

#include <deque>

#include "tests/state/fight/SimulatedFight.h"

namespace Lurewick::Fighting {
namespace {

struct Outcome {
    bool Landed = false;
    float Seconds = 0;
    /// Tension, distance and HP in every frame.
    std::vector<float> Course;
};

/// Whether to hold the reel, by what the gauge shows and whether it is held now.
using Style = bool (*)(const FightingViewModel& vm, bool isHeld);

bool Sensible(const FightingViewModel& vm, bool isHeld) {
    const float tension = vm.Tension.Normalized.Value();
    if (vm.Strike.IsStrikeDamage.Value()) return true;
    if (vm.Strike.Active.Value()) return vm.Strike.IsStrikeCheckable || tension < vm.Strike.GaugeNormalized.Value();
    // The two limits leave a gap, so that the hand does not flicker: a held reel is let go at
    // 0.82, and a released one is taken up again once the tension is under 0.65.
    return tension < (isHeld ? 0.82f : 0.65f);
}

/// The hand follows the eye by a quarter of a second.
Outcome Play(int fishIndex, int seed, Style style) {
    SimulatedFight fight(seed);
    fight.HookWithStarterRod(fishIndex);
    // Between frames the queue holds 15 answers and a new one goes in behind them, so the answer
    // of frame 1 moves the reel in frame 16. The first 15 frames are held. The style is told its
    // own last answer, not what the reel is doing at the moment.
    std::deque<bool> hand(15, true);
    Outcome outcome;
    // A fight that is neither landed nor lost after 90 seconds stops here and counts as not
    // landed.
    while (!fight.IsLanded() && !fight.IsLost() && outcome.Seconds < 90) {
        hand.push_back(style(fight.vm, hand.back()));
        fight.Frame(hand.front());
        hand.pop_front();
        outcome.Seconds += Runtime::FrameSeconds;
        const FightingViewModel& vm = fight.vm;
        outcome.Course.insert(outcome.Course.end(),
                              {vm.Tension.Normalized.Value(), vm.Fish.Distance.Value(), vm.Fish.GetNormalizedHp()});
    }
    outcome.Landed = fight.IsLanded();
    return outcome;
}

std::vector<int> FirstRoundFish() {
    MasterData::TsvTableData::EnsureLoaded();
    std::vector<int> fish = SimulatedFight::FirstRound()->FishIndexList;
    fish.push_back(SimulatedFight::FirstRound()->GoalFishIndex);
    return fish;
}

TEST(Balance, ASensibleBeginnerLandsTheFirstRoundsFishInTenToThirtySeconds) {
    for (const int fish : FirstRoundFish()) {
        for (int seed = 1; seed <= 8; ++seed) {
            const Outcome outcome = Play(fish, seed, Sensible);
            EXPECT_TRUE(outcome.Landed && outcome.Seconds >= 10 && outcome.Seconds <= 30)
                << "fish " << fish << ", seed " << seed << (outcome.Landed ? ": landed" : ": lost") << " after "
                << outcome.Seconds << " s";
        }
    }
}

TEST(Balance, OneWhoOnlyHoldsTheReelOrNeverDoesLosesThem) {
    for (const int fish : FirstRoundFish()) {
        for (int seed = 1; seed <= 4; ++seed) {
            EXPECT_FALSE(Play(fish, seed, [](const FightingViewModel&, bool) { return true; }).Landed) << fish;
            EXPECT_FALSE(Play(fish, seed, [](const FightingViewModel&, bool) { return false; }).Landed) << fish;
        }
    }
}

TEST(Balance, TheSameSeedAndHandGiveTheSameFight) {
    const int fish = FirstRoundFish().front();
    const Outcome first = Play(fish, 7, Sensible);
    EXPECT_EQ(Play(fish, 7, Sensible).Course, first.Course);
    EXPECT_NE(Play(fish, 8, Sensible).Course, first.Course);
}

}  // namespace
}  // namespace Lurewick::Fighting
