/*
 * Builds the meshes of pictures, styled boxes and repeated textures. Image's BuildMesh calls the
 * virtual BuildPicture, which returns the area it covered, and then cuts the whole mesh to the
 * fill amount over that area. Box overrides BuildPicture to stack shadow, fill, gloss, sprite and
 * rim, so a partial fill cuts them all alike. RawImage goes its own way and lays a quad for each
 * repeat of its texture.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Catalog.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

constexpr float EmptyFill = 0.001f;
constexpr float GlossInset = 5;
constexpr float GlossShare = 0.42f;
/// A picture is repeated at most this often along an axis.
constexpr int MaxRepeats = 64;

// Value 0 gives -90 degrees and each next value a quarter turn more, so the numbering of
// FillOrigin matters here.
float AngleOf(FillOrigin origin) { return static_cast<float>(ToInt(origin)) * 90 - 90; }

// Takes a share of a region, in fractions from its left and bottom: with Left 0.2 and Right 0.6, a
// fraction of 0.25 gives 0.3. It interpolates between the edges, so it also works on a flipped
// region, whose Left and Right are swapped.
TextureRegion PartOf(const TextureRegion& region, const Rect& fraction) {
    return {region.Source, Lerp(region.Left, region.Right, fraction.Left()),
            Lerp(region.Bottom, region.Top, fraction.Bottom()), Lerp(region.Left, region.Right, fraction.Right()),
            Lerp(region.Bottom, region.Top, fraction.Top())};
}

// Taking the inset off the radius keeps the inner corner concentric with the outer one; a radius
// smaller than the inset becomes a square corner.
Corners Shrunk(const Corners& radii, float by) {
    const auto shrink = [by](float radius) { return std::max(0.0f, radius - by); };
    return {shrink(radii.TopLeft), shrink(radii.TopRight), shrink(radii.BottomRight), shrink(radii.BottomLeft)};
}

}  // namespace

DESCRIBE(Image, Graphic) {
    type.Tag("image");
    type.Attribute("sprite", &Self::SetSprite);
    type.Attribute<FillOrigin>("fillOrigin", [](Self& self, FillOrigin origin) { self._fillOrigin = origin; });
    BIND(_preserveAspect, _cover, _flipX, _fillMethod, _fillClockwise, _fillAmount);
}

// Copies the two fields that are set through attribute functions and are not bound.
void Image::CopyFrom(const Component& source) {
    const auto& other = static_cast<const Image&>(source);
    _sprite = other._sprite;
    _fillOrigin = other._fillOrigin;
}

void Image::SetSprite(SpritePtr sprite) {
    // Measure depends on the sprite's size, so a new sprite needs a new layout; setting the same
    // one again costs nothing.
    if (std::exchange(_sprite, sprite) != sprite) MarkLayoutDirty();
}

void Image::SetNativeSize() {
    if (_sprite) GetRectTransform()->SetSize(_sprite->Size());
}

// Leaves the fill amount alone. Without an origin, straight fills start at the left or the bottom
// and radial ones at the top.
void Image::SetFill(FillMethod method, std::optional<FillOrigin> origin, bool clockwise) {
    _fillMethod = method;
    _fillOrigin = origin;
    _fillClockwise = clockwise;
}

std::optional<float> Image::Measure(int axis, float width) const {
    if (!_sprite) return std::nullopt;
    // With one length given, the other keeps the proportions.
    const RectTransform* rect = GetRectTransform();
    const int other = 1 - axis;
    // A sprite of 200 by 100 whose width is fixed at 50 asks for a height of 100 * 50 / 200 = 25.
    // If the other axis is not fixed, the sprite's own length is used.
    const bool follows = _preserveAspect && rect->Rule(other) == SizeRule::Fixed;
    return _sprite->Size()[axis] * (follows ? rect->Size()[other] / _sprite->Size()[other] : 1);
}

// An empty gradient counts as solid. The graphic's colour and its alpha are not looked at here.
bool Image::IsSolid() const {
    return _fillMethod == FillMethod::None &&
           std::ranges::all_of(GetGradient().Stops, [](const Gradient::Stop& stop) { return stop.Value.a >= 1; });
}

// A picture that keeps its proportions without covering may leave bare strips in the box, so it
// does not count as opaque.
bool Image::IsOpaque() const { return _sprite && (_cover || !_preserveAspect) && IsSolid() && _sprite->IsOpaque(); }

void Image::BuildMesh(Mesh2D& mesh, const Rect& box) {
    // A nearly empty fill adds no faces at all, and a full one skips the cut below.
    if (box.IsEmpty() || (_fillMethod != FillMethod::None && _fillAmount < EmptyFill)) return;
    const Rect covered = BuildPicture(mesh, box);
    if (_fillMethod != FillMethod::None && _fillAmount < 1) CutToFill(mesh, covered);
}

Rect Image::BuildPicture(Mesh2D& mesh, const Rect& box) {
    const Rect covered = BuildSprite(mesh, box);
    ApplyGradient(mesh, covered, 0);
    return covered;
}

Rect Image::BuildSprite(Mesh2D& mesh, const Rect& box) const {
    // Reports the whole box even without a sprite, so that the caller still has an area to work
    // with.
    if (!_sprite) return box;
    const Vector2 native = _sprite->Size();
    const Vector2 stretch = box.Size() / native;
    const Edges& rim = _sprite->Border;
    const bool sliced = rim != Edges{};
    const bool letterboxed = _preserveAspect && !_cover && !sliced;
    // For a sprite of 100 by 100 in a box of 300 by 100 the stretch is (3, 1): letterboxing takes
    // 1, covering or plain stretching 3. A sliced sprite keeps scale 1, as its rim is not scaled.
    // The scale also sets the pixel density asked of Region.
    const float scale = sliced ? 1 : letterboxed ? std::min(stretch.x, stretch.y) : std::max(stretch.x, stretch.y);
    TextureRegion region = _sprite->Region(scale * mesh.PixelsPerUnit);
    if (_flipX) std::swap(region.Left, region.Right);
    if (sliced) {
        // The rim is given twice: in units for the box, and as fractions of the sprite's size for
        // the texture.
        mesh.AddSliced(box, region, rim,
                       {rim.Top / native.y, rim.Right / native.x, rim.Bottom / native.y, rim.Left / native.x}, {});
        return box;
    }
    Rect covered = box;
    if (letterboxed) {
        // Centring can put the corner on half a pixel even though the box lies on whole ones, so
        // it is rounded in pixels and turned back into units.
        const Vector2 corner =
            glm::round((box.Center() - native * scale / 2.0f) * mesh.PixelsPerUnit) / mesh.PixelsPerUnit;
        covered = Rect::FromCorners(corner, corner + native * scale);
    } else if (_cover) {
        // Shows the middle part of the sprite that fits the box: with stretch (3, 1) and scale 3
        // the half extents are 0.5 and 1/6, so the full width and the middle third of the height
        // are seen.
        const Vector2 half = stretch / scale / 2.0f;
        region = PartOf(region, Rect::FromCorners(0.5f - half, 0.5f + half));
    }
    mesh.AddQuad(covered, region, {});
    return covered;
}

void Image::CutToFill(Mesh2D& mesh, const Rect& box) const {
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const bool backwards = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
        const Vector2 axis = _fillMethod == FillMethod::Horizontal ? Vector2(1, 0) : Vector2(0, 1);
        // The cut goes through a point that far along the box and keeps the side of the origin: a
        // fill of 0.3 from the left cuts at 0.3, from the right at 0.7.
        mesh.Clip(box.Min() + box.Size() * (backwards ? 1 - _fillAmount : _fillAmount), backwards ? axis : -axis);
        return;
    }
    const FillOrigin origin = _fillOrigin.value_or(FillOrigin::Top);
    const float start = AngleOf(origin);
    const float sweep = 360 * _fillAmount;
    if (_fillMethod == FillMethod::Radial360Mirrored) {
        // Each side turns through the box's own proportions, so that a quarter of the fill reaches the corners on
        // either side of the origin whatever the box's shape.
        const bool acrossIsWidth = origin == FillOrigin::Top || origin == FillOrigin::Bottom;
        const float along = acrossIsWidth ? box.height : box.width, across = acrossIsWidth ? box.width : box.height;
        const float turned = glm::radians(sweep / 2);
        // For a box of 200 by 100 filled 0.25 from the top, turned is 45 degrees and half becomes
        // atan2(200, 100), about 63.4 degrees, which is just where the top corners lie. atan2
        // stays right past a half fill, where the cosine turns negative.
        const float half = glm::degrees(std::atan2(across * std::sin(turned), along * std::cos(turned)));
        mesh.ClipSector(box.Center(), start - half, 2 * half);
    } else
        mesh.ClipSector(box.Center(), start, _fillClockwise ? -sweep : sweep);
}

DESCRIBE(Box, Image) {
    type.Tag("box");
    // A box is filled by the gradient it inherits, so this sets the same value as SetGradient.
    type.Attribute("fill", &Self::SetGradient);
    BIND(_radius, _border, _shadow, _shadowBlur, _gloss);
}

Rect Box::BuildPicture(Mesh2D& mesh, const Rect& box) {
    // The order of these steps is the stacking order, from the shadow at the back to the rim in
    // front.
    BuildShadow(mesh, box);
    const auto& stops = GetGradient().Stops;
    // With no stops the box is filled plainly; with stops that are all fully transparent the fill
    // is left out.
    if (stops.empty() || std::ranges::any_of(stops, [](const Gradient::Stop& stop) { return stop.Value.a > 0; })) {
        // Under a solid border the fill ends a pixel early, or it would show at the smoothed corners.
        const float inset = _border.Tint.a >= 1 && _border.Width * mesh.PixelsPerUnit >= 2 ? 1 / mesh.PixelsPerUnit : 0;
        // Marks where the fill begins, so that the gradient does not recolour the shadow's faces
        // before it.
        const std::size_t firstFace = mesh.Faces.size();
        mesh.AddRoundedBox(box.Inset(inset), Shrunk(_radius, inset), {});
        ApplyGradient(mesh, box, firstFace);
    }
    if (_gloss > 0) {
        // A box 100 high leaves 90 inside the inset, so the gloss is a strip 37.8 high along the
        // top.
        const Rect inner = box.Inset(GlossInset);
        const float height = inner.height * GlossShare;
        mesh.AddRoundedBox({inner.x, inner.Top() - height, inner.width, height}, Shrunk(_radius, GlossInset / 2),
                           Color::White().WithAlpha(_gloss));
    }
    BuildSprite(mesh, box.Inset(_border.Width));
    mesh.AddRoundedRim(box, _radius, _border.Width, _border.Tint);
    return box;
}

void Box::BuildShadow(Mesh2D& mesh, const Rect& box) const {
    // A positive width moves the shadow down, as y runs upwards.
    const Rect dropped = box.Moved({0, -_shadow.Width});
    // A blurred shadow spreads past the box and is drawn even without a drop; a sharp one with no
    // drop would lie exactly behind the box, so it is left out.
    if (_shadowBlur > 0) {
        mesh.AddSoftBox(dropped, _radius, _shadowBlur, _shadow.Tint);
    } else if (_shadow.Width != 0) {
        mesh.AddRoundedBox(dropped, _radius, _shadow.Tint);
        // What a solid box hides is not worth drawing.
        if (IsSolid() && _shadow.Width > 0)
            mesh.Clip({0, box.Bottom() + std::max(_radius.BottomLeft, _radius.BottomRight) + 1}, {0, -1});
    }
}

DESCRIBE(RawImage, Graphic) {
    type.Tag("rawImage");
    type.Attribute<SpritePtr>("sprite", [](Self& self, const SpritePtr& sprite) {
        // The texture is made for the screen scale at the moment the attribute is set; a null
        // sprite clears it.
        self._texture = sprite ? sprite->ToTexture(Screen::Scale()) : nullptr;
    });
    type.Attribute<Vector4>("uvRect",
                            [](Self& self, Vector4 rect) { self._uvRect = {rect.x, rect.y, rect.z, rect.w}; });
}

// Neither field is bound, so both are copied here.
void RawImage::CopyFrom(const Component& source) {
    const auto& other = static_cast<const RawImage&>(source);
    _texture = other._texture;
    _uvRect = other._uvRect;
}

void RawImage::BuildMesh(Mesh2D& mesh, const Rect& box) {
    // An empty rect would make place divide by zero.
    if (!_texture || _uvRect.IsEmpty()) return;
    // Shifts the rect by whole repeats, which looks the same, so that the loops can count from 0:
    // x from -0.25 to 1.25 becomes 0.75 to 2.25 and needs columns 0, 1 and 2.
    const Rect shown = _uvRect.Moved(-glm::floor(_uvRect.Min()));
    const auto place = [&](Vector2 uv) { return box.Min() + (uv - shown.Min()) / shown.Size() * box.Size(); };
    for (int row = 0; row < std::min(CeilToInt(shown.Top()), MaxRepeats); ++row) {
        for (int column = 0; column < std::min(CeilToInt(shown.Right()), MaxRepeats); ++column) {
            const Vector2 tile(column, row);
            // The part of this repeat that is in view; in that example column 0 shows 0.75 to 1, a
            // sixth of the box's width.
            const Rect part = shown.Intersection(Rect::FromCorners(tile, tile + 1.0f));
            mesh.AddQuad(Rect::FromCorners(place(part.Min()), place(part.Max())),
                         PartOf(TextureRegion::Whole(*_texture), part.Moved(-tile)), {});
        }
    }
    // Laid over the whole box once all repeats are in, so that it does not start afresh in each.
    ApplyGradient(mesh, box, 0);
}

DESCRIBE(Blur, Image) {
    type.Tag("blur");
    BIND(_strength);
}

}  // namespace Engine
