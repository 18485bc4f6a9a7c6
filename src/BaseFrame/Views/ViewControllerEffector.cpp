/*
 * Plays the effect with which a view comes and goes: a fade of its canvas group joined with a
 * motion of the target. Showing and hiding share one path and one running tween, so a new effect
 * replaces the last. The slide remembers its offset between runs, which lets an interrupted one be
 * taken over.
 */
#include "BaseFrame/Views/ViewControllerEffector.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace BaseFrame {

DESCRIBE(ViewControllerEffector, Component) {
    BIND(isEnableFade, duration, raycastTarget, popScale, ease, localMoveValue);
    BIND_OPTIONAL(motionTarget);
    type.Field<&Self::style>("motion");
}

void ViewControllerEffector::OnCreate() {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    if (!motionTarget) motionTarget = GetTransform();
    if (canvasGroup) SetShown(canvasGroup, false);
}

Task<> ViewControllerEffector::ShowAsync(CancellationToken ct) {
    co_await Play(true, ct);
    // Reached only when the effect has run to its end, so a show that is interrupted does not turn
    // input on.
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(raycastTarget);
    Showed.Emit();
}

Task<> ViewControllerEffector::HideAsync(CancellationToken ct) {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    // With a canvas group the hide ignores `ct` and plays on when that is cancelled; without one,
    // `ct` guards the single frame waited.
    co_await Play(false, canvasGroup ? CancellationToken() : ct);
    Hid.Emit();
}

Task<> ViewControllerEffector::Play(bool showing, const CancellationToken& ct) {
    if (!canvasGroup) return NextFrame(ct);
    // Two effects at once would write the same alpha and transform.
    _running.Kill();
    const float alpha = showing ? 1 : 0;
    const Sequence effect(this);
    if (isEnableFade) {
        // A hide sets no start, so a show interrupted at 0.4 fades out from there.
        if (showing) canvasGroup->SetAlpha(0);
        effect.Join(TweenFade(canvasGroup, alpha, duration));
    } else {
        canvasGroup->SetAlpha(alpha);
    }
    _running = effect.Join(Motion(showing)).SetUnscaled().SetOwner(ct);
    return _running.Wait(ct);
}

Tween ViewControllerEffector::Motion(bool showing) {
    constexpr float RolledUp = 0.3f;
    switch (style) {
        case Style::None: break;
        case Style::Pop:
            // A punch killed halfway leaves the scale off 1, and the next would build on it.
            motionTarget->SetLocalScale(Vector3(1));
            return PunchScale(motionTarget, {popScale, popScale, 0}, duration, 1, 1);
        case Style::Roll:
            motionTarget->SetLocalScale({1, showing ? RolledUp : 1, 1});
            return TweenScale(motionTarget, Axis::Y, showing ? 1 : RolledUp, duration);
        case Style::LocalMoveFrom: {
            // By offsets, because the place of rest follows the layout and the screen's shape.
            const auto slide = [this](Vector3 offset) {
                // Adds only the difference: going from offset 100 to 75 moves the target by -25,
                // and a shift made by the layout meanwhile is kept.
                motionTarget->SetLocalPosition(motionTarget->LocalPosition() + offset - std::exchange(_offset, offset));
            };
            slide(showing ? localMoveValue : Vector3(0));
            return TweenValue(this, _offset, showing ? Vector3(0) : localMoveValue, duration, slide).SetEase(ease);
        }
    }
    return {};
}

void ViewControllerEffector::ForceShow() {
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

void ViewControllerEffector::ForceHide() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

bool ViewControllerEffector::IsInteractable() const { return canvasGroup->IsInteractable(); }

}  // namespace BaseFrame
