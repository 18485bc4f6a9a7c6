#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// Distances from the four sides of a box, written in templates as in CSS: "all", "vertical horizontal" or
/// "top right bottom left".
struct Edges {
    float Top = 0, Right = 0, Bottom = 0, Left = 0;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
    Vector2 Total() const { return {Horizontal(), Vertical()}; }
    bool operator==(const Edges&) const = default;
};

/// A box by its bottom left corner and its size; y is up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float Left() const { return x; }
    float Right() const { return x + width; }
    float Bottom() const { return y; }
    float Top() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {Right(), Top()}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }

    bool Contains(Vector2 point) const { return point.x >= x && point.x < Right() && point.y >= y && point.y < Top(); }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const {
        return FromCorners(glm::max(Min(), other.Min()), glm::min(Max(), other.Max()));
    }
    Rect Inset(const Edges& by) const {
        return {x + by.Left, y + by.Bottom, width - by.Horizontal(), height - by.Vertical()};
    }
    Rect Inset(float by) const { return Inset(Edges{by, by, by, by}); }
    Rect Moved(Vector2 by) const { return {x + by.x, y + by.y, width, height}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
