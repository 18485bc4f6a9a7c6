#include "engine/ui/Spotlight.h"

#include "engine/scene/ComponentType.h"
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
    const float most = std::min(hole.width, hole.height) / 2;
    const auto corner = [&](Vector2 point, float radius) {
        radius = std::min(radius, most);
        if (radius > 0) AddCornerShade(mesh, point, point - glm::sign(point - hole.Center()) * radius, radius);
    };
    corner(hole.Min(), _radius.BottomLeft);
    corner(hole.Max(), _radius.TopRight);
    corner({hole.Left(), hole.Top()}, _radius.TopLeft);
    corner({hole.Right(), hole.Bottom()}, _radius.BottomRight);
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
}

}  // namespace Engine
