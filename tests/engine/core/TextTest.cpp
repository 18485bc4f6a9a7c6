/*
 * Checks text helpers: UTF-16 counting over UTF-8 strings, damaged input, splitting and strict
 * number parsing.
 */
#include "engine/core/Text.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(Text, CountsAndCutsInUtf16Units) {
    const std::string text = "a낚🐟b";
    EXPECT_EQ(Utf16Length(text), 5);
    EXPECT_EQ(Utf16Substring(text, 1, 3), "낚🐟");
    // The fish takes units 2 and 3, so this cut would halve it; it is dropped whole.
    EXPECT_EQ(Utf16Substring(text, 0, 3), "a낚");
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
}

TEST(Text, DamagedUtf8IsReplaced) {
    // In order: a stray continuation byte, an overlong slash, a surrogate, a value past U+10FFFF
    // and a sequence cut short.
    for (const char* text : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xEB\x82"}) {
        EXPECT_FALSE(IsValidUtf8(text));
        EXPECT_EQ(ToUtf32(text).front(), ReplacementCharacter);
    }
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
}

TEST(Text, SplitsAndTrims) {
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("a::::b", "::", SplitOptions::RemoveEmpty), ElementsAre("a", "b"));
    // Inserted text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Trim(" \t\r\n"), "");
}

TEST(Text, ANumberMustBeTheWholeTextAndFit) {
    EXPECT_EQ(TryParseInt(" +12\r"), 12);
    EXPECT_EQ(TryParseFloat("-1.5e2"), -150.0f);
    for (const char* text : {"", "+", "+-1", "12a", "1.0", "2147483648"}) EXPECT_FALSE(TryParseInt(text)) << text;
    for (const char* text : {"1,5", "nan", "inf", "1e39"}) EXPECT_FALSE(TryParseFloat(text)) << text;
}

}  // namespace
}  // namespace Engine
