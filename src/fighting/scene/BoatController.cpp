#include "fighting/scene/BoatController.h"

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/FishAnatomy.h"

namespace Lurewick::Fighting {
namespace {

// The ruler's marks are drawn in x and y, as the success camera sees them.
constexpr float ZeroMark = -1.9f, RulerEnd = 2.1f, RulerEdge = 0.86f;
constexpr float DigitHeight = 0.13f, Stroke = 0.009f;

/// Each digit as one stroke on a grid of 2 by 4.
constexpr std::array<std::string_view, 10> Digits{
    "0 0.5, 0 3.5, 0.5 4, 1.5 4, 2 3.5, 2 0.5, 1.5 0, 0.5 0, 0 0.5",
    "0.4 3.3, 1.2 4, 1.2 0",
    "0 3.4, 0.5 4, 1.5 4, 2 3.5, 2 2.6, 0 0, 2.1 0",
    "0 4, 2 4, 0.8 2.4, 1.5 2.4, 2 1.8, 2 0.5, 1.5 0, 0.4 0, 0 0.5",
    "1.6 0, 1.6 4, 0 1.2, 2.2 1.2",
    "2 4, 0.2 4, 0.1 2.4, 1.5 2.4, 2 1.8, 2 0.5, 1.5 0, 0 0",
    "1.7 4, 0.7 4, 0 3, 0 0.5, 0.5 0, 1.5 0, 2 0.5, 2 1.9, 1.5 2.4, 0 2.2",
    "0 4, 2 4, 0.7 0",
    "1 2.2, 0.1 2.8, 0.1 3.5, 0.6 4, 1.4 4, 1.9 3.5, 1.9 2.8, 0 1.5, 0 0.5, 0.5 0, 1.5 0, 2 0.5, 2 1.5, 1 2.2",
    "0.3 0, 1.3 0, 2 1, 2 3.5, 1.5 4, 0.5 4, 0 3.5, 0 2.1, 0.5 1.6, 2 1.8",
};

void DrawLine(MeshBuilder& builder, Vector2 from, Vector2 to) {
    const Vector2 along = Normalized(to - from) * (Stroke / 2), aside = Vector2(-along.y, along.x) * 2.f;
    builder.Polygon(std::array{Vector3(from - along - aside, 0), Vector3(from - along + aside, 0),
                               Vector3(to + along + aside, 0), Vector3(to + along - aside, 0)});
}

void DrawNumber(MeshBuilder& builder, int number, Vector2 middle) {
    constexpr float Unit = DigitHeight / 4, Advance = 3 * Unit;
    const std::string text = std::to_string(number);
    Vector2 pen = middle - Vector2((float(text.size()) * Advance - Unit) / 2, DigitHeight / 2);
    for (char digit : text) {
        const auto grid = ParseNumbers(Digits[digit - '0']);
        for (std::size_t i = 0; i + 3 < grid.size(); i += 2) {
            DrawLine(builder, pen + Vector2(grid[i], grid[i + 1]) * Unit,
                     pen + Vector2(grid[i + 2], grid[i + 3]) * Unit);
        }
        pen.x += Advance;
    }
}

/// The scale with its zero at the given place along the board.
std::shared_ptr<Mesh> BuildMarks(float unitsPerCentimetre, float zero) {
    constexpr float ClosestNumbers = 0.42f;
    constexpr int TicksPerNumber = 5, MostTicks = 200;
    int numberEvery = 5;
    for (int step : {10, 25, 50, 100}) {
        if (float(numberEvery) * unitsPerCentimetre < ClosestNumbers) numberEvery = step;
    }
    MeshBuilder builder;
    for (int tick = 0; tick < MostTicks; tick++) {
        const int centimetres = tick * numberEvery / TicksPerNumber;
        const float x = zero + float(centimetres) * unitsPerCentimetre;
        if (x > RulerEnd) break;
        // A fish longer than the board has its nose beyond the board's start: the scale shows from there on.
        if (x < ZeroMark) continue;
        const bool numbered = tick % TicksPerNumber == 0;
        for (float side : {-1.f, 1.f}) {
            DrawLine(builder, {x, side * RulerEdge}, {x, side * (RulerEdge - (numbered ? 0.13f : 0.07f))});
        }
        if (numbered && tick > 0 && x < RulerEnd - DigitHeight)
            DrawNumber(builder, centimetres, {x, 0.23f - RulerEdge});
    }
    return builder.Finish();
}

}  // namespace

DESCRIBE(BoatController, Component) { BIND(playerBoatAnimation, rulerAnchor, rulerMarks, rivalBoats); }

void BoatController::PlayAnimation() { playerBoatAnimation->Play("Bob", 0); }
void BoatController::StopAnimation() { playerBoatAnimation->Play("Still", 0); }

void BoatController::OnCreate() {
    constexpr float CentimetresPerMetre = 100;
    _unitsPerCentimetre =
        rulerAnchor->LocalScale().z * FishScalePerMetre * FishAnatomy::ModelLength / CentimetresPerMetre;
    rulerMarks->SetMesh(BuildMarks(_unitsPerCentimetre, ZeroMark));
}

void BoatController::MarkFromNoseOf(float metres) {
    if (!(metres > 0)) return;
    // The board runs against the anchor's z, and a fish laid at the anchor has its nose half its length ahead.
    const float shown = _unitsPerCentimetre * metres * 100;
    const float nose = -rulerAnchor->LocalPosition().z - shown / 2;
    rulerMarks->SetMesh(BuildMarks(_unitsPerCentimetre, nose));
}

}  // namespace Lurewick::Fighting
