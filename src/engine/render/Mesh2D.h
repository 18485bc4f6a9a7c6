#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Atlas.h"

#include <span>
#include <string_view>
#include <vector>

namespace Engine {

/// Colours along a line, from 0 to 1. Without stops it is white.
struct Gradient {
    struct Stop {
        float Time = 0;
        Color Value;
        bool operator==(const Stop&) const = default;
    };
    /// In ascending time.
    std::vector<Stop> Stops;

    /// Evenly spaced stops.
    static Gradient Of(std::span<const Color> colors);
    static Gradient Of(Color from, Color to) { return {{{0, from}, {1, to}}}; }
    Color Evaluate(float time) const;
    bool operator==(const Gradient&) const = default;
};

struct Vertex2D {
    Vector2 Position{};
    Vector2 Uv{};
    Color Tint;
};

/// Radii of a box's corners.
struct Corners {
    float TopLeft = 0, TopRight = 0, BottomRight = 0, BottomLeft = 0;

    static Corners All(float radius) { return {radius, radius, radius, radius}; }
    bool operator==(const Corners&) const = default;
};

/// Convex textured faces in a graphic's own space. Built anew each time the graphic is drawn, and only then.
class Mesh2D {
public:
    struct Face {
        const Texture* Source;
        std::uint32_t First, Count;
    };

    /// How many pixels a unit of the mesh covers, by which its pictures are rasterised.
    float PixelsPerUnit = 1;
    std::vector<Vertex2D> Vertices;
    std::vector<Face> Faces;

    void Clear();
    /// A convex polygon; without a texture it is plain colour.
    void AddPolygon(std::span<const Vertex2D> vertices, const Texture* texture = nullptr);
    void AddQuad(const Rect& box, const TextureRegion& region, Color tint);
    void AddQuad(const Rect& box, Color tint) { AddQuad(box, Atlas::Shared().Solid(), tint); }
    /// `rim` is in mesh units and `rimFraction` in fractions of the region.
    void AddSliced(const Rect& box, const TextureRegion& region, Edges rim, const Edges& rimFraction, Color tint);
    /// A smooth-edged box with round corners; radii are limited to half the shorter side.
    void AddRoundedBox(const Rect& box, const Corners& radii, Color tint);
    /// Only the rim of such a box, `width` thick inwards.
    void AddRoundedRim(const Rect& box, const Corners& radii, float width, Color tint);
    /// A box whose edge fades out over `softness` on either side.
    void AddSoftBox(const Rect& box, const Corners& radii, float softness, Color tint);
    void Append(const Mesh2D& other);

    // These work on the faces from `firstFace` on.
    /// Keeps what lies on the side of the line through `point` that `normal` points to.
    void Clip(Vector2 point, Vector2 normal, std::size_t firstFace = 0);
    /// Keeps the sector round `center` that starts at `startDegrees` (0 is right, 90 up) and sweeps anticlockwise,
    /// or clockwise when `sweepDegrees` is negative.
    void ClipSector(Vector2 center, float startDegrees, float sweepDegrees, std::size_t firstFace = 0);
    /// Multiplies the colours by a gradient that runs from one point to another.
    void Shade(const Gradient& gradient, Vector2 from, Vector2 to, std::size_t firstFace = 0);

private:
    struct Outline {
        float RimWidth = 0;
        float Softness = 0;
    };
    void AddRounded(const Rect& box, const Corners& radii, Outline outline, Color tint);
    Mesh2D CopyFrom(std::size_t firstFace) const;
};

}  // namespace Engine
