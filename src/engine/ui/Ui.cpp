/*
 * Flattens the canvases into a list of entries in drawing order, each carrying the order, clip,
 * alpha, tint and touch state gathered on the way down, and answers hit and visibility queries
 * from it. Layout is brought up to date before a list is built, since the entries' boxes depend on
 * it. Ui::VisibleRect gathers the same state for one element along its ancestors alone, so Inherit
 * and ClipTo serve both walks and must keep them in agreement. The shared state lives in one
 * UiTree per run, whose constructor hooks input dispatch and layout into the frame.
 */
#include "engine/ui/Ui.h"

#include "engine/core/PerRun.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

constexpr float FaintestAlpha = 0.01f;
/// A finger's width: however small a control is drawn, its touches reach this far across.
constexpr float SmallestReach = 48;

// Takes an entry that still holds the parent's state and adds the element's own. Alpha multiplies
// on the way down: two nested groups of 0.5 give 0.25, unless the inner one ignores its parents
// and starts again from 1.
void Inherit(UiEntry& entry, const UiParts& parts) {
    if (parts.OwnCanvas && parts.OwnCanvas->OverridesSorting()) {
        entry.Order = parts.OwnCanvas->SortingOrder();
        // A canvas with its own sorting escapes the clips above it, but keeps the inherited alpha,
        // tint and touch state.
        entry.Clip = {};
    }
    if (parts.Group) {
        const bool afresh = parts.Group->IgnoresParentGroups();
        entry.Alpha = (afresh ? 1 : entry.Alpha) * parts.Group->Alpha();
        entry.TakesTouches = (afresh || entry.TakesTouches) && parts.Group->BlocksRaycasts();
    }
    if (parts.Control) {
        entry.Tint = entry.Tint * parts.Control->SubtreeTint();
    }
}

void ClipTo(UiEntry& entry, float radius, const Edges& fade = {}) {
    const Rect box = entry.Element->ScreenRect();
    entry.Clip.Box = entry.Clip.Box ? entry.Clip.Box->Intersection(box) : box;
    // The innermost rounded box, and the innermost box that fades.
    if (radius > 0 && entry.Element->Width() > 0) {
        entry.Clip.RoundedBox = box;
        // Scales the radius from the element's units to the screen: 12 on an element 100 wide and
        // drawn 200 wide gives 24, held to half of either side.
        entry.Clip.Radius = std::min({radius * box.width / entry.Element->Width(), box.width / 2, box.height / 2});
    }
    if (fade != Edges{} && entry.Element->Width() > 0) {
        const float scale = box.width / entry.Element->Width();
        entry.Clip.FadeBox = box;
        entry.Clip.Fade = {fade.Top * scale, fade.Right * scale, fade.Bottom * scale, fade.Left * scale};
    }
}

// The entry is passed by value, so what a node adds reaches its subtree but not its siblings. A
// node without a RectTransform gets no entry, yet its children are still walked with the state
// from above.
void Collect(Transform& node, UiEntry entry, std::vector<UiEntry>& entries) {
    entry.Element = dynamic_cast<RectTransform*>(&node);
    const UiParts* parts = entry.Element ? &entry.Element->Parts() : nullptr;
    if (parts) {
        if (parts->OwnCanvas.Owner && !parts->OwnCanvas) return;
        Inherit(entry, *parts);
        entries.push_back(entry);
        // Comes after the push, so that the clip cuts the children and not the element itself.
        if (parts->Clipper) ClipTo(entry, parts->Clipper->ClipRadius(), parts->Clipper->ClipFade());
    }
    for (Transform* child : node.Children()) {
        if (child->IsActiveSelf()) Collect(*child, entry, entries);
    }
    if (parts && parts->Overlay) {
        // Pushed a second time after the children, to lie above them. The flag keeps hit tests and
        // VisibleGraphics from counting the element twice.
        entry.IsOverlay = true;
        entries.push_back(entry);
    }
}

void SortByOrder(std::vector<UiEntry>& entries) {
    // The sort must be stable: entries of equal order keep their tree order, in which later ones
    // lie on top.
    if (!std::ranges::is_sorted(entries, {}, &UiEntry::Order)) std::ranges::stable_sort(entries, {}, &UiEntry::Order);
}

/// How far beyond its box a control takes touches.
float ControlPadding(const RectTransform& element, const Selectable& control) {
    // A control 100 by 20 gets (48 - 20) / 2 = 14 on every side, unless its own padding is larger.
    const float shortest = std::min(element.Width(), element.Height());
    // An element of no size is no control that a finger aims at.
    return shortest > 0 ? std::max(control.TouchPadding(), (SmallestReach - shortest) / 2) : control.TouchPadding();
}

/// How far beyond its box the element takes touches; nothing when it takes none.
std::optional<float> TouchReach(const RectTransform& element, const UiParts& parts) {
    std::optional<float> reach;
    for (const auto& graphic : parts.Graphics) {
        // Starts from the first target's own padding rather than 0, so that a negative one can
        // shrink the reach.
        if (graphic && graphic->IsRaycastTarget())
            reach = std::max(reach.value_or(graphic->TouchPadding()), graphic->TouchPadding());
    }
    for (const auto& handler : parts.Handlers) {
        if (handler && handler->IsTouchArea())
            reach = std::max(reach.value_or(0), parts.Control ? ControlPadding(element, *parts.Control.As) : 0);
    }
    return reach;
}

bool IsHit(const UiEntry& entry, Vector2 point) {
    // Only the clip's box counts here; its rounded corners and fades do not hold a touch back.
    if (entry.IsOverlay || !entry.TakesTouches || (entry.Clip.Box && !entry.Clip.Box->Contains(point))) return false;
    const auto reach = TouchReach(*entry.Element, entry.Element->Parts());
    // The point is taken into the element's own space, so a turned or scaled element is tested by
    // its true shape. One whose transform has no inverse is not hit.
    const auto toLocal = reach ? Affine2D::From(entry.Element->LocalToWorld()).Inverse() : std::nullopt;
    return toLocal && entry.Element->LocalRect().Inset(-*reach).Contains(toLocal->Apply(point));
}

}  // namespace

Rect UiEntry::VisibleRect() const {
    const Rect visible =
        Element->ScreenRect().Intersection(Clip.Box.value_or(Screen::Bounds())).Intersection(Screen::Bounds());
    return Alpha < FaintestAlpha || visible.IsEmpty() ? Rect{} : visible;
}

UiTree::UiTree() : LaidOutScreen(Screen::Size()) {
    // Asking once puts Input's own start of the frame ahead of the dispatch.
    Input::Touches();
    Runtime::OnPhase(FramePhase::Input, Runtime::Token(), DispatchInput);
    Runtime::OnPhase(FramePhase::Layout, Runtime::Token(), Ui::UpdateLayout);
}

UiTree& UiTree::Get() { return PerRun<UiTree>(); }

std::vector<UiEntry> UiTree::Flatten() {
    Ui::UpdateLayout();
    // Destroyed canvases go first, because the loop below uses the references unchecked.
    std::erase_if(Canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<UiEntry> entries;
    for (const Ref<Canvas>& canvas : Canvases) {
        // A nested canvas is reached through its root, and starting from it as well would list its
        // elements twice.
        if (canvas->IsActiveAndEnabled() && canvas->RootCanvas() == canvas)
            Collect(*canvas->GetTransform(), {}, entries);
    }
    SortByOrder(entries);
    return entries;
}

std::vector<UiEntry> UiTree::Flatten(RectTransform& root) {
    Ui::UpdateLayout();
    std::vector<UiEntry> entries;
    // Starts from a blank entry: clips, alpha and sorting from above the root do not count.
    Collect(root, {}, entries);
    SortByOrder(entries);
    return entries;
}

void Ui::UpdateLayout() {
    UiTree& tree = UiTree::Get();
    // Flatten and VisibleRect call this too, so a query made during layout returns here instead of
    // starting a second run.
    if (tree.LayingOut) return;
    tree.LayingOut = true;
    if (std::exchange(tree.LaidOutScreen, Screen::Size()) != Screen::Size()) {
        for (const GameObject* root : Scenes::Roots()) {
            for (RectTransform* element : root->GetComponentsInChildren<RectTransform>(true)) element->Refresh();
        }
    }
    // The list is taken out whole, so roots added while layouts run wait for the next call and do
    // not disturb this loop. Those that have died, gained a parent or gone inactive are dropped.
    for (const Ref<RectTransform>& root : std::exchange(tree.LayoutRoots, {})) {
        if (root && !root->ParentRect() && root->IsActiveInHierarchy()) root->RunLayout();
    }
    tree.LayingOut = false;
}

std::vector<GameObject*> Ui::Raycast(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    Raycast(screenPoint, hits);
    return hits;
}

void Ui::Raycast(Vector2 screenPoint, std::vector<GameObject*>& hits) {
    hits.clear();
    for (const UiEntry& entry : UiTree::Get().Flatten()) {
        if (IsHit(entry, screenPoint)) hits.push_back(entry.Element->GetGameObject());
    }
    // Entries run from bottom to top; reversed, the topmost hit comes first, as TopAt relies on.
    std::ranges::reverse(hits);
}

GameObject* Ui::TopAt(Vector2 screenPoint) {
    const std::vector<GameObject*> hits = Raycast(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Rect Ui::VisibleRect(const RectTransform& element) {
    UpdateLayout();
    // The element's ancestors alone decide this, so the rest of the tree is not walked.
    std::vector<RectTransform*> path;
    for (Transform* node = const_cast<RectTransform*>(&element); node; node = node->Parent()) {
        // Inserted at the front, so that the path runs from the root down, the order that Inherit
        // and ClipTo need.
        if (auto* rect = dynamic_cast<RectTransform*>(node)) path.insert(path.begin(), rect);
    }
    UiEntry entry;
    bool onCanvas = false;
    for (RectTransform* step : path) {
        const UiParts& parts = step->Parts();
        // State above the first canvas is ignored, and an element with no canvas at or above it
        // has no visible box.
        onCanvas |= parts.OwnCanvas.Owner != nullptr;
        if (parts.OwnCanvas.Owner && !parts.OwnCanvas) return {};
        entry.Element = step;
        if (onCanvas) Inherit(entry, parts);
        // The element's own clip cuts only its children, so it is passed over. A radius of 0 will
        // do, as UiEntry::VisibleRect reads just the clip's box.
        if (onCanvas && parts.Clipper && step != &element) ClipTo(entry, 0);
    }
    return onCanvas && element.IsActiveInHierarchy() ? entry.VisibleRect() : Rect{};
}

std::vector<Graphic*> Ui::VisibleGraphics() {
    std::vector<Graphic*> graphics;
    for (const UiEntry& entry : UiTree::Get().Flatten()) {
        for (const auto& graphic : entry.Element->Parts().Graphics) {
            // The graphic's alpha is tested here, and the one gathered from groups inside
            // VisibleRect.
            if (graphic && !entry.IsOverlay && graphic->Alpha() >= FaintestAlpha && !entry.VisibleRect().IsEmpty())
                graphics.push_back(graphic.As);
        }
    }
    return graphics;
}

std::vector<Text*> Ui::OverflowingTexts() {
    std::vector<Text*> texts;
    for (Graphic* graphic : VisibleGraphics()) {
        if (auto* text = dynamic_cast<Text*>(graphic); text && text->Overflows()) texts.push_back(text);
    }
    return texts;
}

}  // namespace Engine
