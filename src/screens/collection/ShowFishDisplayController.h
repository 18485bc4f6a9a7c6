#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class Camera;
class EventTrigger;
class RawImage;
struct PointerEvent;
}  // namespace Engine
namespace Lurewick::Fighting {
class FightingFishController;
}

namespace Lurewick {

/// `<fishDisplay>`: a fish model in a picture, which may be turned and tapped.
class ShowFishDisplayController : public SubViewController {
    COMPONENT(ShowFishDisplayController);

public:
    /// Ends when the fish is shown, or when the view was shut or given another fish meanwhile.
    Task<> DisplayFish(std::string modelName, bool isClickEvent, bool isDragEvent);
    /// Safe at any time.
    void DeInitialize();
    void DespawnFishInfo();

    Ref<RawImage> targetImage;

protected:
    void OnCreate() override;

private:
    void OnDrag(const PointerEvent& event);
    void OnPointerClick();

    Ref<Transform> fishParent, turntable;
    Ref<Camera> targetCamera;
    Ref<EventTrigger> eventTrigger;
    float _rotateSpd = 5;
    Ref<Fighting::FightingFishController> _fish;
    bool _isPlayClickEvent = true;
    bool _isPlayDragEvent = true;
    CancellationSource _display{this};
};

}  // namespace Lurewick
