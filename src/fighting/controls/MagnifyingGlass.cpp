/*
 * Points a second camera at a fish for two seconds and shows its view in an image. Prepare has to
 * come first, as it takes the camera and links it to the image through a render texture; without a
 * camera, Look does nothing. Reset ends a look, and Release also gives up the camera and texture.
 */
#include "fighting/controls/MagnifyingGlass.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/FishTables.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "fighting/scene/FishingArea.h"
#include "kit/ViewKit.h"

namespace Lurewick::Fighting {
namespace {

constexpr int PictureSize = 512;
constexpr float LookSeconds = 2;
constexpr Vector3 CameraOffset{0, 3.7f, -5};

}  // namespace

DESCRIBE(MagnifyingGlass, Component) {
    BIND(renderObj, magnifyingQuestionMark, renderTextuerImage, magnifyingSkyImage);
}

void MagnifyingGlass::Prepare(MasterData::SkyboxType sky) {
    _camera = Resolve<FishingArea>().MagnifyingClassCamera;
    _camera->TargetTexture = std::make_shared<RenderTexture>(PictureSize, PictureSize);
    renderTextuerImage->SetTexture(_camera->TargetTexture);
    magnifyingSkyImage->SetSpriteName(Format("Skill_glass_{0}", sky));
    Reset();
}

void MagnifyingGlass::Look(Transform* fish, const MasterData::Fish* species) {
    if (!_camera) return;
    _camera->SetActive(true);
    renderObj->SetActive(true);
    magnifyingQuestionMark->SetActive(!species->FishJumpCheck);
    StartRoutine(CoFollow(fish));
}

Routine MagnifyingGlass::CoFollow(Ref<Transform> fish) {
    // The fish is tested each frame, so the look ends early if it is gone.
    for (float seconds = 0; seconds < LookSeconds && fish; seconds += Time::Delta()) {
        // The offset is in world axes, whichever way the fish faces. The camera moves before it
        // turns, so that it aims from its new place.
        _camera->GetTransform()->SetPosition(fish->Position() + CameraOffset);
        _camera->GetTransform()->LookAt(fish->Position());
        co_await NextFrame();
    }
    Reset();
}

void MagnifyingGlass::Reset() {
    StopAllRoutines();
    // There is no camera before Prepare or after Release, hence the safe call.
    SetActiveSafe(_camera, false);
    renderObj->SetActive(false);
}

void MagnifyingGlass::Release() {
    // Runs while the camera is still held, so that it is switched off before it is let go.
    Reset();
    renderTextuerImage->SetTexture(nullptr);
    if (_camera) _camera->TargetTexture = nullptr;
    _camera = nullptr;
}

}  // namespace Lurewick::Fighting
