/*
 * Looks up terms in the text tables and fills in their parameters. Terms holds the merged rows of
 * the tables; Choice holds the language, the parameter sources and the two signals, and both are
 * reached through PerRun. A translation goes from Lookup, which picks the cell for the language,
 * to ReplacePlaces, which asks the sources for values. Changing the language updates the font face
 * and day periods before it tells the listeners.
 */
#include "engine/assets/Localization.h"

#include "engine/assets/Content.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/render/Font.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace Engine {
namespace {

struct Choice {
    std::string language = "en";
    // Empty until RememberIn sets it; until then SetLanguage writes nothing.
    std::filesystem::path file;
    std::map<std::string, Localization::ParameterSource> sources;
    Signal refreshed;
    Signal changed;
};

/// Replaces each {name} of the text by what `value` gives for it, if anything.
template <class Lookup>
std::string ReplacePlaces(std::string_view text, Lookup value) {
    std::string result;
    for (std::size_t close; (close = text.find('}')) != std::string_view::npos; text.remove_prefix(close + 1)) {
        // The nearest { before the } opens the place. Text up to the previous } is already cut
        // off, so a place cannot reach back across it.
        const std::size_t open = text.rfind('{', close);
        const std::optional<std::string> filled =
            open == std::string_view::npos ? std::nullopt : value(std::string(text.substr(open + 1, close - open - 1)));
        // A place without a value is copied with its braces, and a filled-in value is not searched
        // again: with A as "x", "{0} {A}" becomes "{0} x".
        result += text.substr(0, filled ? open : close + 1);
        result += filled.value_or("");
    }
    return result += text;
}

// Borrows the scan of ReplacePlaces and drops the text it builds; handing each name back merely
// gives the scan a value. Being a set, it ignores order and repeats.
std::set<std::string> PlacesOf(std::string_view text) {
    std::set<std::string> places;
    ReplacePlaces(text,
                  [&](const std::string& name) -> std::optional<std::string> { return *places.insert(name).first; });
    return places;
}

struct Terms {
    Terms() {
        for (const std::string& file : Content::List("text", ".tsv")) {
            Content::Table table = Content::ReadTable(file);
            // The order must match exactly: Lookup and Faults find a language's column by its
            // position in Languages(), and take the last column for English.
            if (!std::ranges::equal(table.Header | std::views::drop(1), Localization::Languages())) {
                throw ContentError({file, 1}, "the header must be Term, " + Join(Localization::Languages(), ", "));
            }
            for (auto& row : table.Rows) {
                // Copied first, since try_emplace moves the row away when the term is new. When
                // the term is already there, the row stays intact, so its place can still be
                // reported, and the first definition is kept.
                const std::string term = row.Cells[0];
                if (const auto [first, isNew] = rows.try_emplace(term, std::move(row)); !isNew) {
                    doubles.push_back(fmt::format("{}: {} is already defined at {}", row.Where.ToString(), term,
                                                  first->second.Where.ToString()));
                }
            }
        }
    }

    // With std::less<> a string_view can be looked up without making a string of it.
    std::map<std::string, Content::Table::Row, std::less<>> rows;
    std::vector<std::string> doubles;
};

std::string Lookup(const std::string& language, std::string_view term) {
    if (term.empty() || term.ends_with('/')) return {};
    const auto& rows = PerRun<Terms>().rows;
    const auto row = rows.find(term);
    if (row == rows.end()) {
        Log::Error(fmt::format("Missing term '{}': add it to a file of content/text", term));
        return std::string(term);
    }
    const auto& languages = Localization::Languages();
    // Column 0 is the term, so "ja", at index 1, is column 2. A code that is not listed gives
    // column 5, past the last of the five cells, and falls back to English just as an empty cell
    // does.
    const auto column = std::ranges::find(languages, language) - languages.begin() + 1;
    const auto& cells = row->second.Cells;
    const bool translated = column < std::ssize(cells) && !cells[column].empty();
    // A row is one line of its file, so a line break inside a text is written as a backslash and
    // an n.
    return ReplaceAll(translated ? cells[column] : cells.back(), "\\n", "\n");
}

}  // namespace

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> codes{"ko", "ja", "zh-TW", "en"};
    return codes;
}

const std::string& Localization::Language() { return PerRun<Choice>().language; }

void Localization::SetLanguage(const std::string& code) {
    Choice& choice = PerRun<Choice>();
    if (code == choice.language || std::ranges::find(Languages(), code) == Languages().end()) return;
    choice.language = code;
    if (!choice.file.empty()) RunGuarded("remembering the language", [&] { Files::WriteAtomic(choice.file, code); });
    Font::SetDefaultFace(FontFaceOfLanguage(code));
    // As each language writes the hours before and after noon.
    if (code == "ko")
        DateTime::SetDayPeriods("오전", "오후");
    else if (code == "ja")
        DateTime::SetDayPeriods("午前", "午後");
    else if (code == "zh-TW")
        DateTime::SetDayPeriods("上午", "下午");
    else
        DateTime::SetDayPeriods("AM", "PM");
    // Comes after the settings above, so that texts rewritten by it already find the new language,
    // face and day periods.
    Refresh();
    choice.changed.Emit();
}

void Localization::RememberIn(std::filesystem::path file) {
    // Done before the file is set, so that the language just read is not written straight back to
    // it. A file that cannot be read gives an empty code, which SetLanguage ignores.
    SetLanguage(Trim(Files::TryRead(file).value_or("")));
    PerRun<Choice>().file = std::move(file);
}

Observable<> Localization::Changed() { return PerRun<Choice>().changed; }

bool Localization::HasTerm(std::string_view term) { return PerRun<Terms>().rows.contains(term); }

std::string Localization::Translate(std::string_view term) { return TranslateTo(Language(), term); }

std::string Localization::TranslateTo(const std::string& language, std::string_view term) {
    return ReplacePlaces(Lookup(language, term), [&](const std::string& name) -> std::optional<std::string> {
        // Only a place that starts with a capital letter is a parameter; {0} keeps its braces. The
        // cast is needed because isupper is undefined for negative characters.
        if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0]))) return std::nullopt;
        for (const auto& [id, source] : PerRun<Choice>().sources) {
            // Sources are asked in the order of their ids, and the first answer wins. A value that
            // is a term is looked up in the same language, but places inside that text are not
            // filled.
            if (auto value = source(name)) return HasTerm(*value) ? Lookup(language, *value) : *value;
        }
        // A parameter that no source knows disappears from the text.
        return "";
    });
}

void Localization::SetParameterSource(const std::string& id, ParameterSource source) {
    PerRun<Choice>().sources[id] = std::move(source);
}

void Localization::Refresh() { PerRun<Choice>().refreshed.Emit(); }

Observable<> Localization::Refreshed() { return PerRun<Choice>().refreshed; }

std::vector<std::string> Localization::Faults() {
    std::vector<std::string> faults = PerRun<Terms>().doubles;
    for (const auto& [term, row] : PerRun<Terms>().rows) {
        for (std::size_t i = 1; i < row.Cells.size(); ++i) {
            // "{1}/{0}" agrees with "{0} of {1}", but "{0}" alone does not. The English cell is
            // compared with itself, so it can only be reported as empty.
            if (!row.Cells[i].empty() && PlacesOf(row.Cells[i]) == PlacesOf(row.Cells.back())) continue;
            faults.push_back(fmt::format("{}: {} in {} {}", row.Where.ToString(), term, Languages()[i - 1],
                                         row.Cells[i].empty() ? "is empty" : "has other places than in en"));
        }
    }
    return faults;
}

}  // namespace Engine
