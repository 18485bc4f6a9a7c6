#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// `<text text="..." fontSize="22" bold="true" align="left" outline="3 ink">`: it wraps, and shrinks down to minSize
/// (16) when it does not fit. Further attributes: wrap, ellipsis (cut what still does not fit), lineSpacing,
/// shadow ("2 ink 0.5"), rich="false" for anything that a player wrote, so that tags in it stay text, and
/// heading="true" for a title or a heading, by which a player finds their way about a screen.
class Text : public Graphic, public ILayoutContent {
    COMPONENT(Text);

public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    /// As a player reads it: without tags.
    std::string PlainText() const;

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Restyle(_fontSize, size); }
    void SetMinSize(float size) { Restyle(_minSize, size); }
    void SetBold(bool bold) { Restyle(_bold, bold); }
    bool IsRich() const { return _rich; }
    void SetRich(bool rich) { Restyle(_rich, rich); }
    void SetWrap(bool wrap) { Restyle(_wrap, wrap); }
    void SetEllipsis(bool ellipsis) { _ellipsis = ellipsis; }
    bool IsHeading() const { return _heading; }
    /// (0, 0) is the bottom left and (1, 1) the top right.
    void SetAlignment(Vector2 point) { _align.Point = point; }
    const Stroke& GetOutline() const { return _outline; }
    void SetOutline(Stroke outline) { _outline = outline; }
    void SetOutlineColor(Color color) { _outline.Tint = color; }
    /// Until one is set it follows Font::DefaultFace().
    FontFace GetFont() const { return _face.value_or(Font::DefaultFace()); }
    void SetFont(FontFace face) { _face = face; }

    /// On lines as long as they come.
    float PreferredWidth() const;
    /// At the element's present width.
    float PreferredHeight() const;
    /// Whether it sticks out of its box even after wrapping and shrinking.
    bool Overflows() const;
    const TextLayout& Layout() const;

    void BuildMesh(Mesh2D& mesh, const Rect& box) override;
    /// Its colour is in the letters alone, so that colour tags and the outline keep theirs.
    Color MeshTint() const override { return Color::White().WithAlpha(Alpha()); }
    bool StaysInBox() const override { return !Layout().Overflows(); }
    std::optional<float> Measure(int axis, float width) const override;

protected:
    void CopyFrom(const Component& source) override;

private:
    friend class InputField;
    struct CachedLayout {
        TextStyle Style;
        Vector2 Box;
        TextLayout Result;
    };

    template <class T>
    void Restyle(T& field, T value) {
        if (std::exchange(field, value) != value) MarkLayoutDirty();
    }
    TextStyle Style() const;
    const TextLayout& LayoutIn(std::optional<CachedLayout>& cache, Vector2 box, bool asDrawn) const;

    std::string _text;
    float _fontSize = 22;
    float _minSize = 16;
    bool _bold = false;
    bool _rich = true;
    bool _wrap = true;
    bool _ellipsis = false;
    bool _heading = false;
    float _lineSpacing = 1;
    Alignment _align;
    Stroke _outline;
    Stroke _shadow;
    std::optional<FontFace> _face;
    /// An input field slides its text to keep the caret in sight.
    std::optional<Vector2> _scroll;
    mutable std::optional<CachedLayout> _drawn, _unwrapped, _wrapped;
};

}  // namespace Engine
