/*
 * Runs a film over its page with the navigation and status bars hidden. The "PlayVideo" event
 * shows the view, and showing it fades the picture in and starts one named routine, which replay
 * restarts. Closing ends that routine, brings the bars back and tells the tree through
 * "video_close".
 */
#include "screens/tutorial/TutorialVideoController.h"

#include "engine/animation/VideoPlayer.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTweens.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"

namespace Lurewick::Tutorial {
namespace {

constexpr float FadeInSeconds = 0.3f;
constexpr const char* PlayRoutineName = "play";

void ShowBars(bool visible) {
    if (auto* navigation = TryResolve<NavigationController>()) navigation->SetVisible(visible);
    if (auto* statusBar = TryResolve<StatusBarController>()) statusBar->SetVisible(visible);
}

}  // namespace

DESCRIBE(TutorialVideoController, SubViewController) {
    BIND(videoPlayer, videoImage, caption01, caption02, replayButton, closeButton, tutorialBehavior);
}

void TutorialVideoController::OnCreate() {
    SubViewController::OnCreate();
    // The film's own buttons make no sound over it.
    replayButton->OnClick.Subscribe(this, [this] { ReplayButton_Click(); });
    closeButton->OnClick.Subscribe(this, [this] { CloseButton_Click(); });
    tutorialBehavior->Event("PlayVideo").Subscribe(this, [this] { Play(); });
    videoPlayer->Started.Subscribe(this, [this] { videoImage->SetTexture(videoPlayer->GetTexture()); });
}

void TutorialVideoController::Play() {
    Show();
    // Resets the flag that an earlier close left true.
    tutorialBehavior->Variables.Set("video_close", false);
}

void TutorialVideoController::OnShow() {
    SubViewController::OnShow();
    ShowBars(false);
    videoImage->SetColor({1, 1, 1, 0});
    TweenFade(videoImage.Get(), 1, FadeInSeconds);
    ReplayButton_Click();
}

void TutorialVideoController::ReplayButton_Click() {
    // Ends an earlier run still waiting on the player, so that two runs never switch the captions
    // against each other.
    StopRoutine(PlayRoutineName);
    StartRoutine(PlayRoutine(), PlayRoutineName);
}

Routine TutorialVideoController::PlayRoutine() {
    // Loaded on the first run and kept for replays until the view is popped.
    if (!_loadedVideoClip) _loadedVideoClip = ResourcesLoadHelper::LoadResources<Template>("Video/TutorialVideo03");
    ShowEnd(false);
    videoPlayer->SetClip(_loadedVideoClip);
    videoPlayer->Play();
    // Without this wait, a player that has not yet begun would pass the next one at once and bring
    // up the end caption early.
    co_await WaitUntil([this] { return videoPlayer->IsPlaying(); });
    co_await WaitWhile([this] { return videoPlayer->IsPlaying(); });
    ShowEnd(true);
}

void TutorialVideoController::ShowEnd(bool hasEnded) {
    caption01->SetActive(!hasEnded);
    caption02->SetActive(hasEnded);
    replayButton->SetActive(hasEnded);
}

void TutorialVideoController::CloseButton_Click() {
    ShowBars(true);
    // Stopped before the player, since the routine would take the halt for the film's end.
    StopRoutine(PlayRoutineName);
    videoPlayer->Stop();
    Hide();
    tutorialBehavior->Variables.Set("video_close", true);
}

void TutorialVideoController::OnPop() {
    SubViewController::OnPop();
    // Popped while still open, it closes as by the button, so the bars return.
    if (Activated) CloseButton_Click();
    _loadedVideoClip = nullptr;
}

}  // namespace Lurewick::Tutorial
