/*
 * Checks the life of objects and of all that hangs on them: hooks, frame phases, coroutines,
 * routines, streams, timers, scenes, injection and cloning. Each test gets a fresh runtime from
 * the fixture and moves time only by stepping it, so delays are exact and nothing really waits.
 * Probe is the component under test; it notes its hooks and routine steps in a trace that the
 * tests take and compare. Logged lines are collected as well, and any left over at the end fail
 * the test.
 */
#include <gmock/gmock.h>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/inject/Container.h"
#include "engine/reactive/Broker.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

Lines& Trace() { return PerRun<Lines>(); }
// Empties the trace as it returns it, so each expectation covers just what happened since the last
// one.
Lines TakeTrace() { return std::exchange(Trace(), {}); }

class Probe : public Component {
    COMPONENT(Probe);

public:
    // Reads a member after its own object was destroyed, so the coroutine must keep the
    // component's memory until it finishes.
    Task<int> CloseAndCarryOn() {
        Destroy(GetGameObject());
        co_await Delay(0.1f);
        co_return number;
    }
    Task<> TouchAfterDeath() {
        co_await Delay(0.1f);
        // By now the object is dead. The call ends the task as cancelled, not as failed, so
        // nothing is logged.
        SetActive(false);
    }
    Task<> WaitForOwnSource() { co_await neverAnswered.GetTask(); }
    Routine Outer() {
        // Runs when the coroutine's frame goes, whether it finished or was stopped midway.
        const Finally unwound([] { Trace().push_back("unwound"); });
        co_await Inner();
        Trace().push_back("after inner");
    }
    Routine Inner() {
        Trace().push_back("inner");
        co_await Delay(1);
        Trace().push_back("inner done");
    }
    Routine StopsItself() {
        // Stopping takes hold at the next wait: the line after this still runs, the one after
        // NextFrame does not.
        StopRoutine("self");
        Trace().push_back("still running");
        co_await NextFrame();
        Trace().push_back("too far");
    }

    int number = 0;
    // Off by default, so that hooks do not mix into the traces of tests about other things.
    bool traced = false;
    Ref<Probe> partner;
    CompletionSource<> neverAnswered;
    Signal poked;

private:
    void Note(const char* hook) {
        if (traced) Trace().push_back(GetGameObject()->Name() + " " + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool) override { Note("pause"); }
    void OnApplicationFocus(bool) override { Note("focus"); }
};

// These are the fields that a clone carries over; the clone test relies on both.
DESCRIBE(Probe, Component) { BIND(number, partner); }

class EngineCore : public testing::Test {
protected:
    // Runs before the members are destroyed, so it judges what was logged during the test itself.
    // A test that expects a failure has to take its lines out first.
    ~EngineCore() override { EXPECT_THAT(errors, IsEmpty()); }

    static Probe* Make(std::string name, Transform* parent = nullptr, bool active = true) {
        return GameObject::Create(std::move(name), parent, active)->AddComponent<Probe>();
    }

    Lines errors;
    // The order of these members matters. The runtime is destroyed first, then the sink, then the
    // list, so a line logged while the run ends still has somewhere to go.
    Log::ScopedSink sink{[this](Log::Level, std::string_view line) { errors.emplace_back(line); }};
    Runtime runtime;
};

TEST_F(EngineCore, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Probe> parent = Make("a", nullptr, false);
    // The parent is inactive, so no hook runs yet for either; both are traced before the first one
    // can fire.
    const Ref<Probe> child = Make("b", parent->GetTransform());
    parent->traced = child->traced = true;
    parent->SetActive(true);
    // Children come before their parent here and in the later hooks, except that "destroy" goes
    // from the parent down.
    EXPECT_THAT(TakeTrace(), ElementsAre("b create", "a create", "b enable", "a enable"));

    Runtime::SetFocused(false);
    EXPECT_THAT(TakeTrace(), ElementsAre("b focus", "a focus"));

    Runtime::SetPaused(true);
    Destroy(parent->GetGameObject());
    // Destroy only marks the object. It still gets its start and update in the coming frame and
    // dies at the end of it.
    EXPECT_TRUE(child);
    Runtime::Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("b pause", "a pause", "b start", "a start", "b update", "a update",
                                         "b disable", "a disable", "a destroy", "b destroy"));
    EXPECT_FALSE(child);
    EXPECT_THROW(child->SetActive(true), DeadReference);
    EXPECT_EQ(Scenes::ObjectCount(), 0);
}

TEST_F(EngineCore, AFrameRunsItsPhasesInOrderAndFixedStepsKeepTheirOwnPace) {
    using enum FramePhase;
    std::vector<FramePhase> seen;
    // Registered in the reverse of the running order, so the result cannot come from the order of
    // registration.
    for (const FramePhase phase : {EndOfFrame, AfterLate, Late, Update, Fixed, Input}) {
        Timer::EachFrame({}, [&seen, phase] { seen.push_back(phase); }, phase);
    }
    // 2.5 steps give two fixed steps and leave 0.5; with the next 0.6 that makes 1.1, enough for
    // one more.
    Runtime::Step(2.5f * Time::FixedDelta);
    EXPECT_THAT(std::exchange(seen, {}), ElementsAre(Input, Fixed, Fixed, Update, Late, AfterLate, EndOfFrame));
    Runtime::Step(0.6f * Time::FixedDelta);
    EXPECT_EQ(std::ranges::count(seen, Fixed), 1) << "the remainder is carried over";
}

TEST_F(EngineCore, ACoroutineOutlivesItsDestroyedOwner) {
    Probe* probe = Make("popup");
    probe->number = 7;
    // Watches the memory itself: it may be freed only once the coroutines that use the component
    // are over.
    const std::weak_ptr<Object> memory = probe->weak_from_this();
    const Task<int> carriesOn = probe->CloseAndCarryOn();
    const Task<> touches = probe->TouchAfterDeath();
    // Given an owner, this wait is cancelled when the owner dies, long before its 5 seconds are
    // up.
    const Task<> owned = Delay(5, probe);
    Runtime::StepFor(0.2f);
    EXPECT_EQ(carriesOn.Result(), 7);
    EXPECT_TRUE(touches.IsCancelled());
    EXPECT_TRUE(owned.IsCancelled());
    EXPECT_TRUE(memory.expired());
}

TEST_F(EngineCore, AWaitThatIsNeverAnsweredEndsAsCancelled) {
    // The source is a temporary and gone after this line, so nobody is left who could answer. The
    // subject below goes the same way.
    const Task<int> abandoned = CompletionSource<int>().GetTask();
    const Task<int> silent = Subject<int>().FirstAsync();
    EXPECT_TRUE(abandoned.IsCancelled());
    EXPECT_TRUE(silent.IsCancelled());
    // This one keeps its own source alive; the leak check shows that the end of the run frees it.
    Make("stuck")->WaitForOwnSource();
}

TEST_F(EngineCore, AFailureIsLoggedOnlyWhenNobodyAwaitsIt) {
    const auto fail = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("snapped");
    };
    const Task<> both = WhenAll(fail(), Delay(0.1f));
    // Nobody keeps this task, so its failure has to be logged; the one inside WhenAll must not be.
    fail();
    Runtime::Step();
    // One part has already failed, but the whole still waits for the delay to end.
    EXPECT_FALSE(both.IsDone());
    Runtime::StepFor(0.2f);
    EXPECT_THROW(both.Result(), std::runtime_error);
    // Exactly one line, from the dropped task. Taking it out also keeps the check in the
    // destructor from failing.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("snapped")));
}

TEST_F(EngineCore, RoutinesNestAndStop) {
    Probe* probe = Make("host");
    probe->StartRoutine(probe->Outer());
    Runtime::StepFor(1.1f);
    EXPECT_THAT(TakeTrace(), ElementsAre("inner", "inner done", "after inner", "unwound"));

    probe->StartRoutine(probe->StopsItself(), "self");
    const RoutineHandle running = probe->StartRoutine(probe->Outer());
    // Stops the running routine, which unwinds without reaching "inner done".
    probe->SetActive(false);
    // Started on an inactive object, this does nothing: the trace holds a single "inner".
    probe->StartRoutine(probe->Outer());
    Runtime::StepFor(1.1f);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_THAT(TakeTrace(), ElementsAre("still running", "inner", "unwound"));
}

TEST_F(EngineCore, HandlersMayChangeTheStreamDuringDelivery) {
    auto subject = std::make_unique<Subject<int>>();
    std::vector<int> seen;
    Subscription first, second;
    first = subject->Subscribe({}, [&](int item) {
        // The handler drops its own subscription while it runs and goes on using its captures, so
        // the stream must keep it alive until it returns.
        first.Dispose();
        second.Dispose();
        subject->Subscribe({}, [&](int late) { seen.push_back(-late); });
        // The nested 2 is delivered in full first, to the last handler and the newly added one,
        // giving 2 and -2. Only then does the outer 1 go on to the last handler. The new handler
        // never gets the 1, because it joined during that delivery.
        subject->Emit(item + 1);
    });
    second = subject->Subscribe({}, [&] { seen.push_back(0); });
    subject->Subscribe({}, [&](int item) {
        seen.push_back(item);
        // Destroys the stream in the middle of delivery. The late handler is next in line and must
        // get nothing, so no -3 appears.
        if (item == 3) subject.reset();
    });
    subject->Emit(1);
    subject->Emit(3);
    EXPECT_THAT(seen, ElementsAre(2, -2, 1, 3));
}

TEST_F(EngineCore, PropertiesReplayAndSkipEqualValues) {
    // The unset property has nothing to replay, so its subscriber hears nothing until the 0 is
    // set.
    ReactiveProperty<int> gold(5), unset(NoValue);
    std::vector<int> all, changes, gains, settled, late;
    Probe* owner = Make("bar");
    gold.Subscribe(owner, [&](int value) { all.push_back(value); });
    // Skip drops the replayed 5, the filter drops 6, and First ends the chain at 8, so 9 is not
    // seen.
    gold.Skip(1).Where([](int value) { return value > 6; }).First().Subscribe(owner, [&](int value) {
        changes.push_back(value);
    });
    gold.Pairwise().Subscribe(owner, [&](auto pair) { gains.push_back(pair.second - pair.first); });
    gold.Debounce(0.1f).Subscribe(owner, [&](int value) { settled.push_back(value); });
    unset.Subscribe(owner, [&](int value) { late.push_back(value); });
    for (const int value : {5, 6, 8, 9}) gold.Set(value);
    // Passes on the 9 although it is equal, which gives the second 9 and the last gain of 0.
    gold.SetAndNotify(9);
    unset.Set(0);
    Runtime::StepFor(0.2f);
    // The subscriptions end with their owner, so the 1 set next reaches none of them.
    DestroyImmediate(owner->GetGameObject());
    gold.Set(1);
    EXPECT_THAT(all, ElementsAre(5, 6, 8, 9, 9));
    EXPECT_THAT(changes, ElementsAre(8));
    EXPECT_THAT(gains, ElementsAre(1, 2, 1, 0));
    EXPECT_THAT(settled, ElementsAre(9));
    EXPECT_THAT(late, ElementsAre(0));
}

TEST_F(EngineCore, WatchesAndDelayedItemsEndWithTheirStopSignal) {
    struct Stop {};
    int depth = 1;
    std::vector<int> watched, delayed;
    const auto depths = Watch([&] { return depth; });
    depths.TakeUntil(Broker::Receive<Stop>()).Subscribe({}, [&](int value) { watched.push_back(value); });
    // The 1 comes out after 0.5 seconds. The 2 is seen at 0.3 and would come at 0.8, but the stop
    // signal at 0.6 ends the wait.
    depths.Delay(0.5f).TakeUntil(Broker::Receive<Stop>()).Subscribe({}, [&](int value) { delayed.push_back(value); });
    Runtime::StepFor(0.3f);
    depth = 2;
    Runtime::StepFor(0.3f);
    Broker::Publish(Stop{});
    depth = 3;
    Runtime::StepFor(1);
    EXPECT_THAT(watched, ElementsAre(1, 2));
    EXPECT_THAT(delayed, ElementsAre(1));
}

TEST_F(EngineCore, TimersWaitForTheNextFrameAndOnlyUnscaledOnesRunInAPause) {
    int scaled = 0, unscaled = 0, replaced = 0;
    // Almost zero: 1.1 real seconds are far too little for the scaled timer to reach its half
    // second.
    Time::SetScale(0.00001f);
    Timer::Every(0.5f, {}, [&] { ++scaled; });
    Timer::Every(0, 0.5f, {}, [&] { ++unscaled; }, TimeMode::Unscaled);
    Subscription timer;
    timer = Timer::Every(0, 1, {}, [&] {
        // The timer replaces itself from inside its own handler. The new one has no delay but
        // still waits for the next frame, so the count is 0 after the first step.
        timer.Dispose();
        timer = Timer::After(0, {}, [&] { ++replaced; });
    });
    EXPECT_EQ(unscaled, 0);
    Runtime::Step();
    EXPECT_EQ(replaced, 0);
    Runtime::StepFor(1.1f);
    // The unscaled timer fires at about 0, 0.5 and 1 second, hence 3.
    EXPECT_THAT((std::array{scaled, unscaled, replaced}), ElementsAre(0, 3, 1));
}

TEST_F(EngineCore, ASceneChangeWaitsAtItsGateAndKeepsPersistentRoots) {
    // Each scene consists of one object bearing its name, so finding that name tells whether the
    // scene is there.
    Scenes::SetBuilder([](const std::string& name) { GameObject::Create(name); });
    Scenes::LoadNow("Title");
    Make("kept")->GetGameObject()->MakePersistent();
    Container::ForScene().Bind<Lines>();
    // Loading must go on while game time stands still, and the new scene must start at a scale of
    // 1 again.
    Time::SetScale(0);

    const auto load = Scenes::LoadAsync("Game");
    // Holds the load at the ready mark, with the old scene still in place, until the gate is
    // opened.
    load->allowActivation = false;
    Runtime::StepFor(0.1f);
    EXPECT_FLOAT_EQ(load->progress, SceneLoad::ReadyProgress);
    EXPECT_TRUE(Scenes::Find("Title"));
    load->allowActivation = true;
    Runtime::Step();
    Scenes::LoadNow("Extra", SceneLoadMode::Additive);
    EXPECT_TRUE(load->done.IsSucceeded());
    EXPECT_FALSE(Scenes::Find("Title"));
    EXPECT_TRUE(Scenes::Find("kept") && Scenes::Find("Game") && Scenes::Find("Extra"));
    // The binding belonged to the scene that was replaced and must be gone with it.
    EXPECT_FALSE(TryResolve<Lines>());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(EngineCore, InjectionTakesTheNearestScopeAndFollowsARebinding) {
    struct Wallet : Object {
        int gold = 0;
    };
    Container::ForProject().Bind<Wallet>();
    const Inject<Wallet> wallet;
    wallet->gold = 1;
    const Ref<Wallet> old = wallet.Get();

    auto* page = GameObject::Create("page")->AddComponent<InjectionScope>();
    page->container.BindNow<Wallet>().gold = 2;
    // The cell sits below the page, whose own scope holds 2; the project's wallet with 1 is
    // further away.
    EXPECT_EQ(Inject<Wallet>(Make("cell", page->GetTransform()))->gold, 2);
    EXPECT_THROW(Resolve<Wallet>("other"), DeadReference);

    // Binding again destroys the old wallet. The same Inject must then find the new one, so it may
    // not hold on to what it first resolved.
    Container::ForProject().Bind<Wallet>();
    EXPECT_FALSE(old);
    EXPECT_EQ(wallet->gold, 0);
}

TEST_F(EngineCore, ACloneHasItsOwnReferencesAndNoListeners) {
    Probe* outside = Make("outside");
    Probe* cell = Make("cell");
    cell->number = 3;
    cell->partner = Make("icon", cell->GetTransform());
    // This reference leads out of the cloned tree and must keep its target, while the one to the
    // icon must move to the icon's copy.
    cell->partner->partner = outside;
    cell->partner->GetTransform()->SetLocalPosition({0, 0, 2});
    cell->poked.Subscribe(outside, [] {});

    Probe* copy = Clone(cell, outside->GetTransform());
    outside->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_EQ(copy->number, 3);
    EXPECT_EQ(copy->partner->GetGameObject()->Path(), "outside/cell/icon");
    EXPECT_EQ(copy->partner->partner.Get(), outside);
    // The turn of the new parent by 90 degrees takes the icon's local (0, 0, 2) to x = 2, so the
    // copy really hangs below it.
    EXPECT_NEAR(copy->partner->GetTransform()->Position().x, 2, 1e-5);
    EXPECT_FALSE(copy->poked.HasSubscribers());
}

}  // namespace
}  // namespace Engine
