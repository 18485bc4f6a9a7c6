#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

/// The strip that announces one short message at a time; a new one replaces the one that is showing, and so does a
/// message or alert popup that the player opens while it shows: the popup's words are then the ones to read. One that
/// opens of itself, such as the one that the message goes with, and every other popup leave it to run its time.
class HeadlineController : public Component {
    COMPONENT(HeadlineController);

public:
    void AddHeadline(std::string message);
    /// Without the sound.
    void AddHeadlineMessage(std::string message);
    /// Holds the strip fully visible.
    void PrepareHeadline();

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool IsShowing() const;

    Ref<CanvasGroup> headlineCanvasGroup;
    Ref<Text> headlineText;
    Ref<TweenAnimation> headlineAnimation;
    /// Whether the player has touched the screen or pressed a key since the message began.
    bool _touchedSince = false;
};

/// Announces a message on the headline strip of the scene on show.
void Headline(std::string message);

}  // namespace Lurewick
