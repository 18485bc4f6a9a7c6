#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

/// Follows the hooked fish with its distance, hit points and mood. It also deals the blows of the TripleHit skill.
class FishIndicatorController : public SubViewController {
    COMPONENT(FishIndicatorController);

public:
    /// Hints at the side against the fish's run; zero takes the hint away.
    void SetFishMoveNoti(Vector3 direct);
    void SetActiveRodDragDamageComment();

    /// Where the hooked fish is on the screen.
    static Vector3 FishScreenPoint();

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnHid() override;

private:
    void FollowFish();
    void ShowDistance(float distance);
    void ScaleDistanceMarker(float scale);
    void FillHpGauge(int value);
    void OnSubscribeFishStatus(FishStatus status);
    void SetSkillTripleHit(bool active);
    void SetSkillTripleHitDamage();
    void HideSkillEffects();

    Ref<Animator> stateObjAnimation, stateAnimator, miniRodDragAnimation;
    Ref<Transform> currentObj;
    Ref<Image> currentDistanceBg, healthPointFillImage;
    Ref<AtlasImage> rodDragDamageCommentAtlasImage;
    Ref<Text> currentDistanceLabel, maxDistanceLabel;
    Ref<GameObject> skillEffectWave, skillEffectVortex, skillEffectTripleHit;
    Vector2 offset{0};

    Inject<FightingViewModel> _fightingVm;
    bool _isWarningDistance = false;
    Vector3 miniRodDragDirect{0};
};

}  // namespace Lurewick::Fighting
