// The game played at random. CTest runs a short stretch for a few seeds; docs/measurements.md has the long run.

#include "engine/core/Random.h"
#include "tests/journeys/whole/Monkey.h"
#include "tests/support/OnDemandTest.h"

namespace Testing {
namespace {

// Less than the monkey's 400 inputs between ways home, so a short run goes home just once, at its
// end.
constexpr int ShortStretch = 250;

// The fallback is for an unset variable; one that is set but does not begin with a number makes
// stoi throw.
int FromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
}

class RandomPlay : public Journey {
protected:
    void Play(int seed, int inputs) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        player.PhotographsViews = false;
        player.StartAt(Page::Home);
        // Seeds the game's own random source beside the monkey's, and after the start, so that
        // numbers drawn on the way to the home page do not shift the run.
        Engine::Random::Seed(seed);
        Monkey monkey(player, seed);
        try {
            monkey.Play(inputs);
            monkey.GoHome();
        } catch (const DriverFailure& failure) {
            // FAIL returns from Play, so the summary below is printed just for runs that found
            // their way home.
            FAIL() << "seed " << seed << ": " << failure.what();
        }
        std::cout << "seed " << seed << ": " << inputs << " inputs, " << monkey.Restarts() << " restarts, "
                  << monkey.Views().size() << " views:";
        for (const auto& [view, inputsOnIt] : monkey.Views()) std::cout << " " << view << " " << inputsOnIt;
        std::cout << "\n";
    }
};

class Seeded : public RandomPlay, public ::testing::WithParamInterface<int> {};

TEST_P(Seeded, NoScreenHoldsThePlayerAndNothingGoesWrong) { Play(GetParam(), ShortStretch); }

INSTANTIATE_TEST_SUITE_P(RandomPlay, Seeded, ::testing::Values(1, 2, 3));

/// There only when LUREWICK_LONG_RUNS is set; LUREWICK_MONKEY_SEED and LUREWICK_MONKEY_INPUTS choose the run.
class LongRun : public RandomPlay {
    void TestBody() override {
        Play(FromEnvironment("LUREWICK_MONKEY_SEED", 1), FromEnvironment("LUREWICK_MONKEY_INPUTS", 5000));
    }
};
// Exists for its initialiser, which runs before main and so before the tests are run; TestBody is
// written by hand because no TEST macro registers this class.
[[maybe_unused]] const bool LongRunAdded =
    AddTestWhenSet<LongRun>("LUREWICK_LONG_RUNS", "RandomPlay", "LongRun", __FILE__, __LINE__);

}  // namespace
}  // namespace Testing
