/*
 * Lays out, measures and draws a string, sharing cached layouts between these jobs: one as drawn
 * in the present box, one on unbounded lines and one wrapped to a width. LayoutIn rebuilds a cache
 * when its box or style no longer matches, so a style setter need not clear anything.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentType.h"

namespace Engine {

DESCRIBE(Text, Graphic) {
    type.Tag("text");
    type.Attribute("text", &Self::SetText);
    BIND(_fontSize, _minSize, _bold, _rich, _wrap, _ellipsis, _heading, _lineSpacing, _align, _outline, _shadow);
}

void Text::CopyFrom(const Component& source) {
    // The text and the face are not in the BIND list above; a copy gets them here.
    const auto& other = static_cast<const Text&>(source);
    _text = other._text;
    _face = other._face;
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // The caches are not checked against the text, so without this they would go on showing the
    // old string.
    _drawn = _unwrapped = _wrapped = std::nullopt;
    MarkLayoutDirty();
}

TextStyle Text::Style() const {
    return {.Face = GetFont(),
            .Size = _fontSize,
            .Bold = _bold,
            .Rich = _rich,
            .Wrap = _wrap,
            .MinSize = _scroll ? 0 : _minSize,
            .Ellipsis = _ellipsis && !_scroll,
            .LineSpacing = _lineSpacing,
            .Alignment = _align.Point};
}

const TextLayout& Text::LayoutIn(std::optional<CachedLayout>& cache, Vector2 box, bool asDrawn) const {
    TextStyle style = Style();
    // Measuring asks for the full text, before any shrinking or cutting to fit a box.
    if (!asDrawn) {
        style.MinSize = 0;
        style.Ellipsis = false;
    }
    // The reference returned points into the cache; a later call on it with another box or style
    // replaces the layout.
    if (!cache || cache->Box != box || cache->Style != style) cache.emplace(style, box, TextLayout(_text, style, box));
    return cache->Result;
}

const TextLayout& Text::Layout() const { return LayoutIn(_drawn, GetRectTransform()->Size(), true); }

std::string Text::PlainText() const { return LayoutIn(_unwrapped, Vector2(TextLayout::Unbounded), false).Shown(); }

float Text::PreferredWidth() const {
    return std::ceil(LayoutIn(_unwrapped, Vector2(TextLayout::Unbounded), false).Extent().x);
}

float Text::PreferredHeight() const { return *Measure(1, GetRectTransform()->Width()); }

std::optional<float> Text::Measure(int axis, float width) const {
    if (axis == 0) return PreferredWidth();
    // With a preferred width of 180, a width of 200 uses the unwrapped layout and 120 the wrapped
    // one.
    const bool wraps = _wrap && width > 0 && width < PreferredWidth();
    return std::ceil(
        LayoutIn(wraps ? _wrapped : _unwrapped, {wraps ? width : TextLayout::Unbounded, TextLayout::Unbounded}, false)
            .Extent()
            .y);
}

bool Text::Overflows() const { return !_scroll && Layout().Overflows(); }

void Text::BuildMesh(Mesh2D& mesh, const Rect& box) {
    const TextLayout& layout = Layout();
    const Vector2 origin = box.Min() - _scroll.value_or(Vector2(0));
    // Shadow, outline and letters are added in this order, so that the letters end up on top.
    if (_shadow.Width != 0) layout.Draw(mesh, origin - Vector2(0, _shadow.Width), _shadow.Tint, _outline.Width);
    if (_outline.Width > 0) layout.Draw(mesh, origin, _outline.Tint, _outline.Width);
    const std::size_t firstFace = mesh.Faces.size();
    // Drawn opaque because MeshTint already carries the alpha, which would otherwise count twice.
    layout.Draw(mesh, origin, GetColor().WithAlpha(1));
    // With a box 100 wide, an extent of 60 and an alignment of 0.5, the text starts 20 in.
    const Vector2 corner = origin + (box.Size() - layout.Extent()) * _align.Point;
    ApplyGradient(mesh, Rect::FromCorners(corner, corner + layout.Extent()), firstFace);
}

}  // namespace Engine
