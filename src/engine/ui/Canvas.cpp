/*
 * Answers questions about canvases by climbing the tree, keeps UiTree's list of them, and passes a
 * scaler's settings on to the screen's one reference size.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

// Starts at the parent, so that a canvas cannot find itself; SortingOrder and RootCanvas recurse
// through this and would not end otherwise.
Canvas* CanvasAbove(const Canvas& canvas) {
    const Transform* parent = canvas.GetTransform()->Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

void ParseValue(std::string_view text, Corners& value) {
    constexpr float AsRoundAsFits = 1e4f;
    Vector4 radii(AsRoundAsFits);
    if (text != "round") ParseValue(text, radii);
    value = {radii.x, radii.y, radii.z, radii.w};
}

DESCRIBE(Canvas, UiComponent) {
    type.Tag("canvas");
    type.Attribute("order", &Self::SetSortingOrder);
}

int Canvas::SortingOrder() const {
    if (_order) return *_order;
    const Canvas* above = CanvasAbove(*this);
    return above ? above->SortingOrder() : 0;
}

Canvas* Canvas::RootCanvas() {
    Canvas* above = CanvasAbove(*this);
    return above ? above->RootCanvas() : this;
}

void Canvas::OnEnable() {
    auto& canvases = UiTree::Get().Canvases;
    // Drops dead entries and any earlier entry of this canvas, so that enabling it again moves it
    // to the end and does not list it twice.
    std::erase_if(canvases, [this](const Ref<Canvas>& canvas) { return !canvas || canvas == this; });
    canvases.emplace_back(this);
}

// The order is not a bound field, so it is copied here; an unset order stays unset.
void Canvas::CopyFrom(const Component& source) { _order = static_cast<const Canvas&>(source)._order; }

DESCRIBE(CanvasScaler, UiComponent) { BIND(_reference, _matchMode, _match); }

void CanvasScaler::SetReferenceResolution(Vector2 size) {
    _reference = size;
    Apply();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Apply();
}

void CanvasScaler::Apply() const {
    // Settings changed while disabled stay in the fields until OnEnable applies them.
    if (IsActiveAndEnabled()) Screen::SetReference(_reference, _matchMode, _match);
}

DESCRIBE(CanvasGroup, UiComponent) {
    type.Tag("group");
    BIND(_alpha, _blocksRaycasts, _interactable, _ignoreParentGroups);
}

DESCRIBE(Mask, UiComponent) {
    type.Tag("mask");
    BIND(_radius, _fade);
}

}  // namespace Engine
