/*
 * Checks the bounds of integer draws and their repetition from a seed.
 */
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <set>

namespace Engine {
namespace {

TEST(Random, IntegersExcludeTheUpperEndAndASeedRepeats) {
    Random::Seed(7);
    // The span of this range is 2^32 - 1, too wide for an int.
    const int first = Random::Range(INT32_MIN, INT32_MAX);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Random::Range(-1, 2));
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(Random::Range(4, 4), 4);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX), first);
}

}  // namespace
}  // namespace Engine
