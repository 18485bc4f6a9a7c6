#pragma once

#include "BaseFrame/Utility/Waits.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/inject/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Animator;
}

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class FishingEnvironment;

/// A fish model: it swims and jumps in a fight, is landed and laid on the ruler, and idles when it is on show.
class FightingFishController : public Component {
    COMPONENT(FightingFishController);

public:
    NESTED_ENUM(AnimationState, Idle, WarmUp, Swim, Jump, LandingDrag, LandingJump, SuccessReady, SuccessStruggle);

    struct Settings {
        /// Scene units a second.
        float SideMoveScale = 2.2f;
        float LandingSpeed = 16;
        /// Seconds between the landing jumps of the extra fish.
        float LandingFishSpace = 0.1f;
        /// For testing; 0 leaves the choice to the server.
        int ForceFishIndex = 0, ForceLandingFishCount = 0;
        // The forcing pair is read by nothing yet, so the settings asset does not offer it.
        FIELDS(SideMoveScale, LandingSpeed, LandingFishSpace);
    };
    /// Those that the scene has bound (see FightingSettings), or else the defaults.
    static Settings CurrentSettings();

    /// Published on the Broker at the start of each run: left, right, or zero for a straight one.
    struct SideRunStarted {
        Vector3 Direction;
    };

    /// Ahead of the fishing area's near edge, in scene units.
    float distance = 0;
    /// Holds the fish where it is.
    bool LockedMove = false;

    Transform* MouthTransform() const { return GetTransform()->FindDescendant("Fish_mouth"); }
    Transform* RootBone() const { return GetTransform()->Find("Fish_root/Bone001"); }
    Animator* GetAnimator() const;

    /// Prepares it for a fight and sizes it by its length in metres.
    void Initialize(float length);
    void Idle();
    /// Puts it at the start position and lets it swim.
    void Fighting();
    void Swim() { PlayState(AnimationState::Swim); }
    void SuccessStruggle() { PlayState(AnimationState::SuccessStruggle); }
    void PlayState(AnimationState state);
    void SetTrigger(const std::string& name);
    void PlayClickAnimation();

    Routine CoWarmUp(Vector3 goal);
    /// Ends at once for a species that does not jump.
    Routine CoJump();
    void Jump();
    void JumpReadyFish();
    void ActiveFishMoveWater();
    void TakeDamage();

    /// Dragged to the goal; starts its leap; waits for the leap to end.
    Routine CoLandingStep1(Vector3 goal);
    Routine CoLandingStep2();
    Routine CoLandingStep3();

    /// Lays it on the boat's ruler. An extra fish then slides off to the side.
    void SuccessReady();
    void SuccessReadySubFish();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnStateEntered(const std::string& state);
    Routine CoSwim();
    void SwimStep();
    Vector3 SideStep();
    void StartNextRun();
    Routine CoMove(Vector3 goal, float duration);
    void LayOnRuler(Vector3 place);
    void LeaveWater();

    Inject<FightingViewModel> _fightingVm;
    Inject<FishingEnvironment> _environment;
    RoutineHandle _swimRoutine;
    Tween _flinch;
    ElapsedTimeHelper _sideMoveTime;
    Vector3 _sideDirection{0};
    /// The way in which it ran into a side of the area, until it has turned.
    Vector3 _collideSideDirection{0};
    std::string _enteredState, _exitedState;
    bool _isAutoSwimMove = false;
    bool isAreaCollide = false;
};

}  // namespace Lurewick::Fighting
