// The tasks with which any tree finds its way round the game: navigation, sound, guides and overlays.

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/Util.h"
#include "BaseFrame/Views/ViewControllerEffector.h"
#include "engine/behaviour/TreeTask.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "screens/dialogue/DialogueControllers.h"
#include "screens/tutorial/FocusTouchMeController.h"
#include "screens/tutorial/TutorialBoxes.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "state/guide/GuideViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace BehaviourTree::Runtime::Tasks::Lurewick {

using namespace ::Lurewick;
using namespace ::Lurewick::Tutorial;
namespace Flow = FlowNavigationHelper;

using SharedTutorialPoint = Shared<TutorialPoint>;
using SharedPage = Shared<Page>;
using SharedScene = Shared<Scene>;

namespace {

// For questions with an immediate answer: a condition that does not hold fails the task and does
// not keep it waiting.
TaskStatus SuccessIf(bool condition) { return condition ? TaskStatus::Success : TaskStatus::Failure; }

/// Running until an operation of the navigation has ended.
struct AwaitingTask : TreeTask {
    using TreeTask::TreeTask;
    // Held by the task so that OnUpdate can ask after it. A derived task has to set it in OnStart,
    // before the first update.
    Task<> operation;

    // Drops the result, so that operations with different result types fit the one field above.
    // The task is taken by value because the coroutine has to own it; a reference to the caller's
    // temporary would dangle once OnStart has returned.
    template <class Result>
    static Task<> Await(Task<Result> task) {
        co_await task;
    }
    // Being done is enough for success. The result is gone by then and plays no part.
    TaskStatus OnUpdate() override { return operation.IsDone() ? TaskStatus::Success : TaskStatus::Running; }
};

}  // namespace

// Navigation

struct ChangeScene : TreeTask {
    using TreeTask::TreeTask;
    SharedScene targetScene = Bind<Scene>("targetScene");
    TransitionType transitionType = Field("transitionType", TransitionType::Fade);

    // Starts the change without waiting for it, so tasks that need the new scene have to wait for
    // it themselves.
    void OnStart() override { Flow::ChangeScene(targetScene.Value(), {}, transitionType); }
};
TREE_TASK(ChangeScene);

using ChangePageViewNavigation = ChangeScene;
// A second name for the same task. It therefore takes a targetScene and not a page, and a change
// to ChangeScene's fields changes it as well.
TREE_TASK(ChangePageViewNavigation);

struct PopViewNavigation : TreeTask {
    using TreeTask::TreeTask;
    bool restoreLast = Field("restoreLast", true);
    TransitionType transitionType = Field("transitionType", TransitionType::None);

    // Not awaited either, unlike the pushes below.
    void OnStart() override { Flow::Pop(restoreLast, transitionType); }
};
TREE_TASK(PopViewNavigation);

struct PushPageViewNavigation : AwaitingTask {
    using AwaitingTask::AwaitingTask;
    SharedPage targetPage = Bind<Page>("targetPage");

    // The shared page is read at the start, so an earlier task can still choose it. The tree moves
    // on once the push is done.
    void OnStart() override { operation = Await(Flow::PushPage(targetPage.Value())); }
};
TREE_TASK(PushPageViewNavigation);

struct PushRootPageViewNavigation : AwaitingTask {
    using AwaitingTask::AwaitingTask;
    Page targetPage = Field<Page>("targetPage");

    // Here the page is a fixed field of the tree and cannot be chosen by another task.
    void OnStart() override { operation = Await(Flow::PushRootPage(targetPage)); }
};
TREE_TASK(PushRootPageViewNavigation);

/// A sequence during which the view ignores the back key.
struct TutorialCustomSequence : SequenceTask {
    using SequenceTask::SequenceTask;
    SharedObject canvasViewObj = BindObject("canvasViewObj");
    Ref<CanvasViewController> view;
    // What the view had before the sequence, so that OnEnd does not switch on a back key that was
    // off to begin with.
    bool hadBackKey = false;

    void OnStart() override {
        SequenceTask::OnStart();
        view = &canvasViewObj.Get<CanvasViewController>();
        // Has to be read before the next line overwrites it.
        hadBackKey = view->IsActiveBackKey();
        view->SetActiveBackKey(false);
    }
    void OnEnd() override {
        if (view) view->SetActiveBackKey(hadBackKey);
    }
};
TREE_TASK(TutorialCustomSequence);

// Questions and marks

struct HasSupporter : TreeTask {
    using TreeTask::TreeTask;
    MasterData::SupporterType targetSupporter = Field<MasterData::SupporterType>("targetSupporter");

    // Answers with success or failure and does not wait, so a tree can branch on it.
    TaskStatus OnUpdate() override { return SuccessIf(Resolve<SupporterViewModel>().HasSupporter(targetSupporter)); }
};
TREE_TASK(HasSupporter);

struct IsCompletedGuidePoint : TreeTask {
    using TreeTask::TreeTask;
    GuidePoint targetPoint = Field<GuidePoint>("targetPoint");

    TaskStatus OnUpdate() override { return SuccessIf(Resolve<GuideViewModel>().IsCompleted(targetPoint)); }
};
TREE_TASK(IsCompletedGuidePoint);

struct SetCompleteGuidePoint : TreeTask {
    using TreeTask::TreeTask;
    GuidePoint targetPoint = Field<GuidePoint>("targetPoint");

    // Marks the point and moves on; no reply is awaited here, unlike in CompleteTutorialPoint.
    void OnStart() override { Resolve<GuideViewModel>().SetComplete(targetPoint); }
};
TREE_TASK(SetCompleteGuidePoint);

struct WaitForSharedBool : TreeTask {
    using TreeTask::TreeTask;
    Shared<bool> variable = Bind<bool>("variable");
    Shared<bool> compareTo = Bind<bool>("compareTo");

    TaskStatus OnUpdate() override {
        // Both sides are read on each update, so the wait ends whichever of the two variables
        // changes to match the other.
        return variable.Value() == compareTo.Value() ? TaskStatus::Success : TaskStatus::Running;
    }
};
TREE_TASK(WaitForSharedBool);

// Time, sound and touches

struct PauseTime : TreeTask {
    using TreeTask::TreeTask;
    bool pause = Field<bool>("pause");

    // Time stays as set when the task ends, so a tree that pauses here has to resume in a later
    // task.
    void OnStart() override { pause ? Util::PauseTime() : Util::ResumeTime(); }
};
TREE_TASK(PauseTime);

struct PlayAudioHelper : TreeTask {
    using TreeTask::TreeTask;
    Fx fx = Field<Fx>("fx");
    Bgm bgm = Field<Bgm>("bgm");
    Voice voice = Field<Voice>("voice");

    void OnStart() override {
        // The three are optional and checked one by one, so a single task can start an effect,
        // music and a voice together.
        if (fx != Fx::None) AudioHelper::Play(fx);
        if (bgm != Bgm::None) AudioHelper::Play(bgm);
        if (voice != Voice::None) AudioHelper::Play(voice);
    }
};
TREE_TASK(PlayAudioHelper);

struct StopBusAudioHelper : TreeTask {
    using TreeTask::TreeTask;
    Bus targetBus = Field<Bus>("targetBus");

    void OnStart() override { AudioHelper::StopBus(targetBus); }
};
TREE_TASK(StopBusAudioHelper);

struct SetCanvasGroupBlocksRaycasts : TreeTask {
    using TreeTask::TreeTask;
    SharedObject canvasGroup = BindObject("canvasGroup");
    bool blocksRaycasts = Field<bool>("blocksRaycasts");

    // The setting outlasts the task; it takes a second one with the opposite value to undo it.
    void OnStart() override { canvasGroup.Get<CanvasGroup>().SetBlocksRaycasts(blocksRaycasts); }
};
TREE_TASK(SetCanvasGroupBlocksRaycasts);

struct SetRaycastTarget : TreeTask {
    using TreeTask::TreeTask;
    SharedObject targetGraphic = BindObject("targetGraphic");
    bool targetValue = Field<bool>("targetValue");

    // Works on a single graphic where the task above works on a group, and lasts beyond the task
    // in the same way.
    void OnStart() override { targetGraphic.Get<Graphic>().SetRaycastTarget(targetValue); }
};
TREE_TASK(SetRaycastTarget);

/// Succeeds at once.
using VisibleTouchMe = TreeTask;
TREE_TASK(VisibleTouchMe);

namespace Tutorial {

// The player's progress

struct IsCompleted : TreeTask {
    using TreeTask::TreeTask;
    SharedTutorialPoint targetPoint = Bind<TutorialPoint>("targetPoint");

    TaskStatus OnUpdate() override {
        const auto* tutorialVm = TryResolve<TutorialViewModel>();
        // A missing view model counts as not completed: it is logged, and the check below then
        // fails the task without touching the null pointer.
        if (!tutorialVm) Log::Warning("tutorialVm is null");
        return SuccessIf(tutorialVm && tutorialVm->IsCompleted(targetPoint.Value()));
    }
};
TREE_TASK(IsCompleted);

/// Runs on if the server refuses.
struct CompleteTutorialPoint : WaitingTask {
    using WaitingTask::WaitingTask;
    TutorialPoint targetPoint = Field<TutorialPoint>("targetPoint");

    void OnStart() override {
        // Holds the tree until the server has confirmed the point. WhileRunning ties the answer to
        // this run, so one that comes late does not finish a task that is over.
        Resolve<TutorialViewModel>()
            .RequestCompletePoint(Resolve<PlayerViewModel>().UserSerialNumber, targetPoint)
            .OnSuccess(WhileRunning(), [this] { Finish(); });
    }
};
TREE_TASK(CompleteTutorialPoint);

/// Only shows the four rods: the server grants them with the first point.
struct ReceiveGearReward : AwaitingTask {
    using AwaitingTask::AwaitingTask;

    static Task<> PushAsync() {
        std::vector<RewardModel> rewards;
        // One of each goes into the list. The ids have to be kept in step with what the server
        // grants, since nothing here compares the two.
        for (const int gear : {10500111, 10500121, 10500131, 10500141}) {
            rewards.emplace_back(gear, 1, MasterData::RewardType::Gear);
        }
        // Returns once the popup has been closed, so the tracking event is sent after that, and
        // the tree moves on last.
        co_await Flow::WaitForHidePushPopup(Popup::ReceiveReward, {{"title", LocalizeHelper::FromUI("SUI000541")},
                                                                   {"reward_list", rewards},
                                                                   {"sound", EnumName(Fx::fx_ui_good01)}});
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::Reward);
    }
    void OnStart() override { operation = PushAsync(); }
};
TREE_TASK(ReceiveGearReward);

// Overlays. One that is cut short goes away, and lets time go on.

struct FocusTouchMe : TreeTask {
    using TreeTask::TreeTask;
    SharedObject targetObject = BindObject("targetObject");
    Ref<FocusTouchMeController> focus;

    void OnStart() override {
        // The controller enters itself under this name in its OnCreate, so it has to exist before
        // this task starts.
        focus = &Variable(FocusTouchMeController::TreeVariable).Get<FocusTouchMeController>();
        // Show sets IsCompleted back to false, so a press from an earlier run cannot end this one.
        focus->Show(&*targetObject.Value());
    }
    TaskStatus OnUpdate() override { return focus->IsCompleted ? TaskStatus::Success : TaskStatus::Running; }
    void OnEnd() override {
        // After a press the controller has already hidden itself, and this second call finds no
        // copy and leaves time alone. When the task is cut short, this is the call that removes
        // the copy and resumes time.
        if (focus) focus->Hide();
    }
};
TREE_TASK(FocusTouchMe);

struct OpenDialogueStyle1 : WaitingTask {
    using WaitingTask::WaitingTask;
    Shared<int> dialogueEventGroupId = Bind<int>("dialogueEventGroupId");
    Ref<DialogueStyle1Controller> view;

    void OnStart() override {
        view = &Variable(DialogueStyle1Controller::TreeVariable).Get<DialogueStyle1Controller>();
        // Set before the dialogue is shown, so that its end cannot be missed.
        view->onFinished = [this] { Finish(); };
        view->PushAndShow({{"group_id", dialogueEventGroupId.Value()}});
        view->ShowDialog(false);
    }
    void OnEnd() override {
        WaitingTask::OnEnd();
        if (!view) return;
        // Cleared before the view is popped, so that closing it cannot call back into a task that
        // is over.
        view->onFinished = nullptr;
        view->PopAndHide();
    }
};
TREE_TASK(OpenDialogueStyle1);

/// Fails for an unknown line. `lit` names what the line asks the player to look at or press next, and `about` the
/// ids of what else it talks of, which the box keeps clear of as well.
struct OpenDialogueStyle3 : TreeTask {
    using TreeTask::TreeTask;
    Shared<int> scriptIndex = Bind<int>("scriptIndex");
    SharedObject lit = Bind<Ref<GameObject>>("lit");
    std::string about = Field<std::string>("about");
    Ref<DialogueStyle3Controller> view;
    bool isOpened = false;

    void OnStart() override {
        view = &Variable("DialogueStyle3").Get<DialogueStyle3Controller>();
        std::vector<Ref<GameObject>> also;
        // The ids are separated by spaces, and doubled spaces add no empty ones: "rod  reel" gives
        // two ids.
        for (const std::string& id : Split(about, ' ', Engine::SplitOptions::RemoveEmpty))
            also.emplace_back(Tree.FindObject(id));
        // The answer is kept because a box that has closed and one that did not open look the same
        // afterwards: in both cases the view is not active.
        isOpened = view->OpenScript(scriptIndex.Value(), lit.Value(), std::move(also));
    }
    // Running while the box is open, success once it has closed, failure if it did not open.
    TaskStatus OnUpdate() override { return isOpened && view->Activated ? TaskStatus::Running : SuccessIf(isOpened); }
    void OnEnd() override {
        // A box that has closed by itself is left alone; one that is still open when the tree
        // moves on is closed here.
        if (view && view->Activated) view->Close();
    }
};
TREE_TASK(OpenDialogueStyle3);

// Waits for the screens

/// Until that popup is the view that was shown last.
struct WaitForPopupShow : WaitingTask {
    using WaitingTask::WaitingTask;
    Popup targetPopup = Field<Popup>("targetPopup");

    void OnStart() override {
        // Assigned and not latched: if another view is shown before the next update, the match is
        // taken back. The comparison is by name, so the popup's enum name has to equal the name in
        // the event.
        TreeNavigation::Instance().Showed.Subscribe(
            WhileRunning(), [this](const ViewEvent& event) { IsFinished = event.Name == EnumName(targetPopup); });
    }
};
TREE_TASK(WaitForPopupShow);

struct WaitForViewPop : WaitingTask {
    using WaitingTask::WaitingTask;
    std::string targetViewName = Field<std::string>("targetViewName");

    void OnStart() override {
        TreeNavigation::Instance().Popped.Subscribe(WhileRunning(), [this](const std::string& name) {
            // Finish latches here, so once the view has been popped, later pops do not matter. The
            // name is free text in the tree and has to match exactly.
            if (name == targetViewName) Finish();
        });
    }
};
TREE_TASK(WaitForViewPop);

struct WaitForViewControllerEffectorShow : WaitingTask {
    using WaitingTask::WaitingTask;
    SharedObject effector = BindObject("effector");

    void OnStart() override {
        // Listens to the one effector that the tree names and not to the navigation as a whole, so
        // other views do not end the wait.
        effector.Get<ViewControllerEffector>().Showed.Subscribe(WhileRunning(), [this] { Finish(); });
    }
};
TREE_TASK(WaitForViewControllerEffectorShow);

}  // namespace Tutorial
}  // namespace BehaviourTree::Runtime::Tasks::Lurewick
