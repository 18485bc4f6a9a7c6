#include "engine/render/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace Engine {
namespace {

/// Japanese gets phrases; the others take the line breaks that also end a word, which keeps Chinese words and
/// Korean words (written with spaces between them, like English) whole.
struct Breakers {
    std::unique_ptr<icu::BreakIterator> Lines;
    std::unique_ptr<icu::BreakIterator> Words;
};

const char* LocaleOf(FontFace face) {
    switch (face) {
        case FontFace::Japanese: return "ja@lw=phrase";
        case FontFace::TraditionalChinese: return "zh_Hant";
        default: return "ko";
    }
}

Breakers& BreakersFor(FontFace face) {
    // Making an iterator loads rules and dictionaries; each thread keeps its own, as they are not shared safely.
    thread_local std::map<FontFace, Breakers> made;
    Breakers& breakers = made[face];
    if (breakers.Lines) return breakers;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(LocaleOf(face));
    breakers.Lines.reset(icu::BreakIterator::createLineInstance(locale, status));
    if (face != FontFace::Japanese) breakers.Words.reset(icu::BreakIterator::createWordInstance(locale, status));
    if (U_FAILURE(status) || !breakers.Lines)
        throw std::runtime_error(std::string("ICU has no line breaking for ") + LocaleOf(face) + ": " +
                                 u_errorName(status) + "; install libicu-dev");
    return breakers;
}

UScriptCode ScriptOf(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
    return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

/// The particles after which a Japanese phrase may end and the next begin with kana ("バーが|なくなる").
bool EndsJapanesePhrase(char32_t character) {
    return std::u32string_view(U"がはをにでともへのかよねば").find(character) != std::u32string_view::npos;
}

/// The phrase dictionary does not know every compound or inflection: it parts "灯籠" and "上がれば" after their first
/// kanji, compounds after their katakana ("セット|効果"), and verb endings inside their kana ("押しま|しょう",
/// "くだ|さい", "ログイン|します"). A Japanese phrase never starts inside a run of kanji, between a kanji and the kana
/// that inflects it, right after a katakana word, or with kana that follow kana other than a particle.
bool JoinsJapanesePhrase(char32_t before, char32_t character) {
    constexpr char32_t LongVowel = U'ー';  // of the katakana word that it ends
    const UScriptCode script = ScriptOf(character);
    switch (before == LongVowel ? USCRIPT_KATAKANA : ScriptOf(before)) {
        case USCRIPT_HAN: return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA;
        case USCRIPT_KATAKANA: return script == USCRIPT_HIRAGANA || script == USCRIPT_HAN;
        case USCRIPT_HIRAGANA: return script == USCRIPT_HIRAGANA && !EndsJapanesePhrase(before);
        default: return false;
    }
}

/// "수" standing as a word of its own is the bound noun of "할 수 있다" and "할 수 없다": it does not start a line.
bool IsBoundNounAt(std::u32string_view text, std::size_t at) {
    return text[at] == U'수' && at > 0 && text[at - 1] == U' ' && (at + 1 == text.size() || text[at + 1] == U' ');
}

/// Each boundary that the iterator finds, as an index of characters.
std::vector<bool> Boundaries(icu::BreakIterator& iterator, const icu::UnicodeString& text,
                             const std::vector<std::size_t>& characterAt) {
    std::vector<bool> boundaries(characterAt.back() + 1, false);
    iterator.setText(text);
    for (int32_t at = iterator.first(); at != icu::BreakIterator::DONE; at = iterator.next())
        boundaries[characterAt[static_cast<std::size_t>(at)]] = true;
    return boundaries;
}

/// For each UTF-16 unit, and for the end, the index of the character that it belongs to.
std::vector<std::size_t> CharacterIndices(const icu::UnicodeString& text) {
    std::vector<std::size_t> indices;
    indices.reserve(static_cast<std::size_t>(text.length()) + 1);
    std::size_t character = 0;
    for (int32_t unit = 0; unit < text.length(); ++character) {
        const int32_t next = text.moveIndex32(unit, 1);
        for (; unit < next; ++unit) indices.push_back(character);
    }
    indices.push_back(character);
    return indices;
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view text, FontFace face) {
    std::vector<bool> breaks(text.size(), false);
    if (text.empty()) return breaks;
    const icu::UnicodeString wide =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
    const std::vector<std::size_t> characterAt = CharacterIndices(wide);
    Breakers& breakers = BreakersFor(face);
    const std::vector<bool> lines = Boundaries(*breakers.Lines, wide, characterAt);
    const std::vector<bool> words =
        breakers.Words ? Boundaries(*breakers.Words, wide, characterAt) : std::vector<bool>(text.size() + 1, true);
    // ICU lets a Korean line break between any two syllables, and its words part a number from its counter
    // ("1씩"); Korean is written with spaces, so a line there starts only where letters do not run on.
    const bool spaced = face != FontFace::Japanese && face != FontFace::TraditionalChinese;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const bool afterLineBreak = text[i - 1] == U'\n';
        const bool withinWord =
            spaced && ((IsLetterOrDigit(text[i - 1]) && IsLetterOrDigit(text[i])) || IsBoundNounAt(text, i));
        const bool joined = face == FontFace::Japanese && JoinsJapanesePhrase(text[i - 1], text[i]);
        breaks[i] = afterLineBreak || (lines[i] && words[i] && !withinWord && !joined);
    }
    return breaks;
}

bool IsLetterOrDigit(char32_t character) { return u_isalnum(static_cast<UChar32>(character)) != 0; }

}  // namespace Engine
