#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. None of them depends on the locale.
namespace Engine {

/// What a byte that is no valid UTF-8 reads as.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Decodes the character at `offset` and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendUtf8(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

/// Lengths that players and servers see (name limits, typewriter effects) count UTF-16 units.
int Utf16Length(std::string_view text);
/// At most `length` UTF-16 units from `start` on. Never cuts a character in two.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

enum class SplitOptions { KeepEmpty, RemoveEmpty };

/// An empty text gives one empty piece, unless those are removed.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::KeepEmpty);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::KeepEmpty);
/// As Split, but the pieces point into `text`.
std::vector<std::string_view> SplitViews(std::string_view text, std::string_view separator,
                                         SplitOptions options = SplitOptions::KeepEmpty);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

inline constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

std::string_view TrimView(std::string_view text, std::string_view characters = WhiteSpace);
std::string Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
/// Empty, or nothing but white space (the no-break and the ideographic space included).
bool IsBlank(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');
/// Letter case is changed and ignored for ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

/// The whole text must be the value, apart from white space around it. A number that does not fit gives nothing.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// These throw std::invalid_argument where the Try forms give nothing.
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace Engine
