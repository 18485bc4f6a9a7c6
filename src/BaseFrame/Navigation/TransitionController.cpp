/*
 * Fades covering screens in and out through a canvas group that also blocks touches. Touches are
 * blocked before a screen appears and released only once it has gone, and a newer fade cancels the
 * older one.
 */
#include "BaseFrame/Navigation/TransitionController.h"

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace BaseFrame {

DESCRIBE(TransitionController, Component) {}

void TransitionController::OnCreate() {
    SelfCanvasGroup = GetOrAddComponent<CanvasGroup>();
    SetShown(SelfCanvasGroup, false);
}

/// False when a later fade took over.
Task<bool> TransitionController::FadeTo(float alpha) {
    constexpr float FadeSeconds = 0.1f;
    // Ending the running fade first lets its waiter resume with false, so two fades never compete
    // for the alpha.
    KillTweens(SelfCanvasGroup);
    return UnlessCancelled(TweenFade(SelfCanvasGroup, alpha, FadeSeconds).SetUnscaled().Wait());
}

Task<> TransitionController::ShowAsync() {
    SelfCanvasGroup->SetBlocksRaycasts(true);
    return FadeTo(1);
}

Task<> TransitionController::HideAsync() {
    // If a new show interrupted this fade, the block now belongs to that show and must stay.
    if (co_await FadeTo(0)) SelfCanvasGroup->SetBlocksRaycasts(false);
}

DESCRIBE(PageTransitionController, TransitionController) { BIND(minDurationMilliseconds); }

Task<> PageTransitionController::ShowAsync() {
    _beginTransitionTime = Time::UnscaledElapsed();
    return TransitionController::ShowAsync();
}

Task<> PageTransitionController::HideAsync() {
    // The start time doubles as a mark of which show this hide answers, so it is copied before the
    // wait.
    const double began = _beginTransitionTime;
    // With 2000 milliseconds and 0.5 seconds already shown, 1.5 seconds remain. Zero or less hides
    // at once.
    const double remaining = minDurationMilliseconds / 1000.0 - (Time::UnscaledElapsed() - began);
    if (remaining > 0) co_await DelayUnscaled(static_cast<float>(remaining), this);
    // Shown again meanwhile, it belongs to the later transition.
    if (began == _beginTransitionTime) co_await TransitionController::HideAsync();
}

DESCRIBE(EntryTransitionController, TransitionController) {}

Task<> EntryTransitionController::ShowAsync() {
    SelfCanvasGroup->SetBlocksRaycasts(true);
    return {};
}

Task<> EntryTransitionController::HideAsync() {
    SelfCanvasGroup->SetBlocksRaycasts(false);
    return {};
}

DESCRIBE(PageTransition, Component) {}

Task<> PageTransition::PopAsync() { co_await NextFrame(); }

}  // namespace BaseFrame
