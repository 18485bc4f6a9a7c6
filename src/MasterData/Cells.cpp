/*
 * Turns the text of one table cell into a typed value, with one overload per column type, and
 * throws when the text does not fit. The int and date overloads check the written form before the
 * engine's parser sees it, so its looser forms stay out. Enum cells go through ReadEnumNumber,
 * which hands numeric text back to the int overload.
 */
#include "MasterData/Cells.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Lurewick::MasterData::Cells {
namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

bool IsWholeNumber(std::string_view text) {
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    // The empty check is needed because all_of holds for no characters, so "" or a lone "-" would
    // pass.
    return !text.empty() && std::ranges::all_of(text, IsDigit);
}

/// Stricter than DateTime::TryParse, which would also take a zone and convert the time.
bool HasDateShape(std::string_view text) {
    // Each '0' stands for any digit and lengths must match; "2030-99-99" passes here and is left
    // to TryParse.
    for (std::string_view shape : {"0000-00-00", "0000-00-00 00:00", "0000-00-00 00:00:00"}) {
        const auto fits = [](char actual, char wanted) { return wanted == '0' ? IsDigit(actual) : actual == wanted; };
        if (std::ranges::equal(text, shape, fits)) return true;
    }
    return false;
}

}  // namespace

void Read(std::string_view cell, int& value) {
    if (!IsWholeNumber(Engine::TrimView(cell))) throw FormatError(fmt::format("\"{}\" is not a whole number", cell));
    const auto number = Engine::TryParseInt(cell);
    // The form is already checked, so "3000000000" is reported as out of range and "12a" as a
    // FormatError.
    if (!number) throw std::out_of_range(fmt::format("{} does not fit in 32 bits", cell));
    value = *number;
}

void Read(std::string_view cell, float& value) {
    const auto number = Engine::TryParseFloat(cell);
    if (!number || !std::isfinite(*number))
        throw FormatError(fmt::format("\"{}\" is not a number written like 0.25", cell));
    value = *number;
}

int ReadEnumNumber(std::string_view cell, const Engine::EnumNames& names) {
    const std::string_view text = Engine::TrimView(cell);
    if (IsWholeNumber(text)) {
        int number = 0;
        // For FoodType, "99" and "Etc" both give 99, while "etc" throws.
        Read(text, number);
        return number;
    }
    // Unlike the names' own parse, no other way of writing a number, and no other letter case.
    const auto entries = names.Entries();
    const auto named = std::ranges::find(entries, text, &Engine::EnumNames::Entry::name);
    if (named == entries.end()) {
        throw std::invalid_argument(
            fmt::format("\"{}\" is no {} ({})", cell, names.TypeName(),
                        fmt::join(entries | std::views::transform(&Engine::EnumNames::Entry::name), ", ")));
    }
    return named->value;
}

void Read(std::string_view cell, bool& value) { value = cell == "1"; }

void Read(std::string_view cell, std::string& value) { value = cell; }

void Read(std::string_view cell, std::optional<Engine::DateTime>& value) {
    // Cleared first, because the last check takes an empty value as failure and an old date would
    // hide it.
    value.reset();
    if (cell == "0" || Engine::EqualsIgnoreCase(cell, "none") || Engine::EqualsIgnoreCase(cell, "null")) return;
    if (const auto text = Engine::TrimView(cell); HasDateShape(text)) value = Engine::DateTime::TryParse(text);
    if (!value) throw FormatError(fmt::format("\"{}\" is not a date written like 2030-12-31 23:59:59", cell));
}

}  // namespace Lurewick::MasterData::Cells
