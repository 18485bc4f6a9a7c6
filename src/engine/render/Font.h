#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/render/Atlas.h"

#include <string_view>

namespace Engine {

/// Every face has all four languages; they differ in the regional forms of Chinese characters and punctuation.
NAMED_ENUM(FontFace, Korean, Japanese, TraditionalChinese);

/// "ja" and "zh-TW" have their own face; any other language code takes the Korean one.
FontFace FontFaceOfLanguage(std::string_view code);

/// One face and weight of the installed Noto Sans CJK. Measures do not depend on the window's scale.
class Font {
public:
    /// Glyphs can start at this many places within a pixel, which keeps small text evenly spaced.
    static constexpr int SubpixelSteps = 4;

    /// Throws std::runtime_error, which names the package to install, when the font is missing.
    static Font& Get(FontFace face, bool bold);
    /// The face of texts that have chosen none, for this run.
    static FontFace DefaultFace();
    static void SetDefaultFace(FontFace face);

    /// In ems.
    float Advance(char32_t character);
    /// The glyph in white at `pixelSize`, grown by `outline` pixels all round.
    const Atlas::Entry& Glyph(char32_t character, float pixelSize, float outline, int subpixel);

    /// One step along a glyph's contour: an SVG path command (M, L, Q or C) and its points in ems, y up.
    struct Segment {
        char Command;
        std::vector<Vector2> Points;
    };
    std::vector<Segment> Outline(char32_t character);

    Font(FontFace face, bool bold);
    ~Font();

private:
    struct Face;
    std::unique_ptr<Face> _face;
    std::uint64_t _id;
    std::unordered_map<char32_t, float> _advances;
};

}  // namespace Engine
