/*
 * Checks reading and writing of JSON against a record that mixes numbers, enums, dates, optional
 * parts and containers. Most tests feed text to FromJson or TryFromJson for that record, and the
 * round trips write the result again and compare. The refusals use TryFromJson, which gives an
 * empty result where the text is malformed or a value does not fit its field.
 */
#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {
namespace {

// The gap before 5 tells the value of Shrimp from its position.
NAMED_ENUM(Bait, Worm, Shrimp = 5);

struct Hook {
    uint8_t size = 0;
    FIELDS(size);
};

struct Tackle {
    int64_t serial = 0;
    float length = 0;
    Bait bait = Bait::Worm;
    DateTime bought;
    // Optional around the list, so that a missing list and an empty one stay different.
    std::optional<std::vector<Hook>> hooks;
    std::shared_ptr<Hook> spare;
    OrderedMap<int, std::vector<bool>> marks;
    std::set<std::string> tags;
    FIELDS(serial, length, bait, bought, hooks, spare, marks, tags);
};

TEST(Json, RecordsComeBackExactly) {
    // The serial is 2^53 + 1, which a double cannot hold, so it shows that whole numbers do not
    // pass through one. The marks keep 9 before 2 as inserted, while the tags come out of a sorted
    // set and must stand sorted here for the texts to match.
    const std::string text =
        R"({"serial":9007199254740993,"length":0.1,"bait":"Shrimp","bought":"2024-02-29T04:00:59",)"
        R"("hooks":[{"size":255}],"spare":{"size":1},"marks":{"9":[true],"2":[]},"tags":["a[","b:"]})";
    EXPECT_EQ(ToJson(FromJson<Tackle>(text)), text);
}

TEST(Json, AbsentDiffersFromEmptyAndUnknownKeysAreIgnored) {
    EXPECT_FALSE(FromJson<Tackle>(R"({"other":[1]})").hooks);
    // A null for the plain number must not fail the read either.
    EXPECT_FALSE(FromJson<Tackle>(R"({"hooks":null,"serial":null})").hooks);
    EXPECT_TRUE(FromJson<Tackle>(R"({"hooks":[]})").hooks);
    EXPECT_EQ(FromJson<Tackle>(R"({"bait":5})").bait, Bait::Shrimp);
}

TEST(Json, TextsAreEscapedToAscii) {
    const std::string text = "낚시 <a>/\"\\\b\t\n\f\r\x01\x7F🐟";
    // The fish lies above U+FFFF and needs a surrogate pair. Of the printable signs, "<" is
    // escaped as a number while ">" and "/" stay as they are.
    EXPECT_EQ(ToJson(text), R"("\uB09A\uC2DC \u003Ca>/\"\\\b\t\n\f\r\u0001\u007F\uD83D\uDC1F")");
    EXPECT_EQ(FromJson<std::string>(ToJson(text)), text);
}

TEST(Json, RejectsWhatDoesNotFit) {
    // Several numbers lie just past their type: 9223372036854775808 for int64_t, 256 for uint8_t.
    // 2023 had no 29 February. The last text nests 100,000 deep under a key the record lacks, and
    // must be refused without exhausting the stack.
    const std::string cases[] = {"",
                                 "null",
                                 "[]",
                                 "{} x",
                                 R"({"serial":1.5})",
                                 R"({"serial":"1"})",
                                 R"({"serial":9223372036854775808})",
                                 R"({"spare":{"size":256}})",
                                 R"({"length":1e39})",
                                 R"({"bait":"Bread"})",
                                 R"({"bought":"2023-02-29T00:00:00"})",
                                 R"({"hooks":{}})",
                                 R"({"marks":{"x":[]}})",
                                 R"({"deep":)" + std::string(100'000, '[')};
    for (const auto& text : cases) EXPECT_FALSE(TryFromJson<Tackle>(text)) << text.substr(0, 40);
}

// Readers differ on which of two equal keys holds, so a text that has them means different things to different
// readers. The keys are compared as they read, escapes undone.
TEST(Json, AKeyTwiceInOneObjectIsRefusedWhereverItStands) {
    const std::string refused[] = {R"({"serial":1,"serial":2})",
                                   R"({"serial":1,"\u0073erial":2})",
                                   R"({"\u0073\u0065rial":1,"length":0,"serial":2})",
                                   R"({"spare":{"size":1,"size":2}})",
                                   R"({"hooks":[{"size":1},{"\u0073ize":2,"size":3}]})",
                                   R"({"marks":{"9":[],"9":[true]}})",
                                   R"({"other":{"a":1,"a":2}})",
                                   R"({"🐟":1,"\uD83D\uDC1F":2})"};
    for (const auto& text : refused) {
        EXPECT_FALSE(TryFromJson<Tackle>(text)) << text;
        // Parsing alone must refuse the text, before any record type is involved.
        EXPECT_THROW(JsonValue::Parse(text), JsonError) << text;
    }

    // Keys are compared as texts: "9" and "09" differ although the number is the same.
    const std::string kept[] = {R"({"serial":1,"Serial":2,"serial ":3})",
                                R"({"hooks":[{"size":1},{"size":2}],"spare":{"size":3}})",
                                R"({"marks":{"9":[],"09":[true]}})"};
    for (const auto& text : kept) EXPECT_TRUE(TryFromJson<Tackle>(text)) << text;
}

}  // namespace
}  // namespace Engine
