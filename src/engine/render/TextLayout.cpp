/*
 * Lays out a text in a box and draws it as glyph quads. Parse turns the source into styled
 * characters without their tags, and the later indices count those characters. The constructor
 * then breaks lines, shrinking the text if allowed, cuts what still does not fit, and places the
 * rest last, since carets, hit tests and drawing read the finished positions. Sizes and advances
 * are stored unshrunk and multiplied by _shrink at each use, so a new size needs only new line
 * breaks. The y axis points up.
 */
#include "engine/render/TextLayout.h"

#include "engine/core/Text.h"
#include "engine/render/LineBreaks.h"

#include <charconv>

namespace Engine {
namespace {

constexpr float LineHeightEms = 1.3f;
/// From the baseline up to the middle of capitals and ideographs, which is put on the middle of the line.
constexpr float MiddleEms = 0.37f;
// Text may exceed its box by this much and still fit, so that rounding in the summed advances does
// not wrap a line that fills its box exactly.
constexpr float Slack = 0.5f;
constexpr float ItalicSlant = 0.2f;
/// Above this many pixels a glyph's place within a pixel no longer shows.
constexpr float SubpixelLimit = 36;
constexpr char32_t EllipsisDot = U'.';
constexpr std::size_t EllipsisDots = 3;
constexpr std::size_t LongestTag = 24;

// The blanks that may hang over the end of a line. A newline is not among them, as it ends a
// paragraph.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\u200B'; }

// Takes a known name, or six or eight hex digits with or without '#'. In eight digits the last two
// are alpha: "#FFC53D80" gives FFC53D at 128/255, about 0.5. Other lengths give no colour, so the
// tag stays text.
std::optional<Color> TagColor(std::string_view value) {
    static const std::map<std::string_view, std::uint32_t> names = {
        {"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF5D52},  {"green", 0x5ED37A},
        {"lime", 0x00FF00},   {"blue", 0x4A9DFF},  {"cyan", 0x35C8E8}, {"yellow", 0xFFE14D},
        {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    if (names.contains(value)) return Color::Hex(names.at(value));
    if (value.starts_with('#')) value.remove_prefix(1);
    std::uint32_t number = 0;
    if (std::from_chars(value.begin(), value.end(), number, 16).ptr != value.end()) return std::nullopt;
    if (value.size() == 8) return Color::Hex(number >> 8, static_cast<float>(number & 255) / 255);
    return value.size() == 6 ? std::optional(Color::Hex(number)) : std::nullopt;
}

/// The tags that are open at some point of a text. What is not a tag that it knows stays text.
struct Markup {
    std::vector<Color> Colors;
    std::vector<float> Sizes;
    int Bold = 0;
    int Italic = 0;
    int Typed = 0;

    bool Apply(std::string tag) {
        std::erase(tag, '"');
        tag = ToLower(tag);
        // Without a '=' find gives npos, and adding 1 wraps to 0, so the value is the whole tag.
        const std::string_view value = std::string_view(tag).substr(tag.find('=') + 1);
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "player" || tag == "/player") {
            int& depth = tag.back() == 'b' ? Bold : tag.back() == 'i' ? Italic : Typed;
            // Depths are counted so that nested tags close one at a time. A closing tag too many
            // leaves the depth at 0 and is still swallowed.
            depth = std::max(0, depth + (tag.front() == '/' ? -1 : 1));
        } else if (tag == "/color") {
            Close(Colors);
        } else if (tag == "/size") {
            Close(Sizes);
        } else if (const auto color = tag.starts_with("color=") ? TagColor(value) : std::nullopt) {
            // The innermost colour wins, and closing it brings back the one around it.
            Colors.push_back(*color);
        } else if (unsigned size = 0; tag.starts_with("size=") &&
                                      std::from_chars(value.begin(), value.end(), size).ptr == value.end() &&
                                      size > 0) {
            // Only whole positive numbers get here; "size=0" and "size=12.5" stay visible as text.
            Sizes.push_back(static_cast<float>(size));
        } else {
            return false;
        }
        return true;
    }

    static void Close(auto& open) {
        if (!open.empty()) open.pop_back();
    }
};

std::vector<TextLayout::Character> Parse(std::string_view source, const TextStyle& style) {
    const std::u32string text = ToUtf32(source);
    std::vector<TextLayout::Character> characters;
    characters.reserve(text.size());
    Markup markup;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (style.Rich && text[i] == U'<') {
            // The search for '>' is limited to LongestTag characters, so a lone '<' in a long text
            // costs little and stays text.
            const std::u32string_view rest = std::u32string_view(text).substr(i + 1, LongestTag);
            if (const std::size_t length = rest.find(U'>');
                length != rest.npos && markup.Apply(ToUtf8(rest.substr(0, length)))) {
                // Moves to the '>', and the loop's own step then goes past it: for "<b>" the
                // length is 1 and i grows by 2.
                i += length + 1;
                continue;
            }
        }
        TextLayout::Character character{.Code = text[i] == U'\t' ? U' ' : text[i],
                                        .Size = markup.Sizes.empty() ? style.Size : markup.Sizes.back(),
                                        .Bold = style.Bold || markup.Bold > 0,
                                        .Italic = markup.Italic > 0,
                                        .Typed = markup.Typed > 0};
        if (!markup.Colors.empty()) character.Tint = markup.Colors.back();
        if (character.Code >= U' ' && character.Code != U'\u200B')
            character.Advance = Font::Get(style.Face, character.Bold).Advance(character.Code) * character.Size;
        characters.push_back(character);
    }
    return characters;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vector2 box)
    : _style(style), _box(box), _characters(Parse(text, style)) {
    std::u32string codes;
    codes.reserve(_characters.size());
    // Break opportunities are worked out from the characters without tags, so _breaks[i] says
    // whether a line may begin at character i.
    for (const Character& character : _characters) codes += character.Code;
    _breaks = LineBreakOpportunities(codes, style.Face);
    Fit();
    if (_style.Ellipsis && Overflows()) CutWithEllipsis();
    Place();
}

// Shrinks by a twenty-fourth, rounded down but at least 1, until the text fits with no word split,
// or MinSize is reached: 72 goes to 69, then 67. A MinSize of 0 turns shrinking off.
void TextLayout::Fit() {
    BreakLines();
    for (float size = _style.Size; _style.MinSize > 0 && size > _style.MinSize && (_splitWord || Overflows());) {
        size = std::max(_style.MinSize, size - std::max(1.0f, std::floor(size / 24)));
        _shrink = size / _style.Size;
        BreakLines();
    }
}

void TextLayout::BreakLines() {
    _lines.clear();
    _splitWord = false;
    // The bound includes the size itself, so an empty text, or one that ends in a newline, still
    // gets an empty last line for the caret to stand on.
    for (std::size_t next = 0; next <= _characters.size();) {
        const std::size_t paragraph = _lines.size();
        do {
            _lines.push_back(BreakLine(next, next));
        } while (_lines.back().Wrapped);
        AvoidStranding(paragraph);
    }
}

// Takes characters until one passes the box, then goes back to the last break. With advances of 10
// and a box of 80, "hello world" overflows at the 'r'; the break before 'w' makes the line "hello"
// and next 6. The first character is accepted at any width, so each line makes progress.
TextLayout::Line TextLayout::BreakLine(std::size_t first, std::size_t& next) {
    std::size_t end = first;
    std::size_t lastBreak = first;
    bool full = false;
    for (float width = 0; end < _characters.size() && _characters[end].Code != U'\n'; ++end) {
        const Character& character = _characters[end];
        if (end > first && _breaks[end]) lastBreak = end;
        width += character.Advance * _shrink;
        full = _style.Wrap && end > first && width > _box.x + Slack && !IsSpace(character.Code);
        if (full) break;
    }
    next = end + 1;
    if (full) {
        // No break was found, so the word is cut at the character that did not fit. Fit sees the
        // flag and tries a smaller size.
        _splitWord |= lastBreak == first;
        next = end = lastBreak > first ? lastBreak : end;
    }
    return MakeLine(first, end, full);
}

// Trailing blanks go from a wrapped line, but from the last line of a paragraph only while it is
// too wide, so blanks just typed keep their width. A line left empty takes Size(), which gives it
// a height.
TextLayout::Line TextLayout::MakeLine(std::size_t first, std::size_t end, bool wrapped) const {
    while (end > first && IsSpace(_characters[end - 1].Code) && (wrapped || Width(first, end) > _box.x)) --end;
    Line line{.First = first, .End = end, .Width = Width(first, end), .Size = end == first ? Size() : 0};
    line.Wrapped = wrapped;
    for (std::size_t i = first; i < end; ++i) line.Size = std::max(line.Size, _characters[i].Size * _shrink);
    return line;
}

// Tells whether a line is a single unbreakable piece. Pure punctuation does not count, since it
// has no letters.
bool TextLayout::IsStranded(const Line& line) const {
    for (std::size_t i = line.First + 1; i < line.End; ++i) {
        if (_breaks[i]) return false;
    }
    // Japanese and Chinese lines of one phrase or word read well unless it is a single character.
    const bool spaced = _style.Face == FontFace::Korean;
    const auto letters = std::count_if(_characters.begin() + static_cast<std::ptrdiff_t>(line.First),
                                       _characters.begin() + static_cast<std::ptrdiff_t>(line.End),
                                       [](const Character& character) { return IsLetterOrDigit(character.Code); });
    return letters > 0 && (spaced || letters == 1);
}

bool TextLayout::StrandsWord() const {
    for (std::size_t i = 1; i < _lines.size(); ++i) {
        const Line& before = _lines[i - 1];
        // Only the last line of a paragraph that was wrapped is of interest: the line before is
        // wrapped and this one is not.
        if (!before.Wrapped || _lines[i].Wrapped || !IsStranded(_lines[i])) continue;
        for (std::size_t at = before.First + 1; at < before.End; ++at) {
            if (_breaks[at]) return true;
        }
    }
    return false;
}

void TextLayout::AvoidStranding(std::size_t firstLine) {
    // A paragraph whose last line holds one word or character takes the last word of the line before down with it.
    if (_lines.size() - firstLine < 2 || !IsStranded(_lines.back())) return;
    Line& before = _lines[_lines.size() - 2];
    const Line& last = _lines.back();
    std::size_t from = last.First;
    // Steps back before the first test, because the last line's own start is a break too. In
    // Korean type, "we go home / now" finds the break before "home" and becomes "we go / home
    // now".
    while (--from > before.First && !_breaks[from]) {
    }
    if (from <= before.First) return;
    const Line moved = MakeLine(from, last.End, false);
    // The longer last line would not fit, so the paragraph keeps its first division.
    if (moved.Width > _box.x + Slack) return;
    before = MakeLine(before.First, from, true);
    _lines.back() = moved;
}

// Drops lines from the bottom until the height fits, keeping at least one. The last line is then
// stretched to the end of its paragraph and shortened from there, so the dots follow as much text
// as there is room for. The dots take the style of that line's first character.
void TextLayout::CutWithEllipsis() {
    while (_lines.size() > 1 && Extent().y - (LineHeight(_lines.back()) - _lines.back().Size) > _box.y + Slack)
        _lines.pop_back();
    Line& last = _lines.back();
    while (last.End < _characters.size() && _characters[last.End].Code != U'\n') ++last.End;
    if (last.End == last.First) return;
    Character dot = _characters[last.First];
    dot.Code = EllipsisDot;
    dot.Advance = Font::Get(_style.Face, dot.Bold).Advance(dot.Code) * dot.Size;
    const float room = _box.x - dot.Advance * _shrink * EllipsisDots;
    while (last.End > last.First && (Width(last.First, last.End) > room || IsSpace(_characters[last.End - 1].Code)))
        --last.End;
    // What follows the cut is removed for good, so Shown, Caret and IndexAt end at the dots too.
    _characters.resize(last.End);
    _characters.insert(_characters.end(), EllipsisDots, dot);
    _breaks.resize(_characters.size(), false);
    last.End = _characters.size();
    last.Width = Width(last.First, last.End);
}

void TextLayout::Place() {
    const float height = Extent().y;
    // The top edge of the first line. For a box 100 high and text 40 high, an alignment of 1 gives
    // 100, 0.5 gives 70 and 0 gives 40.
    float top = (_box.y - height) * _style.Alignment.y + height;
    for (std::size_t index = 0; index < _lines.size(); ++index) {
        Line& line = _lines[index];
        line.Left = (_box.x - line.Width) * _style.Alignment.x;
        line.Baseline = top - LineHeight(line) / 2 - MiddleEms * line.Size;
        top -= LineHeight(line);
        // Runs on to the next line's start, so that trimmed blanks and the newline get positions
        // as well.
        const std::size_t end = index + 1 < _lines.size() ? _lines[index + 1].First : _characters.size();
        float pen = line.Left;
        for (std::size_t i = line.First; i < end; ++i) {
            _characters[i].Position = {pen, line.Baseline};
            pen += _characters[i].Advance * _shrink;
        }
    }
}

float TextLayout::Width(std::size_t first, std::size_t end) const {
    float width = 0;
    for (std::size_t i = first; i < end; ++i) width += _characters[i].Advance * _shrink;
    return width;
}

float TextLayout::LineHeight(const Line& line) const { return line.Size * LineHeightEms * _style.LineSpacing; }

Vector2 TextLayout::Extent() const {
    Vector2 extent{};
    for (const Line& line : _lines) extent = {std::max(extent.x, line.Width), extent.y + LineHeight(line)};
    return extent;
}

bool TextLayout::Overflows() const {
    // The empty space above the first line and below the last may stick out.
    const Vector2 ink = Extent() - Vector2(0, LineHeight(_lines.back()) - _lines.back().Size);
    // Text without width, such as an empty one, does not overflow however small the box. A single
    // line of size 20 counts as 20 high, not 26.
    return ink.x > 0 && (ink.x > _box.x + Slack || ink.y > _box.y + Slack);
}

// The text as laid out: without tags and trimmed blanks, with a newline at each wrap, and with the
// ellipsis if it was cut.
std::string TextLayout::Shown() const {
    std::u32string shown;
    for (const Line& line : _lines) {
        if (&line != &_lines.front()) shown += U'\n';
        for (std::size_t i = line.First; i < line.End; ++i) shown += _characters[i].Code;
    }
    return ToUtf8(shown);
}

Rect TextLayout::Caret(std::size_t index) const {
    index = std::min(index, _characters.size());
    // Finds the last line that starts at or before the index. The first line starts at 0, so there
    // is always one before the bound; an index at a wrap belongs to the later line.
    const Line& line = *std::prev(std::ranges::upper_bound(_lines, index, {}, &Line::First));
    const float height = LineHeight(line);
    return {line.Left + Width(line.First, index), line.Baseline + MiddleEms * line.Size - height / 2, 0, height};
}

// Takes the line whose middle is nearest in height, then the first character whose centre is not
// left of the point. Past the end of the line it gives the line's end.
std::size_t TextLayout::IndexAt(Vector2 point) const {
    const Line& line = *std::ranges::min_element(
        _lines, {}, [&](const Line& l) { return std::abs(l.Baseline + MiddleEms * l.Size - point.y); });
    std::size_t index = line.First;
    while (index < line.End && _characters[index].Position.x + _characters[index].Advance * _shrink / 2 < point.x)
        ++index;
    return index;
}

void TextLayout::Draw(Mesh2D& mesh, Vector2 origin, Color color, std::optional<float> outline) const {
    const float density = mesh.PixelsPerUnit;
    for (const Line& line : _lines) {
        for (const Character& character : std::span(_characters).subspan(line.First, line.End - line.First)) {
            if (character.Advance <= 0 || IsSpace(character.Code)) continue;
            const float pixelSize = character.Size * _shrink * density;
            const Vector2 pen = (origin + character.Position) * density;
            // Works in pixels: the baseline is rounded to a whole pixel, while small text keeps
            // the fraction of x as a choice among SubpixelSteps glyph images, so its spacing stays
            // even. Large text is rounded in x too.
            const Vector2 snapped{pixelSize > SubpixelLimit ? std::round(pen.x) : std::floor(pen.x), std::round(pen.y)};
            const int subpixel =
                pixelSize > SubpixelLimit
                    ? 0
                    : Clamp(FloorToInt((pen.x - snapped.x) * Font::SubpixelSteps), 0, Font::SubpixelSteps - 1);
            const Atlas::Entry& glyph = Font::Get(_style.Face, character.Bold)
                                            .Glyph(character.Code, pixelSize, outline.value_or(0) * density, subpixel);
            const Vector2 corner = snapped + Vector2(glyph.OffsetX, glyph.OffsetY - glyph.Height);
            const std::size_t firstVertex = mesh.Vertices.size();
            // A colour tag replaces the given colour but keeps its alpha, so faded text fades
            // throughout. Outlines ignore tags and use one colour.
            const Color tint =
                character.Tint && !outline ? character.Tint->WithAlpha(character.Tint->a * color.a) : color;
            mesh.AddQuad(Rect::FromCorners(corner / density, (corner + Vector2(glyph.Width, glyph.Height)) / density),
                         glyph.Region, tint);
            // Slants only this glyph's own vertices, in proportion to their height over the
            // baseline: 10 units above moves 2 to the right, and below it moves left.
            for (std::size_t i = firstVertex; character.Italic && i < mesh.Vertices.size(); ++i)
                mesh.Vertices[i].Position.x += (mesh.Vertices[i].Position.y - snapped.y / density) * ItalicSlant;
        }
    }
}

}  // namespace Engine
