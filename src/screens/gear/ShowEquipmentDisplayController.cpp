/*
 * A rod model is built from separately loaded pieces and drawn through a camera into a texture on
 * the page. DisplayEquipment fetches the texture, resets the pose, starts the slow spin and gives
 * the loading to one of two rod controllers, chosen by fish type. Each controller records the
 * pieces it spawned and returns them in Unload, which also ends a load still running. Dragging
 * replaces the spin until the finger lifts, and DeInitialize lets go of texture, spin and pieces.
 */
#include "screens/gear/ShowEquipmentDisplayController.h"

#include "MasterData/GearTables.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "kit/TemplateSystem.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

using MasterData::FishType;

/// Degrees a second, and degrees for each unit that the pointer moves.
constexpr float RotateSpeed = 5;
// A drag of 20 units turns the model by 5 * 20 * 0.1 = 10 degrees.
constexpr float PointerUnitsPerPoint = 0.1f;
// Indexed by the value of CallPageType, so both must keep the same order.
constexpr std::array RenderTextureNames{"EquipmentPageRenderTexture", "FishingReadyPageRenderTexture",
                                        "ShopInformationRenderTexture"};

bool IsLightRod(FishType type) { return type == FishType::Small || type == FishType::Medium; }
float StandHeight(FishType type) { return IsLightRod(type) ? -1 : type == FishType::None ? 0 : -2.5f; }

void Tint(const Transform* piece, Color color) {
    piece->GetComponentInChildren<MeshRenderer>(true)->GetMaterial().SetColor("_Color", color);
}

}  // namespace

DESCRIBE(PreviewRodController, Component) { BIND(lineParents, line2Parents, lureParents); }

Task<> PreviewRodController::LoadAsync(std::string templateName, bool isFullGear) {
    Unload();
    // Taken after Unload, which renews the source; a token taken earlier would already be
    // cancelled.
    const CancellationToken token = _cts.Token();
    const Ref<Transform> rod = co_await Spawn("Rod/" + templateName + "a", GetTransform()->Child(0), token);
    if (!rod) co_return;
    // The rod's mask colour is the source for the tint of the reel and both lines, so the rod has
    // to come first.
    const Color lineColor =
        rod->GetComponentInChildren<SkinnedMeshRenderer>(true)->GetMaterial().GetColor("_MaskColorRGBA");

    // The reel hangs on a node inside the rod, which is the other reason for loading in this
    // order.
    const Ref<Transform> reel = co_await Spawn("Reel/" + templateName + "b", rod->FindDescendant("rod_reel_dy"), token);
    if (!reel) co_return;
    reel->SetLocalEulerAngles({0, -90, 0});
    Tint(reel, lineColor);
    if (!isFullGear) co_return;

    co_await Spawn("Lure/" + templateName + "c", lureParents, token);
    for (const Ref<Transform>& parent : {lineParents, line2Parents}) {
        if (const Ref<Transform> line = co_await Spawn("Line/" + templateName + "d", parent, token))
            Tint(line, lineColor);
    }
}

/// A piece that holds still; null once the load has been ended.
Task<Ref<Transform>> PreviewRodController::Spawn(std::string templateName, Ref<Transform> parent,
                                                 CancellationToken token) {
    // Once cancelled, each remaining step of LoadAsync gets null here without asking for another
    // template.
    if (token.IsCancellationRequested()) co_return nullptr;
    const Ref<Transform> piece =
        co_await Resolve<TemplateSystem>().SpawnAsync(TemplateCategory::Gear, templateName, parent, true, token);
    if (!piece) co_return nullptr;
    if (auto* animator = piece->GetComponentInChildren<Animator>(true)) animator->SetEnabled(false);
    _pieces.push_back(piece);
    co_return piece;
}

void PreviewRodController::Unload() {
    // Renewed first, so a load in progress stops adding pieces. They then go back in reverse
    // order, the reel before the rod that carries it.
    _cts.Renew(this);
    for (; !_pieces.empty(); _pieces.pop_back())
        Resolve<TemplateSystem>().Despawn(TemplateCategory::Gear, _pieces.back());
}

DESCRIBE(ShowEquipmentDisplayController, SubViewController) {
    BIND(previewRod01Controller, previewRod02Controller, positionParents, targetImage, targetCamera, allowDrag,
         modelRotation, eventTrigger);
}

void ShowEquipmentDisplayController::OnCreate() {
    SubViewController::OnCreate();
    // Read before anything turns the model, as DisplayEquipment returns to this angle for each
    // gear.
    _defaultRotationValue = modelRotation->LocalEulerAngles().y;
    SetRenderTexture(nullptr);
    eventTrigger->On(EventTriggerType::BeginDrag).Subscribe(this, [this] { DragBegin(); });
    eventTrigger->On(EventTriggerType::EndDrag).Subscribe(this, [this] { DragEnd(); });
    eventTrigger->On(EventTriggerType::PointerClick).Subscribe(this, [this] {
        // The flag holds until DragEnd, so a click that arrives before then is taken as part of
        // the drag. With allowDrag off it is never set, and each click counts.
        if (!_isDrag) onClick.Emit();
    });
    eventTrigger->On(EventTriggerType::Drag).Subscribe(this, [this](const PointerEvent& event) {
        if (!allowDrag) return;
        const float degrees = -RotateSpeed * event.Delta.x * PointerUnitsPerPoint;
        modelRotation->SetLocalRotation(modelRotation->LocalRotation() * Euler({0, degrees, 0}));
    });
}

void ShowEquipmentDisplayController::DragBegin() {
    _isDrag = allowDrag;
    // Otherwise the spin and the finger would both write the rotation.
    _rotationTweenCore.Kill();
}

void ShowEquipmentDisplayController::DragEnd() {
    _isDrag = false;
    SetSpinAnimation();
}

void ShowEquipmentDisplayController::SetSpinAnimation() {
    _rotationTweenCore.Kill();
    // A preview that cannot be dragged does not spin either.
    if (!allowDrag) return;
    // Each loop adds 5 degrees in one second to where the last ended, so a full turn takes 72
    // seconds. Being relative, the spin goes on from the angle at which a drag left the model.
    _rotationTweenCore = TweenLocalRotation(modelRotation, {0, RotateSpeed, 0}, 1)
                             .SetRelative()
                             .SetEase(Ease::Linear)
                             .SetLoops(LoopForever, LoopType::Incremental);
}

Task<> ShowEquipmentDisplayController::DisplayEquipment(CallPageType callPageType, const MasterData::Gear* gearData) {
    const CancellationToken pushed = Token();
    auto texture = co_await ResourcesLoadHelper::GetRenderTexture(RenderTextureNames.at(ToInt(callPageType)));
    // The page may have gone while the texture loaded; nothing on screen has been touched up to
    // here.
    if (pushed.IsCancellationRequested()) co_return;

    // LoadAsync clears only its own controller, and the next gear may use the other one.
    if (_nowPreviewRodController) _nowPreviewRodController->Unload();
    SetRenderTexture(std::move(texture));
    modelRotation->SetLocalEulerAngles({0, _defaultRotationValue, 0});
    SetSpinAnimation();
    // The equipment page keeps the height set in its layout. Elsewhere a Small or Medium rod
    // stands at -1, gear of type None at 0 and the rest at -2.5.
    if (callPageType != CallPageType::Equipment) SetLocalPositionY(positionParents, StandHeight(gearData->Type));
    _nowPreviewRodController = IsLightRod(gearData->Type) ? previewRod01Controller : previewRod02Controller;
    co_await _nowPreviewRodController->LoadAsync(gearData->ResourceName, callPageType != CallPageType::FishingReady);
}

void ShowEquipmentDisplayController::DeInitialize() {
    // Released while the member still holds it, since the next call drops the pointer.
    if (_renderTexture) _renderTexture->Release();
    SetRenderTexture(nullptr);
    _rotationTweenCore.Kill();
    if (_nowPreviewRodController) _nowPreviewRodController->Unload();
}

void ShowEquipmentDisplayController::SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
    _renderTexture = std::move(texture);
    // The parameter has been moved from, so the member is read from here on. Without a texture
    // both camera and image are switched off.
    targetCamera->TargetTexture = _renderTexture;
    targetCamera->SetEnabled(_renderTexture != nullptr);
    targetImage->SetTexture(_renderTexture);
    targetImage->SetEnabled(_renderTexture != nullptr);
}

}  // namespace Lurewick
