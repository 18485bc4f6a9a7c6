#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

/// A ball that carries one skill point to the gauge. One that is stopped on its way still gives it.
class FightingStrikePointMoveEffect : public Component {
    COMPONENT(FightingStrikePointMoveEffect);

public:
    void SetMove(float moveTime, Vector3 targetPosition);
    /// Gives the point, once, and goes back to the pool.
    void OnCompleteMove();

private:
    bool isCompleteMove = true;
};

/// The skill gauge, in ten divisions of one point.
class SkillGaugeBarController : public SubViewController {
    COMPONENT(SkillGaugeBarController);

public:
    void SetDivisionGauge(int point);
    int GaugeAmount() const { return _gaugeAmount; }

    /// Where the first ball of a series lands, and where those after it do.
    Vector3 GetStrikePointMoveEffectTargetPosition() const { return DivisionPosition(_gaugeAmount); }
    Vector3 NextStrikePointMoveEffectTargetPosition() const { return DivisionPosition(_gaugeAmount + 1); }
    /// Sends a ball for each point from that parent, one after another.
    Routine CoLaunchBalls(Ref<Transform> from, int points);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnHid() override;

private:
    Vector3 DivisionPosition(int index) const;
    Routine CoFill(int point);
    void SetMasterNag(bool active);

    /// Each plays its own clip when it is activated.
    std::vector<Ref<GameObject>> divisionGauge;
    std::vector<Ref<ParticleSystem>> divisionDecreaseAni;
    Ref<Animator> barAnimation, objectAnimation;
    Ref<GameObject> skillEffectGiantDesire;
    Ref<RectTransform> skillMasterNagRect;
    Ref<Animator> _skillMasterNagAnimator;

    Inject<FightingViewModel> _fightingVm;
    int _gaugeAmount = 0;
    RoutineHandle _fill;
};

}  // namespace Lurewick::Fighting
