/*
 * Decodes and encodes UTF-8, converts it to and from UTF-16 and UTF-32, and cuts, pads, compares
 * and parses text. The walks over characters go through NextCodePoint, which turns a malformed
 * byte into ReplacementCharacter instead of failing, so damaged input is accepted and only
 * IsValidUtf8 reports it. Splitting, trimming and letter case work on bytes instead, which is
 * possible because ASCII bytes do not occur inside longer UTF-8 sequences. No function keeps state
 * between calls.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// UTF-16 writes a character from 0x10000 up as a high surrogate (0xD800 to 0xDBFF) followed by a
// low one (0xDC00 to 0xDFFF). A surrogate alone is therefore no character, and IsCharacter refuses
// the whole range.
constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsCharacter(char32_t c) { return c <= LastCodePoint && (c < FirstHighSurrogate || c > LastSurrogate); }
int Utf16Units(char32_t c) { return c >= FirstSupplementary ? 2 : 1; }
char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
    text = TrimView(text);
    // from_chars takes no plus sign, so one is dropped: "+5" gives 5. "+-5" keeps its plus and
    // fails below; otherwise it would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Refuses a value out of range, anything left over as in "12abc", and "inf" or "nan", which
    // from_chars accepts for floating-point types.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(static_cast<double>(value)))
        return std::nullopt;
    return value;
}

template <class T>
T ParseNumber(std::string_view text) {
    if (const auto value = TryParseNumber<T>(text)) return *value;
    throw std::invalid_argument("Not a number: \"" + std::string(text) + "\"");
}

}  // namespace

// `offset` must lie inside the text. After a malformed, overlong or cut-off sequence it moves by
// one byte only, so decoding resumes at the very next byte and no valid character after the damage
// is swallowed.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    const size_t following = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || offset + following > text.size()) return ReplacementCharacter;

    // The lead byte holds 5, 4 or 3 bits of the value for 1, 2 or 3 following bytes. For 0xC3
    // 0xA9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t value = lead & (0x3F >> following);
    for (const char byte : text.substr(offset, following)) {
        if ((byte & 0xC0) != 0x80) return ReplacementCharacter;
        value = value << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, FirstSupplementary};  // anything less is an overlong form
    if (value < smallest[following] || !IsCharacter(value)) return ReplacementCharacter;
    offset += following;
    return value;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    if (!IsCharacter(codePoint)) codePoint = ReplacementCharacter;
    const int following = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < FirstSupplementary ? 2 : 3;
    constexpr char32_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC needs two following bytes: 0xE0 | 0x20AC >> 12 is 0xE2, then the loop adds 0x82 and
    // 0xAC, six bits at a time from the top.
    text += static_cast<char>(leads[following] | codePoint >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

bool IsValidUtf8(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        // A ReplacementCharacter that really stands in the text takes three bytes, so a step of
        // one byte can only mean an error.
        if (NextCodePoint(text, offset) == ReplacementCharacter && offset == start + 1) return false;
    }
    return true;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (size_t offset = 0; offset < text.size();) result += NextCodePoint(text, offset);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t c = NextCodePoint(text, offset);
        if (c < FirstSupplementary) {
            result += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D. The lower ten bits are
            // the same with or without the subtraction, and 0x200 gives 0xDE00.
            result += static_cast<char16_t>(FirstHighSurrogate + ((c - FirstSupplementary) >> 10));
            result += static_cast<char16_t>(FirstLowSurrogate + (c & 0x3FF));
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t c : text) AppendUtf8(result, c);
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        // Only a high surrogate directly followed by a low one is joined. One without its partner
        // goes to AppendUtf8 as it is and comes out as ReplacementCharacter.
        if (c >= FirstHighSurrogate && c < FirstLowSurrogate && next >= FirstLowSurrogate && next <= LastSurrogate) {
            c = FirstSupplementary + ((c - FirstHighSurrogate) << 10) + (next - FirstLowSurrogate);
            ++i;
        }
        AppendUtf8(result, c);
    }
    return result;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) length += Utf16Units(NextCodePoint(text, offset));
    return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    std::string result;
    int64_t position = 0;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t c = NextCodePoint(text, offset);
        // The sum is made in 64 bits because `length` is INT32_MAX by default. A character that
        // takes two units and would pass the end is left out whole, as is one that begins before
        // `start`.
        if (position + Utf16Units(c) > int64_t{start} + length) break;
        if (position >= start) AppendUtf8(result, c);
        position += Utf16Units(c);
    }
    return result;
}

std::vector<std::string_view> SplitViews(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string_view> pieces;
    while (true) {
        // An empty separator is found nowhere, so the whole text is one piece. That also makes
        // ReplaceAll with an empty `from` return its text unchanged.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || options == SplitOptions::KeepEmpty) pieces.push_back(piece);
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    const auto views = SplitViews(text, separator, options);
    return {views.begin(), views.end()};
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    // The view points at this function's own parameter, which is enough because Split copies the
    // pieces before it returns.
    return Split(text, std::string_view(&separator, 1), options);
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) result += separator;
        result += pieces[i];
    }
    return result;
}

std::string_view TrimView(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is found, npos is capped to the size and everything goes. In
    // the next line npos + 1 wraps to 0, which gives an empty view as well.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string Trim(std::string_view text, std::string_view characters) { return std::string(TrimView(text, characters)); }

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view text) {
    // Decoded first, since the last two spaces take several bytes each in UTF-8. WhiteSpace lacks
    // them, so a text can be blank here and still not be empty after Trim.
    return ToUtf32(text).find_first_not_of(U" \t\r\n\v\f\u00A0\u3000") == std::u32string::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
    // The width counts UTF-16 units, not bytes. Taking the smaller of the two keeps the unsigned
    // subtraction from wrapping, so a text that is already wider comes back whole.
    return std::string(width - std::min<size_t>(width, Utf16Length(text)), fill).append(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
    return std::string(text).append(width - std::min<size_t>(width, Utf16Length(text)), fill);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerOf);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperOf);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, LowerOf, LowerOf); }

std::optional<int> TryParseInt(std::string_view text) { return TryParseNumber<int>(text); }
std::optional<int64_t> TryParseLong(std::string_view text) { return TryParseNumber<int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParseNumber<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParseNumber<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
    if (EqualsIgnoreCase(TrimView(text), "true")) return true;
    if (EqualsIgnoreCase(TrimView(text), "false")) return false;
    return std::nullopt;
}

int ParseInt(std::string_view text) { return ParseNumber<int>(text); }
int64_t ParseLong(std::string_view text) { return ParseNumber<int64_t>(text); }
float ParseFloat(std::string_view text) { return ParseNumber<float>(text); }

}  // namespace Engine
