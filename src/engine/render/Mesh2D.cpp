/*
 * Collects flat, textured, convex faces and cuts or tints them afterwards. Boxes and rounded
 * shapes are reduced to quads, and these pass through AddPolygon, which appends a run of vertices
 * and a face that refers to it. Rounded corners come from small pictures that are drawn once and
 * then found again in the shared atlas. Clipping and shading work on the tail of the face list
 * from a given face on: they copy that tail, cut the list back and add the pieces again. This
 * depends on faces and their vertices lying in the same order without sharing vertices.
 */
#include "engine/render/Mesh2D.h"

namespace Engine {
namespace {

constexpr int MaxCornerPixels = 512;
/// Rim widths and softness are cached in quarters of a pixel.
constexpr float Quarters = 4;

/// The top right corner of a rounded box, `side` pixels square: filled, only its rim, or fading out.
const Atlas::Entry& CornerPicture(int side, int radius, float rimWidth, float softness) {
    const auto rimKey = static_cast<std::uint64_t>(RoundToInt(rimWidth * Quarters));
    const auto softKey = static_cast<std::uint64_t>(RoundToInt(softness * Quarters));
    // Packs the measures into separate bit ranges: side from bit 0, radius from 12, rim from 24
    // and softness from 44. Side and radius have 12 bits each, which the limit of 512 pixels
    // respects. Widths that round to the same quarter share the picture that was made first.
    const std::uint64_t key =
        static_cast<std::uint64_t>(side) | static_cast<std::uint64_t>(radius) << 12 | rimKey << 24 | softKey << 44;
    if (const Atlas::Entry* entry = Atlas::Shared().Find(Atlas::Kind::Corner, key)) return *entry;
    Bitmap picture(side, side);
    // The arc's centre lies this far from the left and bottom edges; up to there the outline runs
    // straight.
    const auto straight = static_cast<float>(side - radius);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - straight;
            // Picture rows run downwards while dy grows upwards, so row 0 is the top.
            const float dy = static_cast<float>(side - y) - 0.5f - straight;
            // How far the pixel's middle lies inside the outline, negative outside. Past the arc's
            // centre in both directions the distance to the arc counts, elsewhere the nearer
            // straight edge.
            const float depth = static_cast<float>(radius) - (dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy));
            float cover = Clamp01(depth + 0.5f);
            if (softKey > 0)
                cover = glm::smoothstep(0.0f, 2 * softness, depth);
            else if (rimKey > 0)
                cover -= Clamp01(depth - rimWidth + 0.5f);
            picture.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>(cover * 255 + 0.5f)};
        }
    }
    return Atlas::Shared().Add(Atlas::Kind::Corner, key, picture);
}

Vertex2D Between(const Vertex2D& a, const Vertex2D& b, float t) {
    return {Lerp(a.Position, b.Position, t), Lerp(a.Uv, b.Uv, t), Lerp(a.Tint, b.Tint, t)};
}

Vector2 Direction(float degrees) {
    return {std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)};
}

}  // namespace

Gradient Gradient::Of(std::span<const Color> colors) {
    Gradient gradient;
    // Counting at least two colours avoids a division by zero for a single one, which lands at
    // time 0. Three colours land at 0, 0.5 and 1.
    const auto steps = static_cast<float>(std::max<std::size_t>(colors.size(), 2) - 1);
    for (const Color color : colors)
        gradient.Stops.push_back({static_cast<float>(gradient.Stops.size()) / steps, color});
    return gradient;
}

Color Gradient::Evaluate(float time) const {
    if (Stops.empty()) return Color::White();
    // Takes the first stop at or after the time, which is why the stops must ascend. Past the last
    // stop, or with just one, the last colour holds.
    for (std::size_t i = 1; i < Stops.size(); ++i) {
        if (time <= Stops[i].Time)
            return Lerp(Stops[i - 1].Value, Stops[i].Value, InverseLerp(Stops[i - 1].Time, Stops[i].Time, time));
    }
    return Stops.back().Value;
}

void Mesh2D::Clear() {
    Vertices.clear();
    Faces.clear();
}

void Mesh2D::AddPolygon(std::span<const Vertex2D> vertices, const Texture* texture) {
    // Clip relies on this to get rid of faces that it has cut away down to a point, an edge or
    // nothing.
    if (vertices.size() < 3) return;
    const std::size_t first = Vertices.size();
    // The source must not lie in this mesh's own Vertices, since inserting may move them; that is
    // why the methods below work from copies.
    Vertices.insert(Vertices.end(), vertices.begin(), vertices.end());
    if (!texture) {
        const TextureRegion solid = Atlas::Shared().Solid();
        texture = solid.Source;
        // A single texture point for the whole face gives plain colour whatever its shape.
        for (Vertex2D& vertex : std::span(Vertices).subspan(first)) vertex.Uv = {solid.Left, solid.Top};
    }
    Faces.push_back({texture, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(vertices.size())});
}

void Mesh2D::AddQuad(const Rect& box, const TextureRegion& region, Color tint) {
    // Callers lean on this: strips and middles that have shrunk to nothing are simply passed in.
    if (box.IsEmpty() || !region.Source) return;
    const Vertex2D quad[] = {{box.Min(), {region.Left, region.Bottom}, tint},
                             {{box.Left(), box.Top()}, {region.Left, region.Top}, tint},
                             {box.Max(), {region.Right, region.Top}, tint},
                             {{box.Right(), box.Bottom()}, {region.Right, region.Bottom}, tint}};
    AddPolygon(quad, region.Source);
}

void Mesh2D::AddSliced(const Rect& box, const TextureRegion& region, Edges rim, const Edges& rimFraction, Color tint) {
    // Shrinks rims that do not fit. Rims of 8 and 8 in a box 10 wide are scaled by 0.625 to 5
    // each, leaving the middle no width. The lower bound avoids dividing by zero when there is no
    // rim.
    const Vector2 squeeze = glm::min(Vector2(1), box.Size() / glm::max(rim.Total(), Vector2(0.001f)));
    const float xs[] = {box.Left(), box.Left() + rim.Left * squeeze.x, box.Right() - rim.Right * squeeze.x,
                        box.Right()};
    const float ys[] = {box.Bottom(), box.Bottom() + rim.Bottom * squeeze.y, box.Top() - rim.Top * squeeze.y,
                        box.Top()};
    // Texture fractions are not squeezed, so a narrowed rim still shows its whole part of the
    // picture. The right and top fractions are measured from the far end.
    const float us[] = {region.Left, Lerp(region.Left, region.Right, rimFraction.Left),
                        Lerp(region.Right, region.Left, rimFraction.Right), region.Right};
    const float vs[] = {region.Bottom, Lerp(region.Bottom, region.Top, rimFraction.Bottom),
                        Lerp(region.Top, region.Bottom, rimFraction.Top), region.Top};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddQuad(Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                    {region.Source, us[column], vs[row], us[column + 1], vs[row + 1]}, tint);
        }
    }
}

void Mesh2D::AddRoundedBox(const Rect& box, const Corners& radii, Color tint) {
    if (radii == Corners{})
        AddQuad(box, tint);
    else
        AddRounded(box, radii, {}, tint);
}

void Mesh2D::AddRoundedRim(const Rect& box, const Corners& radii, float width, Color tint) {
    if (width > 0) AddRounded(box, radii, {.RimWidth = width}, tint);
}

void Mesh2D::AddSoftBox(const Rect& box, const Corners& radii, float softness, Color tint) {
    // The box and its radii grow by the softness because the fade starts at the outer edge. Half
    // cover then falls on the edge that was asked for.
    const Corners grown{radii.TopLeft + softness, radii.TopRight + softness, radii.BottomRight + softness,
                        radii.BottomLeft + softness};
    AddRounded(box.Inset(-softness), grown, {.Softness = softness}, tint);
}

// Nine patches: four mirrored copies of a corner picture, four edges stretched from its straight ends, and the middle.
// Every pixel is covered once and costs one texture read, which suits a software rasteriser.
void Mesh2D::AddRounded(const Rect& box, const Corners& radii, Outline outline, Color tint) {
    if (box.IsEmpty() || tint.a <= 0) return;
    const float halfSide = std::min(box.width, box.height) / 2;
    // The corner has to hold the largest radius, the rim with two pixels to spare, and the whole
    // fade.
    const float reach = std::max({radii.TopLeft, radii.TopRight, radii.BottomRight, radii.BottomLeft,
                                  outline.RimWidth + 2 / PixelsPerUnit, 2 * outline.Softness});
    // Rounded up to whole pixels so that pictures are shown at their own size: at 2 pixels per
    // unit a radius of 5.2 gives a side of 5.5, or 11 pixels. Half the shorter side is the limit,
    // or corners would overlap.
    const float side = std::min(halfSide, std::ceil(reach * PixelsPerUnit) / PixelsPerUnit);
    const int pixels = Clamp(RoundToInt(side * PixelsPerUnit), 1, MaxCornerPixels);
    // Differs from PixelsPerUnit when the side was limited or the picture reached its largest
    // size; radius, rim and softness are scaled by it to match.
    const float density = static_cast<float>(pixels) / side;
    const auto picture = [&](float radius) {
        const int radiusPixels = Clamp(RoundToInt(std::min(radius, side) * density), 0, pixels);
        return CornerPicture(pixels, radiusPixels, std::min(outline.RimWidth, side) * density,
                             std::min(outline.Softness, side) * density)
            .Region;
    };
    const Rect inner = box.Inset(side);
    const auto corner = [&](float radius, bool right, bool top) {
        TextureRegion region = picture(radius);
        // The picture shows a top right corner, so exchanging its edges mirrors it for the others.
        if (!right) std::swap(region.Left, region.Right);
        if (!top) std::swap(region.Bottom, region.Top);
        AddQuad(Rect::FromCorners({right ? inner.Right() : box.Left(), top ? inner.Top() : box.Bottom()},
                                  {right ? box.Right() : inner.Left(), top ? box.Top() : inner.Bottom()}),
                region, tint);
    };
    corner(radii.TopLeft, false, true);
    corner(radii.TopRight, true, true);
    corner(radii.BottomRight, true, false);
    corner(radii.BottomLeft, false, false);

    // One picture serves the four edges. Its left column is stretched along the top and bottom,
    // and its bottom row along the two sides.
    const TextureRegion r = picture(radii.TopRight);
    AddQuad(Rect::FromCorners({inner.Left(), inner.Top()}, {inner.Right(), box.Top()}),
            {r.Source, r.Left, r.Bottom, r.Left, r.Top}, tint);
    AddQuad(Rect::FromCorners({inner.Left(), box.Bottom()}, {inner.Right(), inner.Bottom()}),
            {r.Source, r.Left, r.Top, r.Left, r.Bottom}, tint);
    AddQuad(Rect::FromCorners({inner.Right(), inner.Bottom()}, {box.Right(), inner.Top()}),
            {r.Source, r.Left, r.Bottom, r.Right, r.Bottom}, tint);
    AddQuad(Rect::FromCorners({box.Left(), inner.Bottom()}, {inner.Left(), inner.Top()}),
            {r.Source, r.Right, r.Bottom, r.Left, r.Bottom}, tint);
    if (outline.RimWidth <= 0) AddQuad(inner, tint);
}

void Mesh2D::Append(const Mesh2D& other) {
    for (const Face& face : other.Faces)
        AddPolygon(std::span(other.Vertices).subspan(face.First, face.Count), face.Source);
}

Mesh2D Mesh2D::CopyFrom(std::size_t firstFace) const {
    Mesh2D copy;
    for (const Face& face : std::span(Faces).subspan(firstFace))
        copy.AddPolygon(std::span(Vertices).subspan(face.First, face.Count), face.Source);
    return copy;
}

void Mesh2D::Clip(Vector2 point, Vector2 normal, std::size_t firstFace) {
    if (firstFace >= Faces.size()) return;
    const Mesh2D whole = CopyFrom(firstFace);
    // Vertices lie in face order, so cutting at the first vertex of `firstFace` removes exactly
    // those of the faces that are about to be added again.
    Vertices.resize(Faces[firstFace].First);
    Faces.resize(firstFace);
    std::vector<Vertex2D> kept;
    for (const Face& face : whole.Faces) {
        kept.clear();
        for (std::uint32_t i = 0; i < face.Count; ++i) {
            const Vertex2D& from = whole.Vertices[face.First + i];
            const Vertex2D& to = whole.Vertices[face.First + (i + 1) % face.Count];
            // Only the sign and the ratio of these distances matter, so `normal` need not have
            // length 1.
            const float fromSide = glm::dot(from.Position - point, normal);
            const float toSide = glm::dot(to.Position - point, normal);
            if (fromSide >= 0) kept.push_back(from);
            // A corner exactly on the line is kept above and adds no crossing, so it does not
            // appear twice. Distances of 3 and -1 put the cut at 3 / 4 of the way.
            if ((fromSide > 0 && toSide < 0) || (fromSide < 0 && toSide > 0))
                kept.push_back(Between(from, to, fromSide / (fromSide - toSide)));
        }
        AddPolygon(kept, face.Source);
    }
}

void Mesh2D::ClipSector(Vector2 center, float startDegrees, float sweepDegrees, std::size_t firstFace) {
    const float sweep = std::abs(sweepDegrees);
    // Turns a clockwise sweep into an anticlockwise one: start 90 with sweep -90 becomes 0 to 90.
    const float start = std::min(startDegrees, startDegrees + sweepDegrees);
    if (sweep >= 360) return;
    if (sweep > 180) {
        // More than half a turn is not convex: cut it as two halves.
        Mesh2D secondHalf = CopyFrom(firstFace);
        secondHalf.ClipSector(center, start + sweep / 2, sweep / 2);
        ClipSector(center, start, sweep / 2, firstFace);
        Append(secondHalf);
        return;
    }
    // Two half planes make the sector. For 0 to 90 degrees the normals point up and right, which
    // leaves the upper right quarter.
    Clip(center, Direction(start + 90), firstFace);
    Clip(center, Direction(start + sweep - 90), firstFace);
}

void Mesh2D::Shade(const Gradient& gradient, Vector2 from, Vector2 to, std::size_t firstFace) {
    const Vector2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    if (gradient.Stops.empty() || firstFace >= Faces.size() || lengthSquared <= 0) return;
    // Colours blend linearly across a face, so faces are cut wherever the gradient bends.
    for (const Gradient::Stop& stop : gradient.Stops) {
        if (stop.Time <= 0 || stop.Time >= 1) continue;
        // Splits the faces at the stop into the part beyond it and the part before it. A face on
        // one side alone survives in just one of them.
        Mesh2D beyond = CopyFrom(firstFace);
        beyond.Clip(from + along * stop.Time, along);
        Clip(from + along * stop.Time, -along, firstFace);
        Append(beyond);
    }
    for (const Face& face : std::span(Faces).subspan(firstFace)) {
        // Faces do not share vertices, so no tint is multiplied twice. The time is 0 at `from` and
        // 1 at `to`: on a line from x = 0 to 10, a vertex at x = 5 gets 50 / 100 = 0.5.
        for (Vertex2D& vertex : std::span(Vertices).subspan(face.First, face.Count))
            vertex.Tint = vertex.Tint * gradient.Evaluate(glm::dot(vertex.Position - from, along) / lengthSquared);
    }
}

}  // namespace Engine
