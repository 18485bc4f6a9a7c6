#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

/// The strip that announces one short message at a time; a new one replaces the one that is showing.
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

    Ref<CanvasGroup> headlineCanvasGroup;
    Ref<Text> headlineText;
    Ref<TweenAnimation> headlineAnimation;
};

/// Announces a message on the headline strip of the scene on show.
void Headline(std::string message);

}  // namespace Lurewick
