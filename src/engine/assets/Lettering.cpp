/*
 * Turns a line of words into SVG path data by walking the characters twice: once to add up their
 * advances, which settles the size and the start, and once to place each outline.
 */
#include "engine/assets/Lettering.h"

#include "engine/core/Text.h"
#include "engine/render/Font.h"

#include <fmt/format.h>

namespace Engine {

std::string Lettering::ToPath() const {
    Font& font = Font::Get(FontFaceOfLanguage(Language), true);
    const std::u32string characters = ToUtf32(Words);
    float ems = 0;
    for (const char32_t character : characters) ems += font.Advance(character);
    // Advances are in ems: 10 ems at Size 16 are 160 wide, so a MaxWidth of 120 gives size 12.
    const float size = MaxWidth > 0 && ems * Size > MaxWidth ? MaxWidth / ems : Size;

    // Smaller letters keep the line's middle rather than its baseline.
    constexpr float MiddleOfLetters = 0.37f;
    Vector2 pen = Origin - Vector2(ems * size * Anchor, (Size - size) * MiddleOfLetters);
    std::string path;
    for (const char32_t character : characters) {
        for (const Font::Segment& segment : font.Outline(character)) {
            // A new contour closes the one before it; the return closes the last.
            if (segment.Command == 'M' && !path.empty()) path += 'Z';
            path += segment.Command;
            for (const Vector2& point : segment.Points) {
                path += fmt::format("{:.2f} {:.2f} ", pen.x + point.x * size, pen.y - point.y * size);
            }
        }
        pen.x += font.Advance(character) * size;
    }
    return path.empty() ? path : path + 'Z';
}

}  // namespace Engine
