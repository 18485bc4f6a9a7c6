/*
 * Checks the names and parsing of enums, the visiting of struct fields and the conversions and
 * rotations of the math code. The macros below declare the samples, and each test reads them back
 * with no state shared between tests.
 */
#include "engine/core/Enum.h"

#include <gmock/gmock.h>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace Engine {
namespace {

// A value without a number follows the one before: Clear is 0 and Storm is 0x11. Worst shares
// Storm's number, so its name reads as "Storm".
NAMED_ENUM(Weather, Unknown = -1, Clear, Rain = 0x10, Storm, Worst = Storm, );

struct Boat {
    NESTED_ENUM(Size, Small, Large);
    int crew = 0;
    FIELDS(crew);
};

struct Trawler : Boat {
    int nets = 0, hold = 0;
    FIELDS_AFTER(Boat, nets, hold);
};

TEST(Enum, NamesFollowTheDeclaredValuesAndUnnamedNumbersPass) {
    EXPECT_EQ(EnumName(Weather::Clear), "Clear");
    EXPECT_EQ(EnumName(Weather::Worst), "Storm");
    EXPECT_EQ(EnumName(Weather{5}), "5");
    EXPECT_EQ(EnumName(Boat::Size::Large), "Large");
    EXPECT_EQ(ParseEnum<Weather>(" Rain "), Weather::Rain);
    EXPECT_EQ(ParseEnum<Weather>("99"), Weather{99});
    EXPECT_EQ(TryParseEnum<Weather>("rain"), std::nullopt);
    EXPECT_EQ(TryParseEnum<Weather>("rain", true), Weather::Rain);
    EXPECT_THROW(ParseEnum<Weather>(""), std::invalid_argument);
}

TEST(Fields, AreVisitedInOrderWithTheBaseFirst) {
    Trawler trawler;
    std::string names;
    int next = 0;
    ForEachField(trawler, [&](std::string_view name, int& field) {
        names += std::string(name) + " ";
        // Writing through the reference shows that the visitor gets the trawler's own fields: crew
        // 1, nets 2, hold 3.
        field = ++next;
    });
    EXPECT_EQ(names, "crew nets hold ");
    EXPECT_EQ(trawler.hold, 3);
}

TEST(Math, CastsAreGuardedAndRotationsRoundTrip) {
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(TruncateToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncateToInt(-1.5), -1);
    EXPECT_EQ(FloorToInt(-1.5), -2);
    // std::round would give 3 here.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_LT(glm::distance(ToEuler(Euler(20, 300, 45)), Vector3(20, 300, 45)), 1e-3f);
    EXPECT_LT(glm::distance(Euler(0, 90, 0) * VectorForward, VectorRight), 1e-5f);
    EXPECT_LT(glm::distance(LookRotation(VectorUp) * VectorForward, VectorUp), 1e-5f);
}

}  // namespace
}  // namespace Engine
