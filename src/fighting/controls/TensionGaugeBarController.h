#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Animator;
class Image;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class FightingInputController;
class FightingPlayTimerController;

/// The line's tension, with the strike gauge beside it and the skills that act on either.
class TensionGaugeBarController : public SubViewController {
    COMPONENT(TensionGaugeBarController);

public:
    void InitStrikePoints();

protected:
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnHid() override;

private:
    void WatchSkills();
    void HideSkillEffects();
    void Tension_FillGauge(float value);
    void StrikeGauge(float value);
    void SetActiveStrike(bool active);
    /// Any index beyond the markers shows none.
    void SetActiveStrikeTargetPoint(int index);
    void SetActiveStrikePointLine(int index);
    void SetStrikeReelAnimation(bool strikeDamage);
    void SetActiveSkillDefence(bool active);
    void EndPowerTime();
    void LaunchBalls(Vector3 from, int points);
    void RecallBalls();

    Ref<Image> fillImage, skillEffectLuxuryPersonalityKink;
    Ref<RectTransform> pinImage, strikePinImage;
    std::vector<Ref<GameObject>> strikePoints, strikeTargetPoints;
    Ref<Transform> strikePointMoveEffectParent, strikeDot;
    Ref<GameObject> strikeDotEffect, strikeDotArrow;
    Ref<Animator> barAnimation, objectAnimation;
    Ref<Animator> skillEffectShadowSamurai, skillEffectIronWallDefenseAnimator, skillShieldEffectAni;
    Ref<GameObject> skillEffectProSelfEsteem, skillEffectPowerOn;
    Ref<GameObject> skillEffectLuxuryPersonality, skillEffectLuxuryPersonalityRod;
    /// Its ground, its look while it waits for a strike, and its look during that strike.
    std::vector<Ref<GameObject>> skillEffectPowerTime;

    // The test scenes have no clock.
    Inject<FightingPlayTimerController> _playTimerController;
    Inject<FightingInputController> _inputController;
    Inject<FightingViewModel> _fightingVm;
};

}  // namespace Lurewick::Fighting
