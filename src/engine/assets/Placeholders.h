#pragma once

#include "engine/assets/Markup.h"
#include "engine/core/Math.h"

#include <map>
#include <optional>

namespace Engine {

/// The values that a part or a drawing is used with.
using Arguments = std::map<std::string, std::string, std::less<>>;

/// The named colours of content/art/palette.tsv.
const Arguments& Palette();

/// Reads "#RGB", "#RRGGBB", "#RRGGBBAA", a palette name or "clear"; "ink/0.5" sets the alpha.
std::optional<Color> TryParsePaint(std::string_view text);
/// "#RRGGBB", with two more digits when the colour is not opaque.
std::string ToHex(Color color);

/// Fills in `{name}` and `{name|fallback}` from the arguments or the palette; `{name:light}` and `{name:dark}` shade a
/// colour. Braces that start with no letter, as in "{0}%", stay. Throws ContentError for an unknown name.
std::string FillPlaceholders(std::string_view text, const Arguments& arguments, const SourceLine& where);

/// Removes the element's `if` and tells whether it holds: "name" (set, and not "false"), "name=a,b", or either after
/// "!".
/// Of several, one is enough.
bool TakeCondition(Markup& element, const Arguments& arguments);

}  // namespace Engine
