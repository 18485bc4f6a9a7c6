/*
 * Builds tasks from markup and runs them as a tree. The TREE_TASK lines register a factory for
 * each tag; Build picks one, and the task's constructor takes its attributes and may adopt
 * children, which are built the same way. At run time Tick passes from parent to child and
 * statuses come back up, while Abort ends whatever still runs below a task. The composite tasks
 * differ in how they answer their children's statuses.
 */
#include "engine/behaviour/TreeTask.h"

#include "engine/async/Time.h"

namespace Engine {

using enum TaskStatus;

namespace {

// A static inside a function exists at its first use. Registration runs while globals are
// initialised, in no fixed order between source files.
std::map<std::string, TreeTask::Factory>& Factories() {
    static std::map<std::string, TreeTask::Factory> factories;
    return factories;
}

}  // namespace

bool TreeTask::Register(std::string name, Factory factory) {
    // The first factory of a name stays; a second one is ignored and gives false.
    return Factories().emplace(std::move(name), factory).second;
}

std::unique_ptr<TreeTask> TreeTask::Build(Behaviour& tree, const Markup& element) {
    const auto factory = Factories().find(element.Tag);
    if (factory == Factories().end()) element.Fail("there is no task " + element.Tag);
    // The task takes attributes out of this copy, so the element itself stays whole.
    TaskSource source{tree, element};
    std::unique_ptr<TreeTask> task;
    try {
        task = factory->second(source);
    } catch (const std::invalid_argument& fault) {
        element.Fail(fault.what());
    }
    // The source is a local of this function, so the pointer must not outlive it. This is why
    // Field and Bind work only in member initialisers.
    task->_source = nullptr;
    source.Element.AllowOnly({});
    // A task that never calls AdoptChildren has none, so children written under it are caught
    // here.
    if (task->Children.size() != element.Children.size()) element.Fail(element.Tag + " takes no children");
    return task;
}

void TreeTask::AdoptChildren(std::size_t atLeast, std::size_t atMost) {
    const Markup& element = _source->Element;
    if (element.Children.size() < atLeast || element.Children.size() > atMost) {
        element.Fail(element.Tag + " has the wrong number of children");
    }
    for (const Markup& child : element.Children) Children.push_back(Build(Tree, child));
}

TaskStatus TreeTask::Tick() {
    // An earlier task of this tick has stopped the tree: nothing more may start.
    if (!Tree.IsRunning()) return Running;
    if (!std::exchange(_isRunning, true)) {
        // Renewed before OnStart, which may already ask for WhileRunning.
        _run.Renew(&Tree);
        OnStart();
    }
    const TaskStatus status = OnUpdate();
    // Ending goes through Abort as well, so OnEnd runs once either way, and children that are
    // still running end too.
    if (status != Running) Abort();
    return status;
}

void TreeTask::Abort() {
    // Lowering the flag first makes a repeated or nested call do nothing.
    if (!std::exchange(_isRunning, false)) return;
    for (const auto& child : Children) child->Abort();
    _run.Cancel();
    OnEnd();
}

SequenceTask::SequenceTask(TaskSource& source, TaskStatus goOnAfter) : TreeTask(source), _goOnAfter(goOnAfter) {
    AdoptChildren();
}

TaskStatus SequenceTask::OnUpdate() {
    for (; _current < Children.size(); ++_current) {
        // With Success, Running as the first two statuses, `_current` stays at 1 and the next tick
        // resumes there without running the first child again.
        if (const TaskStatus status = Children[_current]->Tick(); status != _goOnAfter) return status;
    }
    // Every child gave the status to go on after: Success for a Sequence, Failure for a Selector.
    return _goOnAfter;
}

namespace Tasks {

using Sequence = SequenceTask;
TREE_TASK(Sequence);

/// Tries its children in turn until one succeeds.
struct Selector : SequenceTask {
    explicit Selector(TaskSource& source) : SequenceTask(source, Failure) {}
};
TREE_TASK(Selector);

/// Runs its children side by side until all have succeeded or one fails.
struct Parallel : TreeTask {
    explicit Parallel(TaskSource& source) : TreeTask(source) { AdoptChildren(); }
    std::vector<TaskStatus> statuses;

    void OnStart() override { statuses.assign(Children.size(), Running); }
    TaskStatus OnUpdate() override {
        for (std::size_t i = 0; i < Children.size(); ++i) {
            // A child that has ended is not ticked again, as that would start a new run of it.
            if (statuses[i] == Running) statuses[i] = Children[i]->Tick();
            if (statuses[i] == Failure) return Failure;
        }
        return std::ranges::count(statuses, Running) > 0 ? Running : Success;
    }
};
TREE_TASK(Parallel);

/// Runs its children side by side, and ends as the first one to end does.
struct ParallelComplete : TreeTask {
    explicit ParallelComplete(TaskSource& source) : TreeTask(source) { AdoptChildren(); }

    TaskStatus OnUpdate() override {
        for (const auto& child : Children) {
            // Children are asked in order, so an earlier one wins and the later ones are not
            // ticked any more.
            if (const TaskStatus status = child->Tick(); status != Running) return status;
        }
        return Running;
    }
};
TREE_TASK(ParallelComplete);

// The base of tasks that wrap exactly one child and change its outcome.
struct Decorator : TreeTask {
    explicit Decorator(TaskSource& source) : TreeTask(source) { AdoptChildren(1, 1); }
    TaskStatus TickChild() { return Children.front()->Tick(); }
};

struct Inverter : Decorator {
    using Decorator::Decorator;

    TaskStatus OnUpdate() override {
        const TaskStatus status = TickChild();
        return status == Running ? Running : status == Success ? Failure : Success;
    }
};
TREE_TASK(Inverter);

struct ReturnSuccess : Decorator {
    using Decorator::Decorator;
    TaskStatus OnUpdate() override { return TickChild() == Running ? Running : Success; }
};
TREE_TASK(ReturnSuccess);

/// Runs its child `count` times, or for ever, at most once a tick. With `until`, that outcome ends it as a success.
struct Repeater : Decorator {
    using Decorator::Decorator;
    // `rounds` is at least 1 when compared, so 0 never matches and the child repeats for ever.
    int count = Field("count", 0);
    TaskStatus until = Field("until", Inactive);
    int rounds = 0;

    void OnStart() override { rounds = 0; }
    TaskStatus OnUpdate() override {
        const TaskStatus status = TickChild();
        if (status == Running) return Running;
        if (status == until) return Success;
        // With a count of 3, the first two rounds answer Running and the third passes on the
        // child's status, even a failure. Each new round waits for the next tick.
        return ++rounds == count ? status : Running;
    }
};
TREE_TASK(Repeater);

/// On game time unless it is `unscaled`.
struct Wait : WaitingTask {
    using WaitingTask::WaitingTask;
    float seconds = Field("seconds", 1.0f);
    bool unscaled = Field("unscaled", false);

    void OnStart() override {
        // The timer belongs to the present run, so a wait that is cut short cannot finish a later
        // one.
        Timer::After(seconds, WhileRunning(), [this] { Finish(); }, unscaled ? TimeMode::Unscaled : TimeMode::Scaled);
    }
};
TREE_TASK(Wait);

/// Never ends by itself.
using Idle = WaitingTask;
// Nothing calls Finish on it, so it runs until it is aborted, for example when a sibling ends a
// ParallelComplete.
TREE_TASK(Idle);

template <class T>
struct SetValue : TreeTask {
    using TreeTask::TreeTask;
    Shared<T> variable = Bind<T>("variable");
    Shared<T> value = Bind<T>("value");

    // The value is read at each start, so a "$name" gives what the variable holds then. The
    // inherited OnUpdate succeeds at once, in the same tick.
    void OnStart() override { variable.Set(value.Value()); }
};
using SetBool = SetValue<bool>;
using SetInt = SetValue<int>;
using SetFloat = SetValue<float>;
TREE_TASK(SetBool);
TREE_TASK(SetInt);
TREE_TASK(SetFloat);

struct SetActive : TreeTask {
    using TreeTask::TreeTask;
    SharedObject target = BindObject("target");
    bool value = Field("value", true);

    // The id is looked up when the task starts, and a missing object throws out of the tick.
    void OnStart() override { target.Value()->SetActive(value); }
};
TREE_TASK(SetActive);

struct SendEvent : TreeTask {
    using TreeTask::TreeTask;
    std::string event = Field<std::string>("event");

    void OnStart() override { Tree.SendEvent(event); }
};
TREE_TASK(SendEvent);

}  // namespace Tasks
}  // namespace Engine
