#include "engine/render/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <map>
#include <memory>
#include <stdexcept>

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

/// The phrase dictionary does not know every compound or inflection: it parts "灯籠" and "上がれば" after their first
/// kanji. A Japanese phrase never starts inside a run of kanji or between a kanji and the kana that inflects it.
bool JoinsJapanesePhrase(char32_t before, char32_t character) {
    if (ScriptOf(before) != USCRIPT_HAN) return false;
    const UScriptCode script = ScriptOf(character);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA;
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
        const bool withinWord = spaced && IsLetterOrDigit(text[i - 1]) && IsLetterOrDigit(text[i]);
        const bool joined = face == FontFace::Japanese && JoinsJapanesePhrase(text[i - 1], text[i]);
        breaks[i] = afterLineBreak || (lines[i] && words[i] && !withinWord && !joined);
    }
    return breaks;
}

bool IsLetterOrDigit(char32_t character) { return u_isalnum(static_cast<UChar32>(character)) != 0; }

}  // namespace Engine
