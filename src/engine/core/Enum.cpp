/*
 * Builds a table of names and values from an enumeration's declaration text, then answers lookups
 * by walking it in order. The constructor reads values through Parse, against the entries added so
 * far. The names are views into the declaration, which must outlive the table; the macros pass
 * string literals, which do.
 */
#include "engine/core/Enum.h"

#include "engine/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Engine {
namespace {

// The number must fill the whole text. A plus sign, inner blanks or a value beyond int give
// nothing.
std::optional<int> ReadNumber(std::string_view text) {
    const bool hexadecimal = text.starts_with("0x");
    if (hexadecimal) text.remove_prefix(2);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, hexadecimal ? 16 : 10);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

EnumNames::EnumNames(std::string_view typeName, std::string_view declaration) : typeName(typeName) {
    // Wider than int, so that counting on after the largest int does not overflow.
    std::int64_t next = 0;
    while (!TrimView(declaration).empty()) {
        const auto comma = std::min(declaration.find(','), declaration.size());
        const auto item = declaration.substr(0, comma);
        const auto equals = item.find('=');
        // An entry without a value follows its predecessor: "Clear, Rain = 10, Storm" gives 0, 10
        // and 11. A value that cannot be read throws.
        if (equals != item.npos) next = Parse(item.substr(equals + 1));
        entries.push_back({TrimView(item.substr(0, equals)), static_cast<int>(next++)});
        // The last item has no comma, so the cut is held to what is left.
        declaration.remove_prefix(std::min(comma + 1, declaration.size()));
    }
}

bool EnumNames::Contains(int value) const { return std::ranges::find(entries, value, &Entry::value) != entries.end(); }

std::string EnumNames::Name(int value) const {
    const auto entry = std::ranges::find(entries, value, &Entry::value);
    return entry != entries.end() ? std::string(entry->name) : std::to_string(value);
}

std::optional<int> EnumNames::TryParse(std::string_view text, bool ignoreCase) const {
    text = TrimView(text);
    // Unsigned, because std::tolower is undefined for negative characters.
    const auto sameLetter = [ignoreCase](unsigned char a, unsigned char b) {
        return a == b || (ignoreCase && std::tolower(a) == std::tolower(b));
    };
    // Names go first; only a text that matches none is tried as a number.
    for (const auto& entry : entries) {
        if (std::ranges::equal(entry.name, text, sameLetter)) return entry.value;
    }
    return ReadNumber(text);
}

int EnumNames::Parse(std::string_view text, bool ignoreCase) const {
    if (const auto value = TryParse(text, ignoreCase)) return *value;
    std::string names;
    for (const auto& entry : entries) names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.name);
    throw std::invalid_argument(fmt::format("\"{}\" is no {} ({})", text, typeName, names));
}

}  // namespace Engine
