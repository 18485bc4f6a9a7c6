#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class RawImage;
class VideoPlayer;
}  // namespace Engine

namespace Lurewick {

/// Plays a film into an image of a page.
class TitlePageVideoController : public Component {
    COMPONENT(TitlePageVideoController);

public:
    /// Ends when the film is playing; the image stays hidden until then.
    Task<> PlayAsync();

private:
    void OnDisable() override;

    Ref<VideoPlayer> videoPlayer;
    Ref<RawImage> targetImage;
};

}  // namespace Lurewick
