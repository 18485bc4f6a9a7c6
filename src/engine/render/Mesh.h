#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct MeshVertex {
    Vector3 position{0};
    Vector3 normal{0, 1, 0};
    Color color;
    Vector2 uv{0};
    /// Index into the renderer's bones. A fraction blends that bone with the next, which is all that a chain needs.
    float bone = 0;
    /// 0 is lit by the scene, 1 shines by itself.
    float glow = 0;
};

/// Triangles, clockwise when seen from the front. A mesh that a renderer holds is not changed any more.
struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    int TriangleCount() const { return int(indices.size() / 3); }
    /// Gives each vertex the mean normal of its triangles.
    void RecalculateNormals();
};

/// Puts shapes together into one mesh, each placed and painted by the current brush.
class MeshBuilder {
public:
    struct Brush {
        Matrix4 placement{1};
        Color color;
        /// Rounded shading instead of facets.
        bool smooth = false;
        bool twoSided = false;
        float bone = 0;
        float glow = 0;
        /// Changes a vertex before it is placed. `centre` is the middle of its facet, or the vertex when smooth.
        std::function<void(MeshVertex& vertex, Vector3 centre)> paint;
    };

    Brush brush;

    /// A sheet of rows by columns points. Seen from the front, rows go up and columns to the left.
    void Surface(int rows, int columns, const std::function<void(int row, int column, MeshVertex&)>& point);
    /// A flat outline, which may be concave; its front is the side from which it runs clockwise.
    void Polygon(std::span<const Vector3> outline);
    /// Turns a profile of (radius, height) pairs, listed upwards, about the y axis.
    void Lathe(std::span<const Vector2> profile, int sides);
    /// Radius 1.
    void Sphere(int sides, int rings);
    /// Sides of length 1 about the origin, with the top scaled by `taper` in x and z.
    void Box(Vector2 taper = Vector2(1));
    /// An outline in x and y, 1 thick along z.
    void Prism(std::span<const Vector2> outline);
    /// Follows a path of (x, y, z, radius) points.
    void Tube(std::span<const Vector4> path, int sides);

    std::shared_ptr<Mesh> Finish();

private:
    MeshVertex Blank() const;
    std::uint32_t Add(MeshVertex vertex, Vector3 centre);
    void Facet(std::span<const MeshVertex> corners, std::span<const int> triangles);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void SmoothSurface(std::vector<MeshVertex> grid, int rows, int columns);

    Mesh mesh;
    /// The placement that `turnNormals` was worked out for.
    Matrix4 placed{1};
    glm::mat3 turnNormals{1};
};

/// Smooth noise from 0 to 1 with features about one unit wide; the same on every machine.
float ValueNoise(Vector2 point, int seed = 0);
/// A fixed number from 0 to 1 for a lattice point.
float LatticeNoise(int x, int y, int seed = 0);

}  // namespace Engine
