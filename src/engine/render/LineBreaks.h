#pragma once

#include "engine/render/Font.h"

#include <string_view>
#include <vector>

namespace Engine {

/// Where a line may start, by the language's own rules: Japanese between phrases, Chinese between words, Korean and
/// the languages with spaces between words after a space or a hyphen. The face stands for the language. Entry i is
/// true when a line may start at character i; the first is false and a line break is followed by true.
std::vector<bool> LineBreakOpportunities(std::u32string_view text, FontFace face);

/// Whether a character is written with letters of its own, not punctuation, space or a symbol.
bool IsLetterOrDigit(char32_t character);

}  // namespace Engine
