/*
 * Checks text formatting from single values up to whole sentences. FormatValue writes one value
 * under one pattern, Format places arguments into the items of a text, and a Korean particle after
 * an item takes the form its word calls for. The tables pair each input with the exact text
 * expected.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

NAMED_ENUM(Tide, Low, High = 7);

TEST(Format, WritesValuesUnderPatterns) {
    const DateTime evening(2024, 2, 9, 21, 5, 3, 70);
    // Halves go away from zero, so 2.5 gives 3. 2.675f is stored as about 2.67499995 and still
    // gives 2.68, so rounding must start from the short decimal form. A result that rounds to zero
    // loses its sign. INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be
    // negated.
    const struct {
        // The type held here matters: -1 as an int gives eight hex digits, and an enum gives its
        // name or, under D2, its number.
        FormatArg value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234567, "N0", "1,234,567"},
        {-999.5f, "n0", "-1,000"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {2.5f, "F0", "3"},
        {2.675f, "F2", "2.68"},
        {-0.04f, "F1", "0.0"},
        {0.005, "F2", "0.01"},
        {0.125f, "P0", "13%"},
        {0, "P0", "0%"},
        {-5, "D2", "-05"},
        {0, "D", "0"},
        {10, "X2", "0A"},
        {-1, "x", "ffffffff"},
        {7, "00", "07"},
        {123, "00", "123"},
        {1.5f, "0.##", "1.5"},
        {1.999f, "0.##", "2"},
        {0.5f, "#.00", ".50"},
        {1200, "#,###", "1,200"},
        {1234567, "#,###", "1,234,567"},
        {999, "#,###", "999"},
        {-1200, "#,###", "-1,200"},
        {0, "#,###", ""},
        {0.25f, "0.#%", "25%"},
        {3.04f, "0.0 kg", "3.0 kg"},
        {0.1f + 0.2f, "", "0.3"},
        {100.0f, "", "100"},
        {0.0001f, "", "0.0001"},
        {1e7f, "", "1E+07"},
        {0.0f, "", "0"},
        {true, "", "True"},
        {Tide::High, "", "High"},
        {Tide::High, "D2", "07"},
        {evening, "yyyy. MM. dd", "2024. 02. 09"},
        {evening, "tt hh:mm", "PM 09:05"},
        {evening, "yyyy.M.d", "2024.2.9"},
        {evening, "yyyy-MM-dd'T'HH:mm:ss.fff'Z'", "2024-02-09T21:05:03.070Z"},
        {TimeSpan(26, 3, 4), "hh\\:mm\\:ss", "02:03:04"},
        {-TimeSpan(26, 3, 4), "", "-1.02:03:04"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(Format, FillsItemsAndRejectsThoseItCannotFill) {
    // Doubled braces stand for one. The 3 becomes "03" and is padded on the left to four; the word
    // is padded on the right by three, since its width counts two characters and not six bytes.
    EXPECT_EQ(Format("{1} {{{0,4:D2}}} {1,-5}|", 3, "낚시"), "낚시 {  03} 낚시   |");
    EXPECT_EQ(Format("￦ {0:#,###}", 11000), "￦ 11,000");
    for (const char* pattern : {"{1}", "{-1}", "{0", "{x}", "{0,99999999}", "{0:D2}"})
        EXPECT_THROW(Format(pattern, 1.5f), FormatError) << pattern;
}

TEST(Format, GivesAKoreanParticleTheFormOfTheWordBeforeIt) {
    // The choice hangs on the last syllable: 체력 ends in a consonant and takes 을, 미끼 ends in a
    // vowel and takes 를. For (으)로 a final ㄹ counts as a vowel, hence 물결로 but 선장으로.
    const struct {
        const char* pattern;
        const char* word;
        const char* expected;
    } cases[] = {
        {"{0}을(를) 훈련할까요?", "체력", "체력을 훈련할까요?"},
        {"{0}을(를) 살까요?", "미끼", "미끼를 살까요?"},
        {"{0}이(가) 없습니다.", "진주", "진주가 없습니다."},
        {"{0}은(는) 받는 즉시", "골드", "골드는 받는 즉시"},
        {"{0}와(과) 함께", "낚싯대", "낚싯대와 함께"},
        {"{0}와(과) 함께", "선장", "선장과 함께"},
        {"{0}(으)로 바꿀까요?", "바다", "바다로 바꿀까요?"},
        {"{0}(으)로 바꿀까요?", "물결", "물결로 바꿀까요?"},
        {"{0}(으)로 바꿀까요?", "선장", "선장으로 바꿀까요?"},
        // A name in another script keeps both forms; a particle that follows no item is the text's own.
        {"{0}을(를) 살까요?", "Bobber", "Bobber을(를) 살까요?"},
        {"을(를) {0}", "체력", "을(를) 체력"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.pattern, c.word), c.expected) << c.pattern << " " << c.word;
}

}  // namespace
}  // namespace Engine
