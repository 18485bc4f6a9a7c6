#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Camera;
class EventTrigger;
class RawImage;
class RenderTexture;
}  // namespace Engine

namespace Lurewick::MasterData {
struct Gear;
}

namespace Lurewick {

/// Puts a rod together under its first child, for show.
class PreviewRodController : public Component {
    COMPONENT(PreviewRodController);

public:
    /// By a gear row's ResourceName. Rod and reel, and for the full gear also line and lure. A later load, or Unload,
    /// ends it early.
    Task<> LoadAsync(std::string templateName, bool isFullGear);
    void Unload();

private:
    Task<Ref<Transform>> Spawn(std::string templateName, Ref<Transform> parent, CancellationToken token);

    Ref<Transform> lineParents, line2Parents, lureParents;
    std::vector<Ref<Transform>> _pieces;
    CancellationSource _cts{this};
};

/// `<gearPreview>`: a rod in 3D that turns slowly, and under the finger.
class ShowEquipmentDisplayController : public SubViewController {
    COMPONENT(ShowEquipmentDisplayController);

public:
    NESTED_ENUM(CallPageType, Equipment, FishingReady, ShopInformation);

    /// Of overlapping calls the latest wins.
    Task<> DisplayEquipment(CallPageType callPageType, const MasterData::Gear* gearData);
    void DeInitialize();

    /// A tap that is no drag.
    Signal onClick;

private:
    void OnCreate() override;
    void DragBegin();
    void DragEnd();
    void SetSpinAnimation();
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture);

    Ref<PreviewRodController> previewRod01Controller, previewRod02Controller;
    Ref<Transform> positionParents, modelRotation;
    Ref<RawImage> targetImage;
    Ref<Camera> targetCamera;
    Ref<EventTrigger> eventTrigger;
    bool allowDrag = true;

    Ref<PreviewRodController> _nowPreviewRodController;
    std::shared_ptr<RenderTexture> _renderTexture;
    float _defaultRotationValue = 0;
    bool _isDrag = false;
    Tween _rotationTweenCore;
};

}  // namespace Lurewick
