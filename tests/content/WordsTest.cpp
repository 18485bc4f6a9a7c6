#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/assets/Content.h"
#include "engine/assets/Localization.h"
#include "engine/core/Text.h"

// A player learns a word for each thing in the game: the stat, the currency and the button read the same on every
// screen. These checks read the English of each short label as the name of one thing, and ask each other language
// to name it with one word.
namespace Engine {
namespace {

struct Label {
    std::string term;
    std::string where;
    /// In the order of Localization::Languages(); the last is English.
    std::vector<std::string> words;
};

/// English labels that name two different things, with the two.
const std::map<std::string, std::string> Homonyms = {
    {"accept", "a mission taken on, and a friend's request granted"},
    {"face", "the avatar's tab of faces, and the slot of a face's shape"},
    {"finished", "an event that has ended, and a task that is done"},
    {"fish", "the counter of a catch, and the food in the kitchen"},
    {"gold", "the currency, and the tier of the season pass"},
    {"good company", "a step of closeness, and the mission to raise a supporter"},
    {"h", "hours of a duration, and the hour of a clock"},
    {"new", "a mission on offer that is not yet taken, and a thing that the player has not yet opened"},
    {"received", "rewards collected, and friend requests that came in"},
    {"retry", "another go at a round, and another try at the connection"},
    {"skill", "a player's standing, and a supporter's special move"},
    {"tournament entry", "getting ready for a round, and the gift for taking part"},
};

/// A label is a name of up to three words, with no places and no sentence in it.
bool IsLabel(std::string_view english) {
    return !english.empty() && Split(english, ' ').size() <= 3 &&
           english.find_first_of("{}\\.!?:,") == std::string_view::npos && !Contains(english, "…");
}

std::vector<Label> ReadLabels() {
    std::vector<Label> labels;
    for (const std::string& file : Content::List("text", ".tsv")) {
        for (const auto& row : Content::ReadTable(file).Rows) {
            if (row.Cells.size() != Localization::Languages().size() + 1 || !IsLabel(row.Cells.back())) continue;
            labels.push_back({row.Cells[0], row.Where.ToString(), {row.Cells.begin() + 1, row.Cells.end()}});
        }
    }
    return labels;
}

/// Whether `longer` says `word` and perhaps more around it, as 방송 does in 방송 도감 ("broadcast book"). Korean
/// puts spaces between words; in Japanese and Chinese a single character is too short to count as a word of it.
bool Says(const std::string& longer, const std::string& word, const std::string& language) {
    if (longer == word) return true;
    if (language == "ko") {
        const auto words = Split(longer, ' ');
        return std::ranges::all_of(Split(word, ' '), [&](const auto& w) { return std::ranges::count(words, w) > 0; });
    }
    return ToUtf32(word).size() >= 2 && Contains(longer, word);
}

/// Groups the labels by their English, ignoring case.
std::map<std::string, std::vector<const Label*>> ByEnglish(const std::vector<Label>& labels) {
    std::map<std::string, std::vector<const Label*>> groups;
    for (const Label& label : labels) groups[ToLower(label.words.back())].push_back(&label);
    return groups;
}

TEST(Words, EachThingHasOneWordInEachLanguage) {
    const std::vector<Label> labels = ReadLabels();
    ASSERT_GT(labels.size(), 100u);
    const auto& languages = Localization::Languages();
    for (const auto& [english, group] : ByEnglish(labels)) {
        if (Homonyms.contains(english)) continue;
        for (std::size_t i = 0; i + 1 < languages.size(); ++i) {
            // One of the words is said by all the others.
            const bool agree = std::ranges::any_of(group, [&](const Label* core) {
                return std::ranges::all_of(
                    group, [&](const Label* other) { return Says(other->words[i], core->words[i], languages[i]); });
            });
            if (agree) continue;
            std::string words;
            for (const Label* label : group)
                words += fmt::format("\n  {} ({}, {})", label->words[i], label->term, label->where);
            ADD_FAILURE() << fmt::format("\"{}\" has several words in {}:{}", group.front()->words.back(), languages[i],
                                         words);
        }
    }
}

// The font sets "…" in the middle of the line, as Korean, Japanese and Chinese have it; English puts its dots on the
// line, as the layout does where it cuts a text.
TEST(Words, EnglishEllipsesSitOnTheLine) {
    int english = 0;
    for (const std::string& file : Content::List("text", ".tsv")) {
        for (const auto& row : Content::ReadTable(file).Rows) {
            if (row.Cells.size() != Localization::Languages().size() + 1) continue;
            ++english;
            if (Contains(row.Cells.back(), "…"))
                ADD_FAILURE() << row.Cells[0] << " (" << row.Where.ToString() << "): " << row.Cells.back();
        }
    }
    EXPECT_GT(english, 1000);
}

// The names of currencies and of what gear raises must not share a word either, or energy reads as Health.
TEST(Words, NoWordNamesTwoQuantities) {
    const std::vector<Label> labels = ReadLabels();
    std::set<std::string> quantities;
    for (const Label& label : labels) {
        if (label.term.starts_with("NAME/SNA_CURRENCY_") || label.term.starts_with("NAME/SNA_OPTION_"))
            quantities.insert(ToLower(label.words.back()));
    }
    ASSERT_THAT(quantities, testing::IsSupersetOf({"energy", "health", "dexterity"}));
    const auto& languages = Localization::Languages();
    for (std::size_t i = 0; i + 1 < languages.size(); ++i) {
        std::map<std::string, std::map<std::string, std::string>> namesOfWord;
        for (const Label& label : labels) {
            if (const std::string english = ToLower(label.words.back()); quantities.contains(english))
                namesOfWord[label.words[i]].try_emplace(english, label.term);
        }
        for (const auto& [word, names] : namesOfWord) {
            if (names.size() < 2) continue;
            std::string list;
            for (const auto& [english, term] : names) list += fmt::format("\n  {} ({})", english, term);
            ADD_FAILURE() << fmt::format("{} \"{}\" names several things:{}", languages[i], word, list);
        }
    }
}

}  // namespace
}  // namespace Engine
