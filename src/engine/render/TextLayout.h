#pragma once

#include "engine/render/Font.h"
#include "engine/render/Mesh2D.h"

#include <optional>
#include <string>

namespace Engine {

struct TextStyle {
    FontFace Face = FontFace::Korean;
    float Size = 22;
    bool Bold = false;
    /// Reads the tags color, size, b and i, and player round what a player wrote, which changes nothing drawn.
    bool Rich = true;
    bool Wrap = true;
    /// Text that does not fit shrinks down to this size; 0 keeps the size.
    float MinSize = 0;
    /// Text that still does not fit is cut, and ends in an ellipsis.
    bool Ellipsis = false;
    /// A multiple of the font's own line height.
    float LineSpacing = 1;
    /// Where the lines lie in the box: (0, 0) bottom left, (1, 1) top right.
    Vector2 Alignment{0.5f, 0.5f};

    bool operator==(const TextStyle&) const = default;
};

/// A text broken into lines and placed in a box whose bottom left corner is the origin.
class TextLayout {
public:
    struct Character {
        char32_t Code = 0;
        /// Before any shrinking.
        float Size = 0;
        float Advance = 0;
        bool Bold = false;
        bool Italic = false;
        /// Inside <player>: words that a player wrote, in whatever script.
        bool Typed = false;
        std::optional<Color> Tint;
        /// The pen on the baseline.
        Vector2 Position{};
    };
    struct Line {
        std::size_t First = 0;
        /// Past the last character that is drawn: spaces and the break at a line's end are left out.
        std::size_t End = 0;
        float Width = 0;
        float Size = 0;
        float Left = 0;
        float Baseline = 0;
        /// It ends where the text wrapped, not at a line break or the end.
        bool Wrapped = false;
    };
    static constexpr float Unbounded = 1e6f;

    TextLayout(std::string_view text, const TextStyle& style, Vector2 box);

    const std::vector<Line>& Lines() const { return _lines; }
    /// The characters without tags, lines joined by line breaks.
    std::string Shown() const;
    Vector2 Extent() const;
    /// The font size after shrinking.
    float Size() const { return _style.Size * _shrink; }
    bool Overflows() const;
    /// Whether a word had to be split, as it is wider than the box.
    bool SplitsWord() const { return _splitWord; }
    /// Whether a paragraph ends in a line of one word or character that a word of the line before could have joined.
    bool StrandsWord() const;
    /// Without tags, and with the ellipsis when there is one.
    const std::vector<Character>& Characters() const { return _characters; }

    /// The caret in front of a character, or behind the last: a box of no width.
    Rect Caret(std::size_t index) const;
    std::size_t IndexAt(Vector2 point) const;

    /// Adds the glyphs. With an `outline` they are that much fatter and ignore colour tags.
    void Draw(Mesh2D& mesh, Vector2 origin, Color color, std::optional<float> outline = {}) const;

private:
    void Fit();
    void BreakLines();
    Line BreakLine(std::size_t first, std::size_t& next);
    Line MakeLine(std::size_t first, std::size_t end, bool wrapped) const;
    bool IsStranded(const Line& line) const;
    void AvoidStranding(std::size_t firstLine);
    void CutWithEllipsis();
    void Place();
    float Width(std::size_t first, std::size_t end) const;
    float LineHeight(const Line& line) const;

    TextStyle _style;
    Vector2 _box;
    std::vector<Character> _characters;
    /// Whether a line may start at each character.
    std::vector<bool> _breaks;
    std::vector<Line> _lines;
    float _shrink = 1;
    bool _splitWord = false;
};

}  // namespace Engine
