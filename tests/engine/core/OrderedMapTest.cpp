/*
 * Checks that keys keep their insertion order and that a copy stands alone.
 */
#include "engine/core/OrderedMap.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

TEST(OrderedMap, KeepsInsertionOrderAndCopiesAreIndependent) {
    OrderedMap<int, int> map{{9, 1}, {2, 2}, {5, 3}};
    map.insert_or_assign(9, 10);
    map.erase(2);
    map[2] = 20;

    OrderedMap<int, int> copy;
    copy = map;
    map.clear();
    // Reassigning 9 keeps its place; 2 was erased and added again, so it comes last.
    EXPECT_THAT(copy.Keys(), testing::ElementsAre(9, 5, 2));
    EXPECT_EQ(copy.at(9), 10);
    EXPECT_THROW(map.at(9), std::out_of_range);
}

}  // namespace
}  // namespace Engine
