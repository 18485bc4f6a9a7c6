#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "engine/tween/Tween.h"
#include "fighting/scene/RodController.h"

namespace Engine {
class EventTrigger;
struct PointerEvent;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

/// A spark that runs down the line.
class FightingRodDragLineMoveEffect : public Component {
    COMPONENT(FightingRodDragLineMoveEffect);

public:
    void SetMove(CatenaryRopeSystem* ropeSystem, Transform* lineBone);

private:
    Routine CoMove(Ref<CatenaryRopeSystem> ropeSystem);

    /// Scene units a second.
    float moveSpeed = 30;
};

/// Swings the rod with a sideways drag. Against the fish's run, with the reel held, that wears the fish down.
class FightingRodDragController : public SubViewController {
    COMPONENT(FightingRodDragController);

public:
    /// Shows or hides it, at rest; its object stays active.
    void SetActive(bool active);
    /// That, for a player who has the supporter who teaches it.
    void SetActiveIfUnlocked();
    /// The fish has begun a run: right, left or zero.
    void SetFishMoveNoti(Vector3 direct);
    void CheckRodDirectDamage(bool isReelPress);

    void OnButtonLeftDown() { Swing(eRodDirect::Left); }
    void OnButtonRightDown() { Swing(eRodDirect::Right); }
    void OnButtonUp() { isDragInput = false; }

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;

private:
    bool IsUnlocked() const;
    bool IsDamaging() const;
    void OnDrag(const PointerEvent& eventData);
    void Swing(eRodDirect direct);
    void SlideKnob(eRodDirect direct);
    void ShowHints(Vector3 run);
    void CheckFishDamage();
    void SetRodDirectDamage();
    void SetActiveRodDragMoveLineEffect();

    Ref<EventTrigger> dragEventTrigger;
    Ref<RectTransform> buttonInfoBgRect;
    Ref<Transform> moveObj;
    Ref<GameObject> NotiAniLeft, NotiAniRight, effectDragButton;

    Inject<FightingViewModel> _fightingVm;
    Inject<RodController> _rodController;
    Tween tweenAni;
    /// This gesture has had its one swing.
    bool isDragInput = false;
    Vector3 fishMoveDirect{0};
    /// The run that was last commented on.
    Vector3 fishMoveDirectForComment{0};
    Subscription _rodDirectDamageDisposable, _dragButtonFlash;
};

}  // namespace Lurewick::Fighting
