/*
 * Builds triangle meshes out of simple shapes and works out their normals. Solids are broken down
 * into outlines, which Polygon cuts into triangles, or into grids of points, which Surface joins
 * up. Facet and SmoothSurface then choose the normals and pass the corners to Add, which paints,
 * places and stores them, and the index triples to Triangle. The brush is read while a shape is
 * being added, so it has to be set beforehand, and the results pile up in one mesh until Finish
 * hands it over. The noise functions at the end stand apart and keep no state.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <numeric>
#include <utility>

namespace Engine {
namespace {

constexpr float TinyArea = 1e-10f;
constexpr float SamePoint = 1e-5f;

// The length is twice the triangle's area, so in a sum large triangles weigh more. Swapping two
// corners flips the direction.
Vector3 AreaNormal(Vector3 a, Vector3 b, Vector3 c) { return glm::cross(b - a, c - a); }

Vector3 Unit(Vector3 vector) {
    const float length = glm::length(vector);
    // A zero vector has no direction and would divide by zero, so it becomes VectorUp.
    return length > 0 ? vector / length : VectorUp;
}

Vector3 OutlineNormal(std::span<const Vector3> outline) {
    Vector3 normal{0};
    // Fans out from the first point. In a concave outline some fan triangles turn the other way
    // and subtract, so the sum still follows the winding of the whole. Fewer than three points
    // give zero.
    for (std::size_t i = 2; i < outline.size(); i++) normal += AreaNormal(outline[0], outline[i - 1], outline[i]);
    return normal;
}

/// Ear clipping.
std::vector<int> Triangulate(std::span<const Vector3> outline) {
    const Vector3 normal = OutlineNormal(outline);
    std::vector<int> left(outline.size()), triangles;
    std::iota(left.begin(), left.end(), 0);
    // Measured against the outline's own normal, so either winding works. With a repeated corner
    // the area is zero and the answer false, which keeps a, b and c from blocking their own ear
    // below.
    const auto turns = [&](int a, int b, int c) {
        return glm::dot(AreaNormal(outline[a], outline[b], outline[c]), normal) > 0;
    };
    std::size_t tried = 0;
    for (std::size_t at = 0; left.size() >= 3; at++) {
        const std::size_t count = left.size();
        const int a = left[at % count], b = left[(at + 1) % count], c = left[(at + 2) % count];
        const bool ear = turns(a, b, c) && std::ranges::none_of(left, [&](int p) {
                             return turns(a, b, p) && turns(b, c, p) && turns(c, a, p);
                         });
        // Once a full round has found no ear, as can happen when points coincide, the next corner
        // is cut off regardless; otherwise the loop would not end. With 5 points left, the sixth
        // failure in a row forces a cut.
        if (!ear && ++tried <= count) continue;
        triangles.insert(triangles.end(), {a, b, c});
        // A convex square first gives 0, 1, 2, loses point 1, and then gives 2, 3, 0.
        std::erase(left, b);
        tried = 0;
    }
    return triangles;
}

}  // namespace

void Mesh::RecalculateNormals() {
    for (auto& vertex : vertices) vertex.normal = Vector3(0);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 normal = AreaNormal(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                          vertices[indices[i + 2]].position);
        // The normal is added at its full length, which weighs it by area. Corners have to share a
        // vertex for the shading to run smoothly across them.
        for (std::size_t corner = 0; corner < 3; corner++) vertices[indices[i + corner]].normal += normal;
    }
    for (auto& vertex : vertices) vertex.normal = Unit(vertex.normal);
}

MeshVertex MeshBuilder::Blank() const { return {.color = brush.color, .bone = brush.bone, .glow = brush.glow}; }

std::uint32_t MeshBuilder::Add(MeshVertex vertex, Vector3 centre) {
    // Painting comes first, so the brush's function sees the shape's own coordinates and may still
    // move the vertex or turn its normal.
    if (brush.paint) brush.paint(vertex, centre);
    vertex.position = brush.placement * Vector4(vertex.position, 1);
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly. It
    // is worked out again only when the placement changes, not for each vertex.
    if (placed != brush.placement) {
        placed = brush.placement;
        turnNormals = glm::transpose(glm::inverse(glm::mat3(placed)));
    }
    vertex.normal = Unit(turnNormals * vertex.normal);
    mesh.vertices.push_back(vertex);
    const auto index = std::uint32_t(mesh.vertices.size() - 1);
    // The back's copy directly follows the front's, and Triangle counts on finding it at index +
    // 1.
    if (brush.twoSided) {
        vertex.normal = -vertex.normal;
        mesh.vertices.push_back(vertex);
    }
    return index;
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 area = AreaNormal(mesh.vertices[a].position, mesh.vertices[b].position, mesh.vertices[c].position);
    // Drops triangles that have collapsed, such as those at a sphere's poles.
    if (glm::length(area) < TinyArea) return;
    // A mirroring placement reverses the winding, so two corners are swapped to keep the front in
    // front.
    if (glm::determinant(glm::mat3(brush.placement)) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
    // Corners 0, 2, 4 give a back of 1, 5, 3: the copies, in reverse order.
    if (brush.twoSided) mesh.indices.insert(mesh.indices.end(), {a + 1, c + 1, b + 1});
}

void MeshBuilder::Facet(std::span<const MeshVertex> corners, std::span<const int> triangles) {
    Vector3 normal{0}, centre{0};
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        normal += AreaNormal(corners[triangles[i]].position, corners[triangles[i + 1]].position,
                             corners[triangles[i + 2]].position);
    }
    // Besides skipping invisible facets, this keeps an empty list of corners from reaching the
    // code below.
    if (glm::length(normal) < TinyArea) return;
    for (const auto& corner : corners) centre += corner.position / float(corners.size());
    std::vector<std::uint32_t> added;
    // The corners are added afresh for each facet, because neighbours that shared vertices could
    // not have different normals and the edge between them would look soft.
    for (MeshVertex corner : corners) {
        corner.normal = Unit(normal);
        added.push_back(Add(corner, centre));
    }
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        Triangle(added[triangles[i]], added[triangles[i + 1]], added[triangles[i + 2]]);
    }
}

void MeshBuilder::Surface(int rows, int columns, const std::function<void(int, int, MeshVertex&)>& point) {
    std::vector<MeshVertex> grid(std::size_t(rows * columns), Blank());
    // Points are asked for row by row, from row 0 up. Tube carries a direction from one row to the
    // next and depends on this order.
    for (int i = 0; i < rows * columns; i++) point(i / columns, i % columns, grid[i]);
    if (brush.smooth) return SmoothSurface(std::move(grid), rows, columns);

    constexpr float Coplanar = 0.995f;
    for (int row = 0; row + 1 < rows; row++) {
        for (int column = 0; column + 1 < columns; column++) {
            const int at = row * columns + column;
            const std::array quad{grid[at], grid[at + 1], grid[at + columns + 1], grid[at + columns]};
            const Vector3 first = Unit(AreaNormal(quad[0].position, quad[1].position, quad[2].position));
            const Vector3 second = Unit(AreaNormal(quad[0].position, quad[2].position, quad[3].position));
            // Two triangles within about 6 degrees of each other count as one flat facet with one
            // normal and one paint centre. Otherwise the quad is split, so that each half is
            // shaded by itself.
            if (glm::dot(first, second) > Coplanar) {
                Facet(quad, std::array{0, 1, 2, 0, 2, 3});
            } else {
                Facet(std::array{quad[0], quad[1], quad[2]}, std::array{0, 1, 2});
                Facet(std::array{quad[0], quad[2], quad[3]}, std::array{0, 1, 2});
            }
        }
    }
}

void MeshBuilder::SmoothSurface(std::vector<MeshVertex> grid, int rows, int columns) {
    Mesh sheet{.vertices = std::move(grid)};
    for (int row = 0; row + 1 < rows; row++) {
        for (int column = 0; column + 1 < columns; column++) {
            const auto at = std::uint32_t(row * columns + column), above = at + columns;
            sheet.indices.insert(sheet.indices.end(), {at, at + 1, above + 1, at, above + 1, above});
        }
    }
    // Done on the grid before Add, while neighbouring quads still share vertices and before the
    // paint or the placement alters them.
    sheet.RecalculateNormals();
    for (int row = 0; row < rows; row++) {
        auto& first = sheet.vertices[row * columns];
        auto& last = sheet.vertices[(row + 1) * columns - 1];
        // Where a row closes on itself, its ends are two vertices in one place, each knowing the
        // triangles on one side only. A shared normal hides the seam.
        const bool seam = glm::distance(first.position, last.position) < SamePoint;
        if (seam) first.normal = last.normal = Unit(first.normal + last.normal);
    }
    std::vector<std::uint32_t> added;
    for (const auto& vertex : sheet.vertices) added.push_back(Add(vertex, vertex.position));
    for (std::size_t i = 0; i < sheet.indices.size(); i += 3) {
        Triangle(added[sheet.indices[i]], added[sheet.indices[i + 1]], added[sheet.indices[i + 2]]);
    }
}

void MeshBuilder::Polygon(std::span<const Vector3> outline) {
    std::vector<MeshVertex> corners(outline.size(), Blank());
    for (std::size_t i = 0; i < outline.size(); i++) corners[i].position = outline[i];
    Facet(corners, Triangulate(outline));
}

void MeshBuilder::Lathe(std::span<const Vector2> profile, int sides) {
    Surface(int(profile.size()), sides + 1, [&](int row, int column, MeshVertex& vertex) {
        // The remainder gives the last column exactly the angle of the first, which closes the
        // seam. The half step turns flat sides towards the axes: 4 sides have their corners at 45,
        // 135, 225 and 315 degrees.
        const float angle = 2 * Pi * (float(column % sides) + 0.5f) / float(sides);
        vertex.position = {profile[row].x * std::sin(angle), profile[row].y, profile[row].x * std::cos(angle)};
    });
}

void MeshBuilder::Sphere(int sides, int rings) {
    std::vector<Vector2> profile;
    for (int ring = 0; ring <= rings; ring++) {
        const float angle = Pi * float(ring) / float(rings);
        // The sine of a rounded Pi is not quite zero, so the top radius is set to 0 to make the
        // pole a single point.
        profile.emplace_back(ring == rings ? 0 : std::sin(angle), -std::cos(angle));
    }
    Lathe(profile, sides);
}

void MeshBuilder::Box(Vector2 taper) {
    const auto corner = [&](int index, bool top) {
        // Indices 0 to 3 go round the box from (0.5, 0.5) by way of (0.5, -0.5), and 4 wraps to 0.
        // With a taper of 0 the top shrinks to a point and Facet drops it.
        const Vector2 plan = Vector2(index % 4 < 2 ? 0.5f : -0.5f, (index + 1) % 4 < 2 ? 0.5f : -0.5f);
        return top ? Vector3(plan.x * taper.x, 0.5f, plan.y * taper.y) : Vector3(plan.x, -0.5f, plan.y);
    };
    for (int i = 0; i < 4; i++) {
        Polygon(std::array{corner(i, false), corner(i + 1, false), corner(i + 1, true), corner(i, true)});
    }
    Polygon(std::array{corner(0, true), corner(1, true), corner(2, true), corner(3, true)});
    Polygon(std::array{corner(3, false), corner(2, false), corner(1, false), corner(0, false)});
}

void MeshBuilder::Prism(std::span<const Vector2> outline) {
    std::vector<Vector3> front, back;
    for (Vector2 point : outline) front.emplace_back(point, 0.5f);
    // Accepts outlines of either winding by turning them to face along positive z; the sides and
    // the back below rely on that.
    if (OutlineNormal(front).z < 0) std::ranges::reverse(front);
    for (std::size_t i = 0; i < front.size(); i++) {
        const Vector3 from = front[i], to = front[(i + 1) % front.size()];
        Polygon(std::array{from, from - VectorForward, to - VectorForward, to});
        // Inserting at the beginning reverses the order, so that the back faces away from the
        // front.
        back.insert(back.begin(), from - VectorForward);
    }
    Polygon(front);
    Polygon(back);
}

void MeshBuilder::Tube(std::span<const Vector4> path, int sides) {
    const int last = int(path.size()) - 1;
    Vector3 across{0};
    Surface(last + 1, sides + 1, [&](int row, int column, MeshVertex& vertex) {
        // The direction runs from the point before to the point after, which shares a bend between
        // both sections. The two ends use their single neighbour.
        const Vector3 along = Unit(Vector3(path[std::min(row + 1, last)] - path[std::max(row - 1, 0)]));
        // The starting direction must not be parallel to the path, or nothing would be left after
        // the projection below.
        if (row == 0) across = std::abs(along.x) < 0.9f ? VectorRight : VectorForward;
        // Carried over from the ring before, so that the tube does not twist.
        across = Unit(across - along * glm::dot(across, along));
        const float angle = 2 * Pi * (float(column % sides) + 0.5f) / float(sides);
        const Vector3 outward = across * std::sin(angle) + glm::cross(across, along) * std::cos(angle);
        vertex.position = Vector3(path[row]) + outward * path[row].w;
    });
}

// Leaves an empty mesh behind, so the builder can go on to another one with the same brush.
std::shared_ptr<Mesh> MeshBuilder::Finish() { return std::make_shared<Mesh>(std::exchange(mesh, {})); }

float LatticeNoise(int x, int y, int seed) {
    std::uint32_t hash =
        std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow give the same
    // result everywhere.
    hash = (hash ^ hash >> 13) * 1274126177u;
    return float((hash ^ hash >> 16) & 0xFFFF) / 0xFFFF;
}

float ValueNoise(Vector2 point, int seed) {
    const int x = FloorToInt(point.x), y = FloorToInt(point.y);
    // The smoothed fractions level off at lattice lines and so hide creases between cells. At
    // (2.5, 3) s is 0.5 and t is 0, which gives the mean of lattice points (2, 3) and (3, 3).
    const float s = glm::smoothstep(0.f, 1.f, point.x - float(x)), t = glm::smoothstep(0.f, 1.f, point.y - float(y));
    return Lerp(Lerp(LatticeNoise(x, y, seed), LatticeNoise(x + 1, y, seed), s),
                Lerp(LatticeNoise(x, y + 1, seed), LatticeNoise(x + 1, y + 1, seed), s), t);
}

}  // namespace Engine
