// The tasks with which a tree leads a fight. The view model outlives the fight, so whatever a task hooks into it is
// taken out again when the task ends, however that comes about.

#include "BaseFrame/Utility/Util.h"
#include "MasterData/Constants.h"
#include "engine/behaviour/TreeTask.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/states/FightingFsm.h"
#include "fighting/states/HookingStateController.h"
#include "kit/ViewKit.h"
#include "screens/tutorial/TutorialBoxes.h"
#include "state/fight/FightingViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace BehaviourTree::Runtime::Tasks::Lurewick {

using namespace ::Lurewick;
using namespace ::Lurewick::Fighting;
using namespace ::Lurewick::Tutorial;

namespace {

// Looked up afresh on each call. Tasks that have to undo something in OnEnd keep their own
// reference instead.
FightingViewModel& Fight() { return Resolve<FightingViewModel>(); }

// A condition that does not hold keeps the task waiting; it does not count as a failure.
TaskStatus RunningUntil(bool condition) { return condition ? TaskStatus::Success : TaskStatus::Running; }

/// About the state "targetState" of the machine in the variable "FSM".
struct StateTask : WaitingTask {
    using WaitingTask::WaitingTask;
    FightingState targetState = Field<FightingState>("targetState");

    // The tree must have set "FSM" before such a task starts, since OnStart fetches the machine
    // from there.
    FightingFsm& Fsm() const { return Variable("FSM").Get<FightingFsm>(); }
};

/// Sets one of the fight's switches.
struct SwitchTask : TreeTask {
    using TreeTask::TreeTask;
    // The score tasks below negate this value, because the fight holds a lock while the tree
    // speaks of "active". LockFishDistance passes it on as it is, so there true means locked.
    bool targetValue = Field<bool>("targetValue");
};

}  // namespace

struct ChangeInGameFsm : StateTask {
    using StateTask::StateTask;

    void OnStart() override {
        Fsm().ChangeState(targetState);
        // The base waits for Finish, so without this call the tree would stay here although the
        // state has changed.
        Finish();
    }
};
TREE_TASK(ChangeInGameFsm);

struct EnterAfterOnInGameState : StateTask {
    using StateTask::StateTask;

    void OnStart() override {
        // WhileRunning ties the listener to this run, so a later entry into the state cannot
        // finish a task that is already over.
        Fsm().AddListenerOnEnter(targetState, WhileRunning(), [this] { Finish(); });
    }
};
TREE_TASK(EnterAfterOnInGameState);

struct ExitAfterOnInGameState : StateTask {
    using StateTask::StateTask;

    void OnStart() override {
        Fsm().AddListenerOnExit(targetState, WhileRunning(), [this] { Finish(); });
    }
};
TREE_TASK(ExitAfterOnInGameState);

/// Until that step is the latest that the fight has reported.
struct ReceiveInGameStepMessage : WaitingTask {
    using WaitingTask::WaitingTask;
    InGameStep targetStep = Field<InGameStep>("targetStep");

    void OnStart() override {
        // The result is assigned and not latched with Finish. If the target step and then another
        // one arrive before the next update, the task goes on waiting.
        Broker::Receive<InGameStepMessage>().Subscribe(
            WhileRunning(), [this](const InGameStepMessage& message) { IsFinished = message.Step == targetStep; });
    }
};
TREE_TASK(ReceiveInGameStepMessage);

namespace Tutorial {

/// Chooses the fish and scripts its damage, health and distance for as long as it runs.
struct InitInGame : WaitingTask {
    using WaitingTask::WaitingTask;
    int normalDamage = Field<int>("normalDamage");
    /// Both as shares of the fish's full health.
    float strikeDamageNormalize = Field<float>("strikeDamageNormalize");
    Shared<float> hookingLowHp = Bind<float>("hookingLowHp");
    int hookingBonusDamage = Field<int>("hookingBonusDamage");
    float hookingLowDistance = Field<float>("hookingLowDistance");
    Shared<bool> enableHookingNearDistance = Bind<bool>("enableHookingNearDistance");
    Shared<bool> enableHookingFarDistance = Bind<bool>("enableHookingFarDistance");
    int fishIndex = Field<int>("fishIndex");
    float fishLength = Field<float>("fishLength");
    float fishWeight = Field<float>("fishWeight");
    bool isFishMovable = Field<bool>("isFishMovable");

    Ref<FightingViewModel> fight;
    /// Where the fish started.
    std::optional<float> hookingMaxDistance;
    // The kind of the latest hit, noted by DamageOf for LimitHp, which is told the health but not
    // what caused it.
    bool isStrikeDamage = false;

    void OnStart() override {
        fight = &Fight();
        // A further run has to take its starting distance anew.
        hookingMaxDistance.reset();
        // The hooks capture this task, so OnEnd has to clear them before the task goes away. The
        // damage that the fight passes in is ignored; the kind of hit alone decides.
        fight->Fish.HookingDamage = [this](int, bool isStrike, bool isBonus) { return DamageOf(isStrike, isBonus); };
        fight->Fish.HookingHp = [this](int hp) { return LimitHp(hp); };
        fight->Fish.HookingDistance = [this](float distance, bool isFar) { return LimitDistance(distance, isFar); };
        fight->FishEvent.Suppressed = true;

        auto& tutorialVm = Resolve<TutorialViewModel>();
        tutorialVm.FishSize = {.fish_index = fishIndex, .fish_length = fishLength, .fish_weight = fishWeight};
        tutorialVm.IsMovableFishController = isFishMovable;
    }

    void OnEnd() override {
        // Covers an end without a start, when nothing has been hooked.
        if (!fight) return;
        fight->Fish.HookingDamage = nullptr;
        fight->Fish.HookingHp = nullptr;
        fight->Fish.HookingDistance = nullptr;
        fight->FishEvent.Suppressed = false;
        // The tree may not have come as far as switching these back.
        fight->Strike.ScoreLocked = fight->Skill.ScoreLocked = false;
    }

    int DamageOf(bool isStrike, bool isHookingBonus) {
        // Noted before the bonus returns, so that LimitHp knows the kind of hit in that case too.
        // This relies on the fight asking for the damage before it asks for the health that
        // follows from it.
        isStrikeDamage = isStrike;
        if (isHookingBonus) return hookingBonusDamage;
        // With a share of 0.25 and a full health of 400, a strike takes 100.
        return isStrike ? FloorToInt(strikeDamageNormalize * fight->Fish.HpMax) : normalDamage;
    }

    /// Only a strike takes the fish below the lower limit.
    int LimitHp(int hp) const {
        // With hookingLowHp at 0.5 and a full health of 400 the limit is 200: a normal hit down to
        // 150 is held at 200, while a strike leaves 150. The share is read on each call, so the
        // tree can move the limit while the task runs.
        return isStrikeDamage ? hp : std::max(FloorToInt(hookingLowHp.Value() * fight->Fish.HpMax), hp);
    }

    float LimitDistance(float distance, bool isFar) {
        // The first distance reported in a run becomes the upper limit.
        if (!hookingMaxDistance) hookingMaxDistance = distance;
        // The two directions have switches of their own, and isFar picks the one that counts. With
        // limits of 10 and 30 and both switches on, a far move to 35 becomes 30 and a near move to
        // 7 becomes 10. A far move to 8 stays 8, because clamping would make the fish jump out to
        // 10.
        const bool isLimited = isFar ? distance >= hookingLowDistance && enableHookingFarDistance.Value()
                                     : enableHookingNearDistance.Value();
        return isLimited ? Clamp(distance, hookingLowDistance, *hookingMaxDistance) : distance;
    }
};
TREE_TASK(InitInGame);

struct ActiveSkillScore : SwitchTask {
    using SwitchTask::SwitchTask;
    // The lock outlasts this task. InitInGame takes it off when it ends, and the strike's lock
    // with it.
    void OnStart() override { Fight().Skill.ScoreLocked = !targetValue; }
};
TREE_TASK(ActiveSkillScore);

struct ActiveStrikeScore : SwitchTask {
    using SwitchTask::SwitchTask;
    void OnStart() override { Fight().Strike.ScoreLocked = !targetValue; }
};
TREE_TASK(ActiveStrikeScore);

struct LockFishDistance : SwitchTask {
    using SwitchTask::SwitchTask;
    void OnStart() override { Fight().Fish.DistanceLocked = targetValue; }
};
TREE_TASK(LockFishDistance);

struct PauseTensionSystem : TreeTask {
    using TreeTask::TreeTask;
    bool pause = Field<bool>("pause");

    // Nothing is undone when this task ends, so a tree that locks the tension needs a later task
    // with false to release it.
    void OnStart() override { Fight().Tension.Locked = pause; }
};
TREE_TASK(PauseTensionSystem);

/// Starts a strike, or gives the running one a new end.
struct ActiveStrike : TreeTask {
    using TreeTask::TreeTask;
    float duration = Field("duration", 10000.0f);

    void OnStart() override {
        StrikeSystem& strike = Fight().Strike;
        // The strike asks this hook for its length, so it has to be in place before
        // ForceActiveStrike is called.
        strike.HookingStrikeDuration = [this] { return duration; };
        // The hook reads a field of this task and must not outlive the call. Finally clears it on
        // leaving the scope, even if the call below throws.
        const Finally unhook([&strike] { strike.HookingStrikeDuration = nullptr; });
        strike.ForceActiveStrike();
    }
};
TREE_TASK(ActiveStrike);

struct CheckStrikingBar : TreeTask {
    using TreeTask::TreeTask;
    TaskStatus OnUpdate() override { return RunningUntil(Fight().Strike.IsStrikeDamage.Value()); }
};
TREE_TASK(CheckStrikingBar);

NAMED_ENUM(Comparison, GreaterThan, LessThan);

struct CheckTensionGauge : TreeTask {
    using TreeTask::TreeTask;
    float targetValue = Field<float>("targetValue");
    Comparison comparison = Field<Comparison>("comparison");

    TaskStatus OnUpdate() override {
        const float tension = Fight().Tension.Normalized.Value();
        // Both comparisons are strict: with a target of 0.8, a gauge at exactly 0.8 keeps either
        // of them waiting.
        return RunningUntil(comparison == Comparison::GreaterThan ? tension > targetValue : tension < targetValue);
    }
};
TREE_TASK(CheckTensionGauge);

/// Keeps the tension inside a band, so that the fish cannot be lost, and says what to do at either end of it.
struct OpenTensionWarningDialogue : TreeTask {
    using TreeTask::TreeTask;
    int lowScriptIndex = Field<int>("lowScriptIndex");
    int highScriptIndex = Field<int>("highScriptIndex");
    float lowTension = Field<float>("lowTension");
    float highTension = Field<float>("highTension");

    Ref<FightingViewModel> fight;
    Ref<TutorialTensionWarningDialogueController> view;

    void OnStart() override {
        using MasterData::Defines::TENSION_MAX_VALUE;
        view = &Variable("TensionWarningDialogue").Get<TutorialTensionWarningDialogueController>();
        fight = &Fight();
        fight->Tension.HookingTension = [this](float value) {
            // The hook is given the gauge's own scale while the limits are shares of its maximum,
            // so the value is divided, clamped and multiplied back. With limits of 0.2 and 0.8, a
            // value at 95 percent of the maximum comes back as 80 percent.
            return Clamp(value / TENSION_MAX_VALUE, lowTension, highTension) * TENSION_MAX_VALUE;
        };
    }

    TaskStatus OnUpdate() override {
        // A limit need not survive the way to the gauge's scale and back exactly.
        constexpr float Rounding = 1e-5f;
        const float tension = fight->Tension.Normalized.Value();
        // With lowTension at 0.2, readings up to about 0.20001 count as low. The clamp holds the
        // tension at the limit itself, so a plain "less than" would not see it.
        const bool isLow = tension <= lowTension + Rounding;
        const bool isHigh = tension >= highTension - Rounding;
        if (!isLow && !isHigh) {
            view->CloseScript();
        } else if (!view->Activated) {
            using enum TutorialTensionWarningPosition;
            // Reached while the box is closed, so an open script is not started again on each
            // update. If both tests hold, the low end wins.
            view->OpenScript(isLow ? lowScriptIndex : highScriptIndex, isLow ? Bottom : Top);
        }
        // The task has no end of its own. It holds the band until the tree stops it, and OnEnd
        // then takes out the hook and closes the box.
        return TaskStatus::Running;
    }

    void OnEnd() override {
        if (fight) fight->Tension.HookingTension = nullptr;
        if (view) view->CloseScript();
    }
};
TREE_TASK(OpenTensionWarningDialogue);

struct FillSkillGauge : TreeTask {
    using TreeTask::TreeTask;
    int pointValue = Field<int>("pointValue");

    // Adds to the gauge and does not set it, so the outcome depends on the points already there.
    void OnStart() override { Fight().Skill.AddSkillGaugePoint(pointValue); }
};
TREE_TASK(FillSkillGauge);

struct WaitForSkillEnd : WaitingTask {
    using WaitingTask::WaitingTask;
    bool isAnySupporter = Field<bool>("isAnySupporter");
    MasterData::SupporterType targetSupporter = Field("targetSupporter", MasterData::SupporterType::Mc1);
    SharedObject skillGroup = BindObject("skillGroup");

    void OnStart() override {
        skillGroup.Get<SkillButtonGroupController>().onExitSkill.Subscribe(WhileRunning(), [this](auto supporter) {
            // With isAnySupporter set, the target plays no part. Otherwise the end of another
            // supporter's skill is passed over and the wait goes on.
            if (isAnySupporter || supporter == targetSupporter) Finish();
        });
    }
};
TREE_TASK(WaitForSkillEnd);

struct SetScriptIndexOnHookingBonus : TreeTask {
    using TreeTask::TreeTask;
    Shared<int> targetScriptIndex = Bind<int>("targetScriptIndex");
    int successScriptIndex = Field<int>("successScriptIndex");
    int failureScriptIndex = Field<int>("failureScriptIndex");

    void OnStart() override {
        // The bonus is read once, at the start, so this task belongs after the point at which the
        // fight has settled it. The choice goes into a shared variable, where a later task can
        // pick it up.
        targetScriptIndex.Set(Fight().HasHookingBonus ? successScriptIndex : failureScriptIndex);
    }
};
TREE_TASK(SetScriptIndexOnHookingBonus);

struct OnEventReelButton : WaitingTask {
    using WaitingTask::WaitingTask;
    SharedObject reelEventTrigger = BindObject("reelEventTrigger");
    ReelEventType eventType = Field<ReelEventType>("eventType");

    void OnStart() override {
        // The first item is the event of the frame before.
        reelEventTrigger.Get<ReelEventTrigger>().State.Skip(1).Subscribe(WhileRunning(), [this](ReelEventType event) {
            // Finish latches the match, so a later event of another type does not take it back, as
            // a later step does in ReceiveInGameStepMessage.
            if (event == eventType) Finish();
        });
    }
};
TREE_TASK(OnEventReelButton);

/// Points at the reel, with time stopped, until it is touched.
struct TouchMeReelButton : WaitingTask {
    using WaitingTask::WaitingTask;
    SharedObject reelEventTrigger = BindObject("reelEventTrigger");
    SharedObject touchMeObject = BindObject("touchMeObject");
    Ref<GameObject> pointer;

    void OnStart() override {
        const auto& reel = reelEventTrigger.Get<ReelEventTrigger>();
        // Whichever signal comes first ends the wait. First drops the rest, so a touch that raises
        // both does not resume time twice.
        reel.onDown.Merge(reel.onPress).First().Subscribe(WhileRunning(), [this] { Release(); });
        pointer = touchMeObject.Value();
        pointer->SetActive(true);
        Util::PauseTime();
    }

    void OnEnd() override {
        // After a touch, Release has already run. If the tree cuts the task short it has to run
        // here, or the game would stay paused with the pointer showing.
        if (!IsFinished) Release();
        WaitingTask::OnEnd();
    }

    void Release() {
        Util::ResumeTime();
        SetActiveSafe(pointer, false);
        Finish();
    }
};
TREE_TASK(TouchMeReelButton);

}  // namespace Tutorial
}  // namespace BehaviourTree::Runtime::Tasks::Lurewick
