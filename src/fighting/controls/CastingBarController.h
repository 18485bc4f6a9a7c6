#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class CanvasGroup;
class RectTransform;
class TrailRenderer;
}  // namespace Engine

namespace Lurewick::Fighting {

/// A pin sweeps a bar until it is stopped, and its place rates the cast. Only a test scene plays it.
/// The order is Init, Show, RunAsync (until Fire), DecisionResult, and Hide or Deinit.
class CastingBarController : public Component {
    COMPONENT(CastingBarController);

public:
    void Init();
    RoutineHandle Show();
    RoutineHandle Hide();
    Routine RunAsync(std::function<void()> activeAction = {});
    void Fire() { _isFire = true; }
    void Deinit();
    CastingDecisionResult ComputeCastingResult();
    void SetActiveCastingHitEffect(bool active) { castingHitEffect->SetActive(active); }

    CastingDecisionResult DecisionResult = CastingDecisionResult::None;

protected:
    void OnCreate() override { Deinit(); }

private:
    Routine CoFade(float alpha);
    Routine CoHide();
    Routine CoSweepPin();
    void StopPin();
    void PlaceOnBar(RectTransform& element, float position) const;

    Ref<CanvasGroup> canvasGroup;
    Ref<RectTransform> boundsRect, pinRect, castingAreaRect, castingAreaGoodRect, castingAreaPerfectRect;
    Ref<TrailRenderer> pinTrail;
    Ref<Animator> boardAnimation;
    Ref<GameObject> castingHitEffect;

    // Along the bar, from its foot.
    float _castingAreaYPosition = 0;
    float _realLength = 0;
    float _pinPosition = 0;
    float _pinMoveDirection = 1;
    bool _isFire = false;
    RoutineHandle _pinRoutine;
};

}  // namespace Lurewick::Fighting
