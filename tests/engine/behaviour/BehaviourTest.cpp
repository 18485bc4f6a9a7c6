/*
 * Builds behaviour trees from XML, steps them frame by frame and compares a written trace of when
 * tasks start and end. Probe tasks append to one shared text, and the fixture adds a bar after
 * each frame, so a single string shows both order and timing. Planting a tree clears that text, so
 * a test's trees are planted before the frames that it compares. Other tests look at variables,
 * events and the errors raised by faulty trees.
 */
#include "engine/assets/Content.h"
#include "engine/async/Time.h"
#include "engine/behaviour/TreeTask.h"
#include "engine/core/PerRun.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace Engine;

// Held once per run and shared by the probes of all planted trees, which is what lets a trace show
// the order between trees.
struct Trace {
    std::string Text;
};

/// Notes "a(" as it starts and ")a" as it ends, which it does with `result` in its tick number `ticks`.
struct Probe : TreeTask {
    using TreeTask::TreeTask;
    std::string mark = Field<std::string>("mark");
    int ticks = Field("ticks", 1);
    TaskStatus result = Field("result", TaskStatus::Success);
    int ticked = 0;

    void OnStart() override {
        // A repeater starts the same task again, so the count must begin afresh or the second run
        // would never hit its tick number.
        ticked = 0;
        PerRun<Trace>().Text += mark + "(";
    }
    // With ticks at 1 the probe ends in the tick that started it. With 3 it reports Running twice
    // first.
    TaskStatus OnUpdate() override { return ++ticked == ticks ? result : TaskStatus::Running; }
    void OnEnd() override { PerRun<Trace>().Text += ")" + mark; }
};
TREE_TASK(Probe);

/// Running until the flag is set.
struct Until : TreeTask {
    using TreeTask::TreeTask;
    // Bound to a variable rather than read once, so a change made by another tree is seen on a
    // later tick.
    Shared<bool> flag = Bind("flag", false);

    TaskStatus OnUpdate() override { return flag.Value() ? TaskStatus::Success : TaskStatus::Running; }
};
TREE_TASK(Until);

class BehaviourTest : public Testing::ScreenTest {
protected:
    // Wraps the tasks in a behaviour with the id "tree" beside a node called "lamp", which tasks
    // can target. The markup goes in as it is, so faults in it throw from here.
    Ref<Behaviour> Plant(const std::string& tasks, const std::string& attributes = {}) {
        PerRun<Trace>().Text.clear();
        const auto source = Template::FromXml("<node><node id='lamp'/><behaviour id='tree' " + attributes + ">" +
                                              tasks + "</behaviour></node>");
        return source->Instantiate(canvas->GetTransform())->GetComponentInChildren<Behaviour>();
    }

    /// What has happened so far, with a "|" after each of the frames.
    std::string Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            player.Step();
            PerRun<Trace>().Text += "|";
        }
        return PerRun<Trace>().Text;
    }
};

TEST_F(BehaviourTest, CompositesRunTheirChildrenInOrder) {
    // In the first case, frame one runs a and starts b, frame two ends b and runs c in the same
    // tick, and frame three is empty because the finished tree does not restart. A repeater, by
    // contrast, waits for the next frame between rounds.
    const std::pair<const char*, const char*> cases[] = {
        {"<Sequence><Probe mark='a'/><Probe mark='b' ticks='2'/><Probe mark='c'/></Sequence>", "a()ab(|)bc()c||"},
        {"<Sequence><Probe mark='a' result='Failure'/><Probe mark='b'/></Sequence>", "a()a|||"},
        {"<Selector><Probe mark='a' result='Failure'/><Probe mark='b'/><Probe mark='c'/></Selector>", "a()ab()b|||"},
        {"<Parallel><Probe mark='a'/><Probe mark='b' ticks='3'/></Parallel>", "a()ab(||)b|"},
        {"<Parallel><Probe mark='a' ticks='9'/><Probe mark='b' ticks='2' result='Failure'/></Parallel>", "a(b(|)b)a||"},
        {"<ParallelComplete><Probe mark='a' ticks='9'/><Probe mark='b' ticks='2'/></ParallelComplete>", "a(b(|)b)a||"},
        {"<Sequence><Inverter><Probe mark='a' result='Failure'/></Inverter><Probe mark='b'/></Sequence>",
         "a()ab()b|||"},
        {"<Repeater count='2'><Probe mark='a'/></Repeater>", "a()a|a()a||"},
        {"<Repeater until='Success'><Probe mark='a' result='Failure'/></Repeater>", "a()a|a()a|a()a|"},
        {"<Sequence><Repeater until='Failure'><Probe mark='a' result='Failure'/></Repeater><Probe "
         "mark='b'/></Sequence>",
         "a()ab()b|||"},
    };
    for (const auto& [tasks, trace] : cases) {
        const auto tree = Plant(tasks);
        EXPECT_EQ(Run(3), trace) << tasks;
        // Removes the finished tree so that the next case has the canvas and the trace to itself.
        DestroyImmediate(tree->GetGameObject());
    }
}

TEST_F(BehaviourTest, RunningTasksEndWhenTheTreeIsDisabledOrDestroyed) {
    const auto tree = Plant("<Parallel><Probe mark='a' ticks='9'/><Probe mark='b' ticks='9'/></Parallel>");
    Run(1);
    tree->SetEnabled(false);
    // The ends come after the first bar and before the second frame's: disabling ends running
    // tasks at once, without a step.
    EXPECT_EQ(Run(1), "a(b(|)a)b|");
    tree->SetEnabled(true);
    Run(1);
    DestroyImmediate(tree->GetGameObject());
    // Enabling starts the tasks over from the beginning, and destroying ends them at once as
    // disabling does.
    EXPECT_EQ(Run(0), "a(b(|)a)b|a(b(|)a)b");
}

TEST_F(BehaviourTest, ATaskMayDeactivateItsOwnTree) {
    Plant(
        "<Parallel><Probe mark='a' ticks='9'/>"
        "<Sequence><SetActive target='tree' value='false'/><Probe mark='b'/></Sequence></Parallel>");
    // Switching off the tree from within ends a, which had eight ticks to go, and stops the
    // sequence before b can start.
    EXPECT_EQ(Run(2), "a()a||");
}

TEST_F(BehaviourTest, TicksOnWhileGameTimeStandsStill) {
    // With the scale at 0 only the unscaled wait can finish. The second wait counts game time and
    // holds b back until the scale is 1 again.
    Time::SetScale(0);
    Plant(
        "<Sequence><Wait seconds='0.1' unscaled='true'/><Probe mark='a'/><Wait seconds='0.1'/><Probe "
        "mark='b'/></Sequence>");
    player.Wait(1);
    EXPECT_EQ(Run(0), "a()a");
    Time::SetScale(1);
    player.Wait(0.2f);
    EXPECT_EQ(Run(0), "a()ab()b");
}

TEST_F(BehaviourTest, SharesVariablesAndEventsWithTheCodeAroundIt) {
    // Set outside the tree and not declared in it, yet "$everywhere" finds it.
    TreeVariables::Global().Set("everywhere", true);
    const auto tree = Plant(
        "<variable name='mine' value='false'/><variable name='light' value='lamp'/>"
        "<Sequence><SetBool variable='$mine' value='$everywhere'/>"
        "<SetActive target='$light' value='false'/><SendEvent event='done'/></Sequence>",
        "restartWhenComplete='true'");
    std::string heard;
    // Subscribing after planting is early enough, since the tree does not start until the first
    // step.
    tree->Started.Subscribe(tree, [&] { heard += "started "; });
    tree->Restarted.Subscribe(tree, [&] { heard += "restarted "; });
    tree->Event("done").Subscribe(tree, [&] { heard += "done "; });
    EXPECT_FALSE(tree->GetBool("mine"));

    Run(2);
    // The whole sequence fits in one frame, so the second frame brings the restart and a second
    // "done".
    EXPECT_EQ(heard, "started done restarted done ");
    EXPECT_TRUE(tree->GetBool("mine"));
    EXPECT_FALSE(tree->FindObject("lamp")->IsActiveSelf());
}

TEST_F(BehaviourTest, ATreeSetsTheVariablesThatItNamesAsAllTreesForAllOfThem) {
    const auto waiting = Plant(
        "<variable name='handed_on' value='false' global='true'/>"
        "<Sequence><Until flag='$handed_on'/><Probe mark='b'/></Sequence>");
    const auto other = Plant("<variable name='handed_on' value='false'/><Idle/>");
    EXPECT_FALSE(waiting->GetBool("handed_on")) << "the value that stands in";
    EXPECT_EQ(TreeVariables::Global().Find("handed_on"), nullptr);
    const auto handing = Plant(
        "<variable name='handed_on' value='false' global='true'/>"
        "<Sequence><Probe mark='a'/><SetBool variable='$handed_on' value='true'/></Sequence>");

    // The waiting tree was planted first and has already ticked when the other sets the flag in
    // frame one, so b runs in frame two.
    EXPECT_EQ(Run(3), "a()a|b()b||");
    EXPECT_TRUE(TreeVariables::Global().IsTrue("handed_on"));
    EXPECT_FALSE(other->GetBool("handed_on")) << "a tree's own variable stays its own";
}

TEST_F(BehaviourTest, AFailingTaskStopsTheTreeAndEndsTheOthers) {
    player.ExpectError("no variable nothing");
    Plant("<Parallel><Probe mark='a' ticks='9'/><SetBool variable='$x' value='$nothing'/></Parallel>");
    // The unknown variable makes the second task fail with an error. The first is ended early in
    // the same frame, and the tree stays stopped in the next.
    EXPECT_EQ(Run(2), "a()a||");
}

TEST_F(BehaviourTest, FaultsInATreeFailItsTemplate) {
    // The faults are an unknown task, an unknown attribute, a value that is no number, a composite
    // without children, a missing target, a decorator with two children, a leaf with a child, and
    // two roots.
    for (const char* tasks :
         {"<Juggle/>", "<Wait second='1'/>", "<Wait seconds='soon'/>", "<Sequence/>", "<SetActive/>",
          "<Inverter><Idle/><Idle/></Inverter>", "<Idle><Idle/></Idle>", "<Idle/><Idle/>"}) {
        EXPECT_THROW(Plant(tasks), ContentError) << tasks;
    }
}

}  // namespace
