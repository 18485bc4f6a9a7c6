/*
 * Resolves the small languages that template text carries: placeholders, paints and conditions.
 * FillPlaceholders copies text and hands braced names that start with a letter to ValueOf, which
 * picks an argument, a fallback or a palette entry and may pass it through Shaded. Shaded goes
 * through TryParsePaint and ToHex, so its result is hex text again. The palette is read on first
 * use and shared from then on. TakeCondition stands apart and asks Holds about the arguments.
 */
#include "engine/assets/Placeholders.h"

#include <fmt/format.h>

#include <charconv>

namespace Engine {
namespace {

/// Cuts the text at the separator and returns what followed it.
std::optional<std::string_view> CutAt(std::string_view& text, char separator) {
    // No separator gives nullopt, which is not the same as an empty rest: "name|" does have a
    // fallback, an empty one.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

std::optional<Color> ParseHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    std::string digits(text.substr(1));
    // Short forms are widened to eight digits: "#F80" becomes "FF8800" and then "FF8800FF", so one
    // shift and one mask take it apart. Other lengths are refused below.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "FF";
    std::uint32_t rgba = 0;
    const char* const end = digits.data() + digits.size();
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    return Color::Hex(rgba >> 8, static_cast<float>(rgba & 255) / 255);
}

std::string Shaded(std::string_view paint, std::string_view shade, const SourceLine& where) {
    constexpr float Strength = 0.35f;
    const auto color = TryParsePaint(paint);
    if (!color || (shade != "light" && shade != "dark")) {
        throw ContentError(where, fmt::format("cannot make '{}' {}; a colour can be made light or dark", paint, shade));
    }
    const Color towards = shade == "light" ? Color::White() : *TryParsePaint("ink");
    // The target takes the colour's own alpha, so shading leaves the transparency alone.
    return ToHex(Lerp(*color, towards.WithAlpha(color->a), Strength));
}

std::string ValueOf(std::string_view name, const Arguments& arguments, const SourceLine& where) {
    // The fallback is cut off first, so in "a:dark|b" the shade is "dark" and applies to the
    // fallback too. An empty argument gives way to a fallback; without one it stands, and the
    // palette is not asked.
    const auto fallback = CutAt(name, '|');
    const auto shade = CutAt(name, ':');
    const auto argument = arguments.find(name);
    std::string value;
    if (argument != arguments.end() && (!argument->second.empty() || !fallback)) {
        value = argument->second;
    } else if (fallback) {
        value = *fallback;
    } else if (const auto color = Palette().find(name); color != Palette().end()) {
        value = color->second;
    } else {
        throw ContentError(where, fmt::format("{{{}}} has no value", name));
    }
    return shade ? Shaded(value, *shade, where) : value;
}

bool Holds(std::string_view condition, const Arguments& arguments) {
    if (condition.starts_with('!')) return !Holds(condition.substr(1), arguments);
    const auto choices = CutAt(condition, '=');
    const auto argument = arguments.find(condition);
    const std::string value = argument == arguments.end() ? "" : argument->second;
    // The commas make whole words match: with "size=small,big" the value "big" is sought as
    // ",big,", while "bi" is not found.
    if (choices) return fmt::format(",{},", *choices).find("," + value + ",") != std::string::npos;
    return !value.empty() && value != "false";
}

}  // namespace

const Arguments& Palette() {
    static const Arguments palette = [] {
        Arguments colors;
        for (const auto& row : Content::ReadTable("art/palette.tsv").Rows) colors[row.Cells.at(0)] = row.Cells.at(1);
        return colors;
    }();
    return palette;
}

std::optional<Color> TryParsePaint(std::string_view text) {
    if (text == "clear") return Color::White().WithAlpha(0);
    const auto alpha = CutAt(text, '/');
    const auto named = Palette().find(text);
    // The palette is asked once, so its values have to be hex and cannot be other palette names.
    auto color = ParseHex(named == Palette().end() ? text : named->second);
    if (color && alpha && std::from_chars(alpha->begin(), alpha->end(), color->a).ptr != alpha->end())
        return std::nullopt;
    return color;
}

std::string ToHex(Color color) {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    const std::string rgb = fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
    // Alpha is compared before it is rounded, so 0.999 still writes its two digits, as FF.
    return color.a < 1 ? fmt::format("{}{:02X}", rgb, byte(color.a)) : rgb;
}

std::string FillPlaceholders(std::string_view text, const Arguments& arguments, const SourceLine& where) {
    std::string filled;
    for (std::size_t open; (open = text.find('{')) != std::string_view::npos;) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        if (std::isalpha(static_cast<unsigned char>(text[open + 1]))) {
            filled += text.substr(0, open);
            filled += ValueOf(text.substr(open + 1, close - open - 1), arguments, where);
        } else {
            filled += text.substr(0, close + 1);
        }
        // What was filled in is not scanned again, so braces inside an argument's value stay as
        // they are.
        text.remove_prefix(close + 1);
    }
    return filled += text;
}

bool TakeCondition(Markup& element, const Arguments& arguments) {
    if (!element.Has("if")) return true;
    return std::ranges::any_of(Words(element.Take("if")),
                               [&](const std::string& one) { return Holds(one, arguments); });
}

}  // namespace Engine
