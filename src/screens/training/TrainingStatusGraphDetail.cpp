/*
 * Draws the player's stat levels as a radar polygon and lets it grow when the graph is refreshed.
 * UpdateGraph turns levels into target distances and restarts the clock, OnUpdate scales those
 * targets into the polygon's Distances, and BuildMesh turns the distances into triangles and soft
 * lines.
 */
#include "screens/training/TrainingStatusGraphDetail.h"

#include <numbers>

#include "kit/ViewKit.h"
#include "screens/training/TrainingTexts.h"
#include "state/StatusViewModel.h"

namespace Lurewick {
namespace {

// The two shares add up to 1: a base keeps the lowest stat visible off the middle, and the levels
// spread over the rest.
constexpr float AnimatedTime = 0.25f, RemainPolygonValue = 0.9f, BasePolygonValue = 0.1f;

/// It fades out to either side, which smooths the edge under it.
void AddLine(Mesh2D& mesh, Vector2 from, Vector2 to, const Stroke& stroke) {
    // Two corners can coincide, for instance when their distances are 0, and normalizing a zero
    // vector would give no usable direction.
    if (from == to) return;
    const Vector2 along = glm::normalize(to - from);
    Color clear = stroke.Tint;
    clear.a = 0;
    // One quad for each side, opaque on the line itself and clear at its outer edge, so the drawn
    // band is twice stroke.Width across.
    for (const float side : {-stroke.Width, stroke.Width}) {
        const Vector2 out = Vector2(-along.y, along.x) * side;
        mesh.AddPolygon(std::array<Vertex2D, 4>{
            {{from, {}, stroke.Tint}, {to, {}, stroke.Tint}, {to + out, {}, clear}, {from + out, {}, clear}}});
    }
}

}  // namespace

DESCRIBE(RadarGraphic, Graphic) {
    type.Tag("radar");
    BIND(_fill, _rim, _spokes);
}

void RadarGraphic::BuildMesh(Mesh2D& mesh, const Rect& box) {
    const Vector2 middle = box.Min() + box.Size() / 2.0f;
    const std::size_t count = Distances.size();
    // Sine for x and cosine for y put corner 0 at the top. With five corners, corner 1 lies 72
    // degrees further. An index equal to count is allowed: the angle has gone full circle and the
    // modulo picks the first distance again, which closes the shape.
    const auto corner = [&](std::size_t i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        return middle + Vector2(std::sin(angle), std::cos(angle)) * box.Size() / 2.0f * Distances[i % count];
    };
    for (std::size_t i = 0; i < count; ++i)
        mesh.AddPolygon(
            std::array<Vertex2D, 3>{{{middle, {}, _fill}, {corner(i), {}, _fill}, {corner(i + 1), {}, _fill}}});
    for (std::size_t i = 0; i < count; ++i) {
        AddLine(mesh, corner(i), corner(i + 1), _rim);
        if (_spokes) AddLine(mesh, middle, corner(i), _rim);
    }
}

DESCRIBE(TrainingStatusGraphDetail, Component) { BIND(statusNameTexts, polygon); }

void TrainingStatusGraphDetail::UpdateGraph() {
    for (std::size_t i = 0; const PlayerStatusModel& model : Resolve<StatusViewModel>().GetPlayerStatusModels()) {
        // Level 20 of 40 gives 0.5 * 0.9 + 0.1 = 0.55, and level 40 gives 1, the full radius.
        _values.at(i) =
            static_cast<float>(model.Level) / TrainingTexts::MaxLevel * RemainPolygonValue + BasePolygonValue;
        statusNameTexts.at(i++)->SetText(StatusViewModel::GetStatusName(model.TrainingType));
    }
    _elapsed = 0;
    // Applies the small starting shape at once instead of leaving the previous one until the next
    // update.
    OnUpdate();
}

void TrainingStatusGraphDetail::OnUpdate() {
    // Growth starts at 0.1 and is capped at 1, so the corners come to rest on their targets
    // however long updates go on.
    const float growth = std::min(_elapsed / AnimatedTime / RemainPolygonValue + BasePolygonValue, 1.0f);
    for (std::size_t i = 0; i < _values.size(); ++i) polygon->Distances[i] = _values[i] * growth;
    _elapsed += Time::Delta();
}

}  // namespace Lurewick
