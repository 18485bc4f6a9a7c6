#include "engine/ui/KeepClear.h"

#include <algorithm>

#include "engine/core/PerRun.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"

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
    std::vector<Rect> others;
    for (std::string_view group : SplitViews(of, " ", SplitOptions::RemoveEmpty)) {
        std::ranges::copy(ClearZone::Boxes(group, self), std::back_inserter(others));
    }
    const float distance = Distance(box, others, way, gap);
    switch (way) {
        case Way::Up: return {0, distance};
        case Way::Down: return {0, -distance};
        case Way::Left: return {-distance, 0};
        case Way::Right: return {distance, 0};
    }
    return {0, 0};
}

void KeepClear::OnLateUpdate() {
    RectTransform* rect = GetRectTransform();
    // Measured where the template puts it, so that it comes back once the way is free.
    const Vector2 home = rect->AnchoredPosition() - _moved;
    rect->SetAnchoredPosition(home);
    const Rect shown = Footprint(*rect);
    if (shown.IsEmpty()) {
        _moved = Vector2(0);
        return;
    }
    const Vector2 move = Move(shown, of, way, gap, GetGameObject());
    const RectTransform* parent = rect->ParentRect();
    _moved = parent ? parent->ScreenToLocal(move) - parent->ScreenToLocal({0, 0}) : move;
    rect->SetAnchoredPosition(home + _moved);
}

void KeepClear::OnDisable() {
    RectTransform* rect = GetRectTransform();
    rect->SetAnchoredPosition(rect->AnchoredPosition() - std::exchange(_moved, Vector2(0)));
}

}  // namespace Engine
