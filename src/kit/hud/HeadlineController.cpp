#include "kit/hud/HeadlineController.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/input/Input.h"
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
    if (BaseFrame::TreeNavigation::HasInstance()) {
        BaseFrame::TreeNavigation::Instance().Push.Subscribe(
            this, "headline", [this](const BaseFrame::ViewEvent& event) {
                // Only a popup that says something of its own: one under another popup still has its say.
                const bool saysWhy = event.Name == EnumName(Popup::Message) || event.Name == EnumName(System::Alert);
                if (!_touchedSince || !IsShowing() || !saysWhy) return;
                headlineAnimation->DOPauseAll();
                headlineCanvasGroup->SetAlpha(0);
            });
    }
    _touchedSince = false;
    headlineText->SetText(std::move(message));
    PrepareHeadline();
    headlineAnimation->DORestartAll();
}

void HeadlineController::OnUpdate() {
    // A touch that began before the message, such as the one whose release brought it, ends in a later frame but
    // does not begin in one.
    if (_touchedSince || !IsShowing()) return;
    _touchedSince =
        std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.Phase == TouchPhase::Began; }) ||
        Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Enter);
}

bool HeadlineController::IsShowing() const { return headlineCanvasGroup && headlineCanvasGroup->Alpha() > 0; }

void Headline(std::string message) { Resolve<HeadlineController>().AddHeadline(std::move(message)); }

void HeadlineController::PrepareHeadline() {
    headlineAnimation->DOPauseAll();
    headlineCanvasGroup->SetAlpha(1);
}

}  // namespace Lurewick
