/*
 * Shows a fish model through a camera that draws into a texture, which a UI image then displays.
 * DisplayFish first tears down the previous display, then loads, and touches the widgets after
 * both waits are over. Renewing _display is what makes an older, unfinished call give up. Clicks
 * and drags act on the fish and its turntable while their flags allow it.
 */
#include "screens/collection/ShowFishDisplayController.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Pointer.h"
#include "fighting/scene/FightingFishController.h"
#include "kit/TemplateSystem.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

/// Flat fish are tipped towards the viewer.
constexpr float FlatFishTilt = 50;
/// Units of the pointer's axis for one unit of the screen.
constexpr float AxisPerScreenUnit = 0.1f;

}  // namespace

DESCRIBE(ShowFishDisplayController, SubViewController) {
    BIND(fishParent, turntable, targetImage, targetCamera, eventTrigger, _rotateSpd);
}

void ShowFishDisplayController::OnCreate() {
    SubViewController::OnCreate();
    eventTrigger->On(EventTriggerType::PointerClick).Subscribe(this, [this] { OnPointerClick(); });
    eventTrigger->On(EventTriggerType::Drag).Subscribe(this, [this](const PointerEvent& event) { OnDrag(event); });
}

Task<> ShowFishDisplayController::DisplayFish(std::string modelName, bool isClickEvent, bool isDragEvent) {
    DeInitialize();
    // Taken after DeInitialize, which renews the source; a token fetched earlier would already be
    // cancelled.
    const CancellationToken shut = _display.Token();
    // Used for its width and height; the camera draws into a texture made below.
    const auto layout = co_await ResourcesLoadHelper::GetRenderTexture("FishRenderTexture");
    if (shut.IsCancellationRequested()) co_return;
    const Ref<Transform> model =
        co_await Resolve<TemplateSystem>().SpawnAsync(TemplateCategory::Fish, modelName, fishParent, true, shut);
    // The spawn received the token too, so a missing model ends the call before any widget is
    // switched on.
    if (!model) co_return;

    // One of its own, as a popup may show a fish over a page that does.
    targetCamera->TargetTexture = std::make_shared<RenderTexture>(layout->Width(), layout->Height());
    targetCamera->SetEnabled(true);
    targetImage->SetTexture(targetCamera->TargetTexture);
    targetImage->SetEnabled(true);

    _fish = model->GetComponent<Fighting::FightingFishController>();
    _fish->Idle();
    const std::string& moves = _fish->GetAnimator()->ControllerName;
    model->SetLocalEulerAngles({0, 0, moves == "Fani2Animator" || moves == "Fani4Animator" ? FlatFishTilt : 0});
    // Undoes the turning done by drags on the previous fish.
    turntable->SetLocalRotation(NoRotation);
    _isPlayClickEvent = isClickEvent;
    _isPlayDragEvent = isDragEvent;
}

void ShowFishDisplayController::DeInitialize() {
    // Comes first, so that a load still under way cannot show its fish after this teardown.
    _display.Renew(this);
    DespawnFishInfo();
    targetCamera->SetEnabled(false);
    targetCamera->TargetTexture = nullptr;
    targetImage->SetTexture(nullptr);
    targetImage->SetEnabled(false);
}

void ShowFishDisplayController::DespawnFishInfo() {
    if (_fish) Resolve<TemplateSystem>().Despawn(TemplateCategory::Fish, _fish->GetTransform());
    // Cleared so that a repeated call does not despawn the same fish twice and a click finds no
    // fish to animate.
    _fish = nullptr;
}

void ShowFishDisplayController::OnPointerClick() {
    if (_isPlayClickEvent && _fish) _fish->PlayClickAnimation();
}

void ShowFishDisplayController::OnDrag(const PointerEvent& event) {
    if (!_isPlayDragEvent) return;
    // The minus sign turns the model against the sign of the movement. With a speed of 5, a drag
    // of 20 units gives -20 * 0.1 * 5 = -10 degrees.
    const float degrees = -event.Delta.x * AxisPerScreenUnit * _rotateSpd;
    turntable->SetLocalRotation(turntable->LocalRotation() * Euler({0, degrees, 0}));
}

}  // namespace Lurewick
