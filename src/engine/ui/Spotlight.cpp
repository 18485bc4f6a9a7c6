#include "engine/ui/Spotlight.h"

#include <algorithm>
#include <numbers>

#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"

namespace Engine {
namespace {

/// Enough for a round corner to look round under a ring.
constexpr int CornerSteps = 8;

/// The shaded piece between a corner of the hole and its rounding, as a fan from the corner.
void AddCornerShade(Mesh2D& mesh, Vector2 corner, Vector2 center, float radius) {
    const Color white = Color::White();
    const Vector2 out = glm::sign(corner - center);
    for (int step = 0; step < CornerSteps; ++step) {
        const auto at = [&](int i) {
            const float angle = static_cast<float>(i) / CornerSteps * Pi / 2;
            return center + Vector2(std::cos(angle) * out.x, std::sin(angle) * out.y) * radius;
        };
        const Vertex2D fan[] = {{corner, {}, white}, {at(step), {}, white}, {at(step + 1), {}, white}};
        mesh.AddPolygon(fan);
    }
}

/// How far a corner of the hole may round, for each unit of padding, beyond the rounding of the element's own outline
/// and still keep all of the element in the light: the padding over 1 - 1/sqrt(2).
constexpr float RoundingForPad = 2 + std::numbers::sqrt2_v<float>;

/// The rounding on the screen of the element's own outline: that of a box drawn over all of it, as a disc, a pill or a
/// button's face is. None for a panel of rows or a bare picture.
float OutlineRadius(const RectTransform& lit) {
    const Rect own = lit.ScreenRect();
    float radius = 0;
    for (const Box* box : lit.GetGameObject()->GetComponentsInChildren<Box>()) {
        const RectTransform* rect = box->GetRectTransform();
        const Rect drawn = rect->ScreenRect();
        constexpr float Slack = 1;
        if (rect->Size().x <= 0 || drawn.Left() > own.Left() + Slack || drawn.Right() < own.Right() - Slack ||
            drawn.Bottom() > own.Bottom() + Slack || drawn.Top() < own.Top() - Slack)
            continue;
        const Corners& corners = box->Radius();
        const float least = std::min({corners.TopLeft, corners.TopRight, corners.BottomRight, corners.BottomLeft});
        radius =
            std::max(radius, std::min(least * drawn.width / rect->Size().x, std::min(drawn.width, drawn.height) / 2));
    }
    return radius;
}

}  // namespace

DESCRIBE(Spotlight, Graphic) {
    type.Tag("spotlight");
    BIND_OPTIONAL(_lit);
    BIND(_pad, _radius);
}

void Spotlight::Light(GameObject* element) { _lit = element; }

Rect Spotlight::Hole() const {
    const RectTransform* lit = RectTransform::Of(_lit.Get());
    if (!lit || !lit->IsActiveInHierarchy()) return {};
    const Rect shown = Ui::VisibleRect(*lit);
    return shown.IsEmpty() ? Rect{} : shown.Inset(-_pad);
}

Corners Spotlight::HoleRadius() const {
    const RectTransform* lit = RectTransform::Of(_lit.Get());
    const Rect hole = Hole();
    if (hole.IsEmpty()) return {};
    const float most = std::min({hole.width / 2, hole.height / 2, OutlineRadius(*lit) + RoundingForPad * _pad});
    const auto at = [most](float radius) { return std::min(radius, most); };
    return {at(_radius.TopLeft), at(_radius.TopRight), at(_radius.BottomRight), at(_radius.BottomLeft)};
}

bool Spotlight::Reveals(const GameObject& element) const {
    const RectTransform* rect = RectTransform::Of(&element);
    if (!rect) return false;
    // The element is its box less the rounding of its outline, grown by that rounding; so it is in the light when that
    // smaller box is in the hole shrunk by the same rounding.
    const Rect box = rect->ScreenRect();
    const float outline = OutlineRadius(*rect);
    const Rect hole = Hole().Inset(outline), inner = box.Inset(outline);
    if (Hole().IsEmpty() || hole.Intersection(inner) != inner) return false;
    const Corners radius = HoleRadius();
    const auto inCorner = [&](Vector2 point, Vector2 corner, float rounding) {
        rounding = std::max(rounding - outline, 0.0f);
        const Vector2 away = glm::sign(corner - hole.Center()), center = corner - away * rounding;
        const Vector2 beyond = (point - center) * away;
        return beyond.x <= 0 || beyond.y <= 0 || glm::length(point - center) <= rounding + 0.01f;
    };
    return inCorner(inner.Min(), hole.Min(), radius.BottomLeft) && inCorner(inner.Max(), hole.Max(), radius.TopRight) &&
           inCorner({inner.Left(), inner.Top()}, {hole.Left(), hole.Top()}, radius.TopLeft) &&
           inCorner({inner.Right(), inner.Bottom()}, {hole.Right(), hole.Bottom()}, radius.BottomRight);
}

void Spotlight::BuildMesh(Mesh2D& mesh, const Rect& box) {
    const Rect onScreen = Hole();
    const RectTransform* self = GetRectTransform();
    const Vector2 a = self->ScreenToLocal(onScreen.Min()), b = self->ScreenToLocal(onScreen.Max());
    const Rect hole = onScreen.IsEmpty() ? Rect{} : Rect::FromCorners(glm::min(a, b), glm::max(a, b)).Intersection(box);
    const Color white = Color::White();
    if (hole.IsEmpty()) return mesh.AddQuad(box, white);
    mesh.AddQuad(Rect::FromCorners({box.Left(), hole.Top()}, box.Max()), white);
    mesh.AddQuad(Rect::FromCorners(box.Min(), {box.Right(), hole.Bottom()}), white);
    mesh.AddQuad(Rect::FromCorners({box.Left(), hole.Bottom()}, {hole.Left(), hole.Top()}), white);
    mesh.AddQuad(Rect::FromCorners({hole.Right(), hole.Bottom()}, {box.Right(), hole.Top()}), white);
    const float most = std::min(hole.width, hole.height) / 2, scale = std::abs(b.x - a.x) / onScreen.width;
    const Corners radius = HoleRadius();
    const auto corner = [&](Vector2 point, float rounding) {
        rounding = std::min(rounding * scale, most);
        if (rounding > 0) AddCornerShade(mesh, point, point - glm::sign(point - hole.Center()) * rounding, rounding);
    };
    corner(hole.Min(), radius.BottomLeft);
    corner(hole.Max(), radius.TopRight);
    corner({hole.Left(), hole.Top()}, radius.TopLeft);
    corner({hole.Right(), hole.Bottom()}, radius.BottomRight);
}

void Spotlight::OnLateUpdate() {
    Transform* first = GetTransform()->ChildCount() > 0 ? GetTransform()->Child(0) : nullptr;
    RectTransform* ring = dynamic_cast<RectTransform*>(first);
    if (!ring) return;
    const Rect hole = Hole();
    ring->GetGameObject()->SetActive(!hole.IsEmpty());
    if (hole.IsEmpty()) return;
    const RectTransform* self = GetRectTransform();
    const Vector2 a = self->ScreenToLocal(hole.Min()), b = self->ScreenToLocal(hole.Max());
    // Laid out afresh only when the hole changes its size.
    if (const Vector2 size = glm::abs(b - a); ring->Size() != size || ring->AnchorMin() != Vector2(0.5f)) {
        ring->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        ring->SetPivot(Vector2(0.5f));
        ring->SetSize(size);
    }
    ring->SetPosition(Vector3(hole.Center(), 0));
    if (auto* box = ring->GetGameObject()->GetComponent<Box>()) {
        const float scale = ring->Size().x / hole.width;
        const Corners radius = HoleRadius();
        box->SetRadius(
            {radius.TopLeft * scale, radius.TopRight * scale, radius.BottomRight * scale, radius.BottomLeft * scale});
    }
}

}  // namespace Engine
