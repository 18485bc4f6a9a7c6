#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/assets/Template.h"

namespace Engine {
class Behaviour;
class RawImage;
class VideoPlayer;
}  // namespace Engine

namespace Lurewick::Tutorial {

/// The mission page's film about story missions. Its tree plays it with the event "PlayVideo", and learns from
/// "video_close" that it has been closed.
class TutorialVideoController : public SubViewController {
    COMPONENT(TutorialVideoController);

public:
    void Play();

    Ref<Behaviour> tutorialBehavior;

private:
    void OnCreate() override;
    void OnShow() override;
    void OnPop() override;
    void ReplayButton_Click();
    void CloseButton_Click();
    Routine PlayRoutine();
    void ShowEnd(bool hasEnded);

    Ref<VideoPlayer> videoPlayer;
    Ref<RawImage> videoImage;
    Ref<GameObject> caption01, caption02;
    Ref<Button> replayButton, closeButton;

    TemplatePtr _loadedVideoClip;
};

}  // namespace Lurewick::Tutorial
