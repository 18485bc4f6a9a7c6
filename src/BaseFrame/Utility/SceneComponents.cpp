/*
 * Holds components that scenes attach to objects: animation events passed to handlers, the drag
 * threshold, elements placed over world points, an object that follows another, and a spline. A
 * wait for an animation event is a handler that sets a flag, which a routine checks each frame.
 * For damage numbers, Attach places the element first and KeepApart then moves it up from its
 * siblings. The follower and the spline work from the current positions of other transforms at
 * each call.
 */
#include "BaseFrame/Utility/SceneComponents.h"

#include "engine/async/Wait.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Ui.h"

namespace BaseFrame {

DESCRIBE(AnimationEventObserver, Component) { HANDLERS(OnAnimationEvent); }

void AnimationEventObserver::Register(const std::string& key, std::function<void()> handler, const Owner& owner) {
    // emplace leaves an existing entry alone, so those whose owner has ended are removed first;
    // otherwise they would block their key.
    std::erase_if(_eventHandlerDic, [](const auto& entry) { return entry.second.owner.IsCancellationRequested(); });
    _eventHandlerDic.emplace(key, Handler{owner, std::move(handler)});
}

void AnimationEventObserver::OnAnimationEvent(const std::string& key) {
    const auto found = _eventHandlerDic.find(key);
    if (found == _eventHandlerDic.end()) return;
    // A copy, because the handler may unregister its own key and so destroy the entry while it
    // runs.
    const Handler handler = found->second;
    if (handler.run && !handler.owner.IsCancellationRequested()) handler.run();
}

Task<> AnimationEventObserver::WaitForEventAsync(std::string key, CancellationToken ct) {
    co_await Waiting(std::move(key), std::move(ct));
}

Routine AnimationEventObserver::Waiting(std::string key, CancellationToken ct) {
    bool fired = false;
    const CancellationSource wait(ct, this);
    // The handler refers to the local `fired`. Cancelling its owner on every way out keeps a later
    // event from writing to it after the routine is gone; the next Register removes the entry.
    const Finally unregister([&wait] { wait.Cancel(); });
    Register(key, [&fired] { fired = true; }, wait.Token());
    while (!fired) co_await NextFrame(wait.Token(), FramePhase::AfterLate);
}

DESCRIBE(DragSensitivity, Component) {}

int DragSensitivity::ThresholdPixels(float dpi) {
    constexpr float Centimetres = 0.5f;
    constexpr float CentimetresAnInch = 2.54f;
    // At 160 dpi this is 31.49 and gives 31 pixels.
    return TruncateToInt(dpi * Centimetres / CentimetresAnInch);
}

void DragSensitivity::OnCreate() {
    if (Screen::Dpi() > 0) PointerEvent::SetDragThreshold(ThresholdPixels(Screen::Dpi()));
}

DESCRIBE(DamageCanvas, Component) { BIND_OPTIONAL(contentGroup); }

void DamageCanvas::Attach(Transform* child, Vector3 srcPosition, const Camera* srcCamera) const {
    child->SetParent(contentGroup ? contentGroup.Get() : GetTransform());
    // Only x and y of the screen point are used; its depth is dropped. The position is set after
    // the parent, so the new parent cannot shift it.
    child->SetPosition({Vector2(srcCamera->WorldToScreenPoint(srcPosition)), 0});
}

namespace {

// Between two numbers, so that their outlines do not touch.
constexpr float NumberGap = 4;

}  // namespace

void DamageCanvas::KeepApart(Transform* child) const {
    // The element has just been placed, so the layout is brought up to date before footprints are
    // measured.
    Ui::UpdateLayout();
    const Rect own = KeepClear::Footprint(*child);
    if (own.IsEmpty()) return;
    std::vector<Rect> others;
    for (const Transform* sibling : child->Parent()->Children()) {
        if (sibling != child && sibling->GetGameObject()->IsActiveInHierarchy())
            others.push_back(KeepClear::Footprint(*sibling));
    }
    // Siblings that cover no area cannot be in the way.
    std::erase_if(others, [](const Rect& box) { return box.IsEmpty(); });
    const float rise = KeepClear::Distance(own, others, KeepClear::Way::Up, NumberGap);
    child->SetPosition(child->Position() + Vector3(0, rise, 0));
}

void ParseValue(std::string_view text, TransformFollower::Axis& value) {
    // "xz" gives true, false, true. An axis that is not named is turned off, although the default
    // is on.
    value = {Contains(text, "x"), Contains(text, "y"), Contains(text, "z")};
}

DESCRIBE(TransformFollower, Component) {
    BIND(OffsetPosition, PositionAxis, LookAt);
    BIND_OPTIONAL(Target);
}

void TransformFollower::Refresh() {
    if (!Target) return;
    Transform* own = GetTransform();
    const glm::bvec3 followed(PositionAxis.X, PositionAxis.Y, PositionAxis.Z);
    // The mix picks whole components: with "xz", no offset, own position (1, 2, 3) and target (10,
    // 20, 30), the result is (10, 2, 30). The move comes before the rotation, so that looking at
    // the target starts from the new place.
    own->SetPosition(glm::mix(own->Position(), Target->Position() + OffsetPosition, followed));
    LookAt ? own->LookAt(Target->Position()) : own->SetRotation(Target->Rotation());
}

DESCRIBE(CatmullRomSpline, Component) { BIND(controlPointsList); }

Vector3 CatmullRomSpline::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const Vector3 square = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vector3 cube = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    // At t = 0 this leaves p1, and at t = 1 the terms add up to p2, so neighbouring pieces meet.
    // p0 and p3 only shape the bend.
    return 0.5f * (2.0f * p1 + (p2 - p0 + (square + cube * t) * t) * t);
}

Vector3 CatmullRomSpline::GetPath(float t) const {
    // With 5 points there are 3 pieces. t = 0.5 gives 1.5, so the curve is halfway between points
    // 2 and 3, counted from 0, with 1 and 4 as outer points. At t = 1 it is exactly on point 4.
    const float along = static_cast<float>(std::ssize(controlPointsList) - 2) * t;
    const int first = FloorToInt(along);
    const auto point = [&](int step) { return controlPointsList.at(ClampListPos(first + step))->Position(); };
    return GetCatmullRomPosition(along - static_cast<float>(first), point(0), point(1), point(2), point(3));
}

int CatmullRomSpline::ClampListPos(int pos) const {
    const int count = static_cast<int>(controlPointsList.size());
    if (pos < 0) return count - 1;
    // Past the end it wraps to the first two points: with 5 points, 5 becomes 0, and 6 or more
    // becomes 1. GetPath needs this near t = 1, where it asks for points beyond the last.
    return pos < count ? pos : std::min(pos - count, 1);
}

}  // namespace BaseFrame
