/*
 * Starts a film unseen and shows its image only once playback has begun, so that no empty picture
 * appears before it, and takes the texture away again when the component is disabled.
 */
#include "app/title/TitlePageVideoController.h"

#include "engine/animation/VideoPlayer.h"
#include "engine/async/Wait.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"

namespace Lurewick {

DESCRIBE(TitlePageVideoController, Component) { BIND(videoPlayer, targetImage); }

Task<> TitlePageVideoController::PlayAsync() {
    targetImage->SetEnabled(false);
    videoPlayer->Prepare();
    // The wait is bound to WhileEnabled, because OnDisable stops the player meanwhile.
    co_await WaitUntil([this] { return videoPlayer->IsPrepared(); }, WhileEnabled());
    targetImage->SetTexture(videoPlayer->GetTexture());
    videoPlayer->Play();
    co_await WaitUntil([this] { return videoPlayer->IsPlaying(); }, WhileEnabled());
    targetImage->SetEnabled(true);
}

void TitlePageVideoController::OnDisable() {
    targetImage->SetTexture(nullptr);
    videoPlayer->Stop();
}

}  // namespace Lurewick
