#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/core/Enum.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine

namespace Lurewick::Fighting {

class CatenaryRopeSystem;
class FightingFishController;

// The names of these values are those of the animators' states and triggers.
NAMED_ENUM(RodAnimationState, Ready, Hit);
NAMED_ENUM(RodTrigger, CastingThrow, CastingComplete, Pull, Off, Ready, Hit);
NAMED_ENUM(ReelTrigger, Idle, Forward, Reverse);

NAMED_ENUM(eRodDirect, None, Left, Right);

class FightingLureController : public Component {
    COMPONENT(FightingLureController);

public:
    void Init();
    /// Hangs it up, ready for a cast.
    void Ready(Transform* parent);
    void Throw();
    void BindFish(const FightingFishController* fish);

private:
    void HangFrom(Transform* parent);

    Ref<ParticleSystem> trailParticle;
};

/// The player's rod, with its reel, lure and line.
class RodController : public Component {
    COMPONENT(RodController);

public:
    Ref<FightingLureController> LureSystem;
    eRodDirect rodDirect = eRodDirect::None;
    /// Set by the drag game while the rod is held against the fish's run; cleared when the rod is back at rest.
    ReactiveProperty<bool> isRodDamageDirect;
    /// Seconds for a turn, and for the swing back.
    float directMoveTime = 0, directReturnMoveTime = 0;
    /// Raised when the lure leaves the rod.
    ReactiveProperty<bool> ThrowSignal;

    /// By a gear row's ResourceName.
    Task<> LoadAsync(std::string templateName);
    void Unload();
    void Initialize();
    void DeInitialize();
    void Show(bool show);

    Transform* GetRodRoot() const { return _reelBone; }
    /// The tip, from which the line is thrown.
    Transform* GetLineBone() const { return _lineBone; }

    void SetRodTrigger(RodTrigger trigger);
    void SetReelTrigger(ReelTrigger trigger);
    void PlayAnimation(RodAnimationState state);
    /// From 0 to 1; the line is straight well before that.
    void SetTension(float tension);
    void SetRodDirect(eRodDirect direct, float duration);
    void SetRodRotateShake(bool shake);

    void PlayReady();
    void PlayCasting();
    void PlayHit();
    void PlayPull();
    void PlayOff();
    /// Holds the rod still, until DeInitializeFishingReady.
    void PlayFishingReady();
    void DeInitializeFishingReady();

private:
    Routine CoCasting();
    void ThreadLine();
    void ReturnLure();

    Inject<CatenaryRopeSystem> _line;
    Vector3 initRotation{0};
    Ref<Transform> _rodTransform, _reelTransform, _reelBone, _lineBone;
    Ref<Animator> _rodAnimator, _reelAnimator;
    std::string _oldestRodTrigger, _oldestReelTrigger;
    Tween tweenAni, _shake;
    RoutineHandle _cast;
};

}  // namespace Lurewick::Fighting
