#include "engine/ui/KeepClear.h"

#include <algorithm>
#include <array>

#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

struct Zones {
    std::vector<Ref<ClearZone>> Shown;
};

bool Names(std::string_view words, std::string_view word) {
    const auto names = SplitViews(words, " ", SplitOptions::RemoveEmpty);
    return std::ranges::find(names, word) != names.end();
}

// No layer is pushed further than this, so that a screen full of zones cannot send one off it.
constexpr int MostSteps = 16;
/// What is fainter than this is neither read nor covered.
constexpr float Faint = 0.3f;
constexpr float Opaque = 0.5f;
/// An image no larger than this on either side is an icon, which says as much as the word beside it.
constexpr float IconMost = 64;

/// How close a toast may come to a frame and to the screen's edge when its own gap leaves it no room beside them.
constexpr float CloseGap = 3;

/// The four sides of a frame, as thin boxes: what lies wholly inside or wholly outside it crosses none.
std::array<Rect, 4> Sides(const Rect& frame) {
    constexpr float Thin = 1;
    return {Rect{frame.Left(), frame.Bottom(), frame.width, Thin},
            Rect{frame.Left(), frame.Top() - Thin, frame.width, Thin},
            Rect{frame.Left(), frame.Bottom(), Thin, frame.height},
            Rect{frame.Right() - Thin, frame.Bottom(), Thin, frame.height}};
}

bool IsSurface(const Graphic& graphic) {
    return !dynamic_cast<const Text*>(&graphic) && !dynamic_cast<const TouchArea*>(&graphic) &&
           graphic.GetPaint() != Paint::Additive && graphic.Alpha() >= Opaque;
}

bool IsWholeScreen(const Rect& box) {
    return box.Contains(Screen::Bounds().Min()) && box.Contains(Screen::Bounds().Max() - Vector2(1));
}

/// A page's ground, a popup's shade: below it the player sees nothing that matters any more.
bool CoversScreen(const UiEntry& entry) {
    if (entry.IsOverlay || entry.Alpha < Opaque) return false;
    return std::ranges::any_of(entry.Element->Parts().Graphics,
                               [](const auto& graphic) { return graphic && IsSurface(*graphic.As); }) &&
           IsWholeScreen(Ui::VisibleRect(*entry.Element));
}

bool ShowsSomething(const UiEntry& entry, bool icons) {
    if (entry.IsOverlay || entry.Alpha < Faint) return false;
    const UiParts& parts = entry.Element->Parts();
    if (parts.Control && parts.Control->IsInteractable() && entry.TakesTouches &&
        !KeepClear::IsGround(entry.VisibleRect()))
        return true;
    const bool icon = icons && entry.Element->Width() <= IconMost && entry.Element->Height() <= IconMost;
    return std::ranges::any_of(parts.Graphics, [icon](const auto& graphic) {
        if (!graphic || graphic->Alpha() < Faint) return false;
        if (const auto* text = dynamic_cast<const Text*>(graphic.As)) return !Trim(text->PlainText()).empty();
        return icon && dynamic_cast<const Image*>(graphic.As) && graphic->GetPaint() != Paint::Additive;
    });
}

/// A control, though it cannot be pressed yet (not a progress bar), or a heading: what a player finds the way on by.
bool IsSign(const UiEntry& entry) {
    if (entry.IsOverlay || entry.Alpha < Faint) return false;
    const UiParts& parts = entry.Element->Parts();
    if (parts.Control && parts.Control->IsTouchArea() && !KeepClear::IsGround(entry.VisibleRect())) return true;
    return std::ranges::any_of(parts.Graphics, [](const auto& graphic) {
        const auto* text = graphic ? dynamic_cast<const Text*>(graphic.As) : nullptr;
        return text && text->IsHeading() && text->Alpha() >= Faint && !Trim(text->PlainText()).empty();
    });
}

/// A bar that fills to show a value, such as a fish's distance or health.
bool IsGauge(const UiEntry& entry) {
    if (entry.IsOverlay || entry.Alpha < Faint) return false;
    return std::ranges::any_of(entry.Element->Parts().Graphics, [](const auto& graphic) {
        const auto* image = graphic ? dynamic_cast<const Image*>(graphic.As) : nullptr;
        return image && image->GetFillMethod() != FillMethod::None && image->Alpha() >= Faint;
    });
}

/// Whether any part of it is on the screen and not faded out; an anchor without a size of its own shows its
/// children.
bool IsShowing(RectTransform& element) {
    return std::ranges::any_of(UiTree::Flatten(element), [](const UiEntry& entry) {
        return std::ranges::any_of(entry.Element->Parts().Graphics, [&](const auto& graphic) {
            return graphic && !entry.IsOverlay && graphic->Alpha() >= Faint && !entry.VisibleRect().IsEmpty();
        });
    });
}

/// Whether it lies in a list that the player can move to show it elsewhere.
bool InMovingList(const GameObject& object) {
    auto* list = object.GetComponentInParent<ScrollView>();
    return list && list->HidesMore();
}

/// The boxes of the texts and controls that the screen shows under `self`, from the last layer that covers it all;
/// without the rows of lists that the player can move, unless `rows`, and with its icons if `icons`. With `signs`,
/// the controls and headings go there instead, and the gauges count as what the screen shows.
std::vector<Rect> ContentBoxes(const GameObject* self, bool rows, bool icons, std::vector<Rect>* signs = nullptr) {
    const std::vector<UiEntry> entries = UiTree::Get().Flatten();
    std::size_t first = 0, end = entries.size();
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const Transform* element = entries[at].Element;
        if (self && element->IsChildOf(self->GetTransform())) {
            end = at;
            break;
        }
        if (CoversScreen(entries[at])) first = at;
    }
    std::vector<Rect> boxes;
    for (std::size_t at = first; at < end; ++at) {
        if (!rows && InMovingList(*entries[at].Element->GetGameObject())) continue;
        const bool sign = signs && IsSign(entries[at]);
        if (!sign && !(signs && IsGauge(entries[at])) && !ShowsSomething(entries[at], icons)) continue;
        if (const Rect shown = entries[at].VisibleRect(); !shown.IsEmpty()) (sign ? *signs : boxes).push_back(shown);
    }
    return boxes;
}

}  // namespace

DESCRIBE(ClearZone, UiComponent) { BIND(group, pad); }

std::vector<Rect> ClearZone::Boxes(std::string_view group, const GameObject* except) {
    std::vector<Rect> boxes;
    for (const Ref<ClearZone>& zone : PerRun<Zones>().Shown) {
        if (!zone || zone->GetGameObject() == except || !Names(zone->group, group)) continue;
        // One that has faded out is in nobody's way.
        const Rect shown = Ui::VisibleRect(*zone->GetRectTransform());
        if (!shown.IsEmpty()) boxes.push_back(shown.Inset(-zone->pad));
    }
    return boxes;
}

void ClearZone::OnEnable() { PerRun<Zones>().Shown.emplace_back(this); }

void ClearZone::OnDisable() {
    std::erase_if(PerRun<Zones>().Shown, [this](const Ref<ClearZone>& zone) { return !zone || zone.Get() == this; });
}

DESCRIBE(KeepClear, UiComponent) { BIND(of, way, gap); }

bool KeepClear::IsGround(const Rect& box) {
    const Rect screen = Screen::Bounds();
    constexpr float Share = 0.1f;
    return box.width * box.height >= screen.width * screen.height * Share;
}

float KeepClear::Distance(Rect box, std::span<const Rect> others, Way way, float gap) {
    float distance = 0;
    for (int step = 0; step < MostSteps; ++step) {
        const Rect moved = way == Way::Up     ? box.Moved({0, distance})
                           : way == Way::Down ? box.Moved({0, -distance})
                           : way == Way::Left ? box.Moved({-distance, 0})
                                              : box.Moved({distance, 0});
        const auto hit = std::ranges::find_if(others, [&](const Rect& other) { return moved.Overlaps(other); });
        if (hit == others.end()) return distance;
        // Just past the far side of what is in the way.
        switch (way) {
            case Way::Up: distance = hit->Top() + gap - box.Bottom(); break;
            case Way::Down: distance = box.Top() - (hit->Bottom() - gap); break;
            case Way::Left: distance = box.Right() - (hit->Left() - gap); break;
            case Way::Right: distance = hit->Right() + gap - box.Left(); break;
        }
    }
    return distance;
}

Rect KeepClear::Footprint(const Transform& element) {
    Rect box;
    for (const Graphic* graphic : element.GetGameObject()->GetComponentsInChildren<Graphic>()) {
        const RectTransform* rect = graphic->GetRectTransform();
        const Vector2 center = rect->ScreenRect().Center(), half = rect->Size() / 2.0f;
        const Rect own = Rect::FromCorners(center - half, center + half);
        if (own.IsEmpty()) continue;
        box = box.IsEmpty() ? own : Rect::FromCorners(glm::min(box.Min(), own.Min()), glm::max(box.Max(), own.Max()));
    }
    return box;
}

Vector2 KeepClear::Move(const Rect& box, std::string_view of, Way way, float gap, const GameObject* self) {
    const auto along = [way](float distance) -> Vector2 {
        switch (way) {
            case Way::Up: return {0, distance};
            case Way::Down: return {0, -distance};
            case Way::Left: return {-distance, 0};
            case Way::Right: return {distance, 0};
        }
        return {0, 0};
    };
    std::vector<Rect> zones;
    bool content = false;
    for (std::string_view group : SplitViews(of, " ", SplitOptions::RemoveEmpty)) {
        // Zones of the group `content` are what the screen shows that is neither a text nor a control, such as a
        // figure on a podium.
        content |= group == Content;
        std::ranges::copy(ClearZone::Boxes(group, self), std::back_inserter(zones));
    }
    if (!content) return along(Distance(box, zones, way, gap));
    // A whole screen may leave no room straight along the way: then the way from the screen's left or right edge,
    // whichever goes least far. Failing that, icons count as free, then the rows of a list that can scroll, since the
    // player can bring them back; and failing all, where the template puts it.
    // Before all that, a place off the frames too, so that a toast does not lie across a popup's edge: at its own gap
    // first, then closer to the frames and the screen's edge, then wholly within a frame, clear of what it holds.
    std::vector<Rect> framed = zones, edged = zones;
    for (const Rect& frame : ClearZone::Boxes(Frames, self)) {
        framed.push_back(frame);
        std::ranges::copy(Sides(frame), std::back_inserter(edged));
    }
    struct Hard {
        const std::vector<Rect>* boxes;
        float gap;
        /// Whether it may start from the screen's edge that the way leads from, below where its template puts it.
        bool fromEdge;
    };
    const float close = std::min(gap, CloseGap);
    // What the screen shows is walked once for each way of counting it, however many passes it takes.
    std::array<std::optional<std::vector<Rect>>, 4> shown;
    for (const auto& [hard, spacing, fromEdge] :
         {Hard{&framed, gap, false}, Hard{&framed, close, true}, Hard{&edged, gap, false}, Hard{&zones, gap, false}}) {
        const Rect screen = Screen::Bounds().Inset(spacing);
        const Vector2 back = !fromEdge          ? Vector2(0)
                             : way == Way::Up   ? Vector2(0, screen.Bottom() - box.Bottom())
                             : way == Way::Down ? Vector2(0, screen.Top() - box.Top())
                             : way == Way::Left ? Vector2(screen.Right() - box.Right(), 0)
                                                : Vector2(screen.Left() - box.Left(), 0);
        for (const auto& [rows, icons] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
            auto& walked = shown[(rows ? 0 : 2) + (icons ? 0 : 1)];
            if (!walked) walked = ContentBoxes(self, rows, icons);
            std::vector<Rect> others = *hard;
            std::ranges::copy(*walked, std::back_inserter(others));
            std::optional<Vector2> best;
            float shortest = 0;
            const Rect start = box.Moved(back);
            for (const float shift : {0.0f, screen.Left() - start.Left(), screen.Right() - start.Right()}) {
                const float distance = Distance(start.Moved({shift, 0}), others, way, spacing);
                const Vector2 move = back + Vector2(shift, 0) + along(distance);
                const Rect placed = box.Moved(move);
                constexpr float Slack = 0.5f;
                const bool onScreen =
                    placed.Left() >= screen.Left() - Slack && placed.Right() <= screen.Right() + Slack &&
                    placed.Bottom() >= screen.Bottom() - Slack && placed.Top() <= screen.Top() + Slack;
                const bool clear =
                    std::ranges::none_of(others, [&](const Rect& other) { return placed.Overlaps(other); });
                if (onScreen && clear && (!best || distance < shortest)) {
                    best = move;
                    shortest = distance;
                }
            }
            if (best) return *best;
        }
    }
    return {0, 0};
}

KeepClear::Shown KeepClear::ContentUnder(const GameObject* self) {
    Shown shown;
    shown.Rest = ContentBoxes(self, true, true, &shown.Signs);
    return shown;
}

Rect KeepClear::Placed(const Rect& box) const { return box.Moved(Move(box, of, way, gap, GetGameObject())); }

void KeepClear::OnLateUpdate() {
    RectTransform* rect = GetRectTransform();
    // Measured where the template puts it, so that it comes back once the way is free.
    const Vector2 home = rect->AnchoredPosition() - _moved;
    rect->SetAnchoredPosition(home);
    const Rect shown = Footprint(*rect);
    // Faded out, it is in nobody's way, and looking for a place would cost a walk of the whole screen each frame.
    if (shown.IsEmpty() || !IsShowing(*rect)) {
        _moved = _screenMove = Vector2(0);
        return;
    }
    const Vector2 move = _screenMove = Move(shown, of, way, gap, GetGameObject());
    const RectTransform* parent = rect->ParentRect();
    _moved = parent ? parent->ScreenToLocal(move) - parent->ScreenToLocal({0, 0}) : move;
    rect->SetAnchoredPosition(home + _moved);
}

void KeepClear::OnDisable() {
    RectTransform* rect = GetRectTransform();
    rect->SetAnchoredPosition(rect->AnchoredPosition() - std::exchange(_moved, Vector2(0)));
    _screenMove = Vector2(0);
}

}  // namespace Engine
