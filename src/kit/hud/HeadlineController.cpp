#include "kit/hud/HeadlineController.h"

#include "engine/animation/TweenAnimation.h"
#include "kit/ViewKit.h"

namespace Lurewick {

DESCRIBE(HeadlineController, Component) { BIND(headlineCanvasGroup, headlineText, headlineAnimation); }

void HeadlineController::OnCreate() { headlineCanvasGroup->SetAlpha(0); }

void HeadlineController::AddHeadline(std::string message) {
    if (!headlineText) return;
    AudioHelper::Play(Fx::fx_ui_subtitle_wait);
    AddHeadlineMessage(std::move(message));
}

void HeadlineController::AddHeadlineMessage(std::string message) {
    headlineText->SetText(std::move(message));
    PrepareHeadline();
    headlineAnimation->DORestartAll();
}

void Headline(std::string message) { Resolve<HeadlineController>().AddHeadline(std::move(message)); }

void HeadlineController::PrepareHeadline() {
    headlineAnimation->DOPauseAll();
    headlineCanvasGroup->SetAlpha(1);
}

}  // namespace Lurewick
