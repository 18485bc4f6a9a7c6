#include <future>
#include <latch>
#include <thread>

#include "net/zentrel/runtime/StateMachine.h"
#include "net/zentrel/runtime/TaskQueue.h"
#include "net/zentrel/runtime/Tickables.h"
#include "net/zentrel/runtime/TimedLock.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Zentrel;
using namespace Testing;
using namespace std::chrono_literals;
using testing::ElementsAre;

/// Advances a tickable in steps of 100 ms and notes when it calls back, and with what.
struct Timeline {
    using Call = std::pair<int, int>;
    static constexpr int Plain = -1;

    Tickable::ElapsedAction WithElapsed() {
        return [this](int elapsed) { calls.emplace_back(now, elapsed); };
    }
    Tickable::Action Action() {
        return [this] { calls.emplace_back(now, Plain); };
    }
    std::vector<Call> Run(ITickable&& tickable, int until) { return Run(tickable, until); }
    std::vector<Call> Run(ITickable& tickable, int until) {
        while (now < until) {
            now += 100;
            tickable.Update(100);
        }
        return std::exchange(calls, {});
    }

    int now = 0;
    std::vector<Call> calls;
};
using Call = Timeline::Call;

TEST(Tickables, EachKindKeepsItsSchedule) {
    Timeline loop, timeout, exponent, ping;
    EXPECT_THAT(loop.Run(LoopingTickable("loop", 250, 1000, loop.WithElapsed()), 2300),
                ElementsAre(Call(300, 50), Call(1300, 1000), Call(2300, 1000)));
    // A long step calls back once, with all of it, and keeps what is left of the period.
    int late = 0;
    LoopingTickable slow("slow", 1000, [&](int elapsed) { late = elapsed; });
    slow.Update(2500);
    slow.Update(499);
    EXPECT_EQ(late, 2500);
    slow.Update(1);
    EXPECT_EQ(late, 1000);
    EXPECT_THAT(timeout.Run(TimeoutTickable("wait", 250, timeout.WithElapsed(), 700, timeout.Action()), 2000),
                ElementsAre(Call(300, 300), Call(500, 250), Call(700, -1)));
    EXPECT_THAT(exponent.Run(ExponentTickable("retry", 5000, exponent.Action()), 17'000),
                ElementsAre(Call(1000, -1), Call(3000, -1), Call(7000, -1), Call(12'000, -1), Call(17'000, -1)));

    PingTickable pinger(5000, 6000, ping.WithElapsed(), ping.Action());
    EXPECT_THAT(ping.Run(pinger, 6500), ElementsAre(Call(1500, 5000), Call(6500, 5000)));
    pinger.StartTimeout();
    EXPECT_THAT(ping.Run(pinger, 20'000), ElementsAre(Call(12'600, -1)));

    PeriodicAlaram alarm(1);
    EXPECT_THAT((std::array{alarm.Update(0.25f), alarm.Update(0.5f), alarm.Update(0.5f)}),
                ElementsAre(true, false, true));
}

TEST(TickableList, CallbacksMayChangeTheList) {
    TickableList list;
    std::string log;
    const auto noting = [&](const char* name, char letter) {
        return std::make_shared<LoopingTickable>(name, 10, [&log, letter](int) { log += letter; });
    };
    list.Add(std::make_shared<Tickable>("swap", 20, [&] {
        list.Add(noting("ping", 'b'), true);
        list.Add(noting("ping", 'c'), true);
    }));
    list.Add(noting("ping", 'a'));
    for (int turn = 0; turn < 4; ++turn) {
        list.Update(10);
        log += '.';
    }
    EXPECT_EQ(log, "a..c.c.");
    EXPECT_FALSE(list.Remove("swap"));
    list.Add(std::make_shared<Tickable>("waiting", 10, [] {}));
    EXPECT_TRUE(list.Remove("waiting"));
    EXPECT_FALSE(list.Exists("waiting"));
    list.Clear();
    EXPECT_TRUE(list.Exists("ping"));
    list.Update(10);
    EXPECT_FALSE(list.Exists("ping"));

    PostEventList events;
    int total = 0;
    events.Add([&](int amount) { total += amount; }, 7, 100);
    for (const int expected : {0, 7, 7}) {
        events.Update(60);
        EXPECT_EQ(total, expected);
    }
}

TEST(StateMachine, RunsExitEnterAndUpdateInOrder) {
    StoppedClock clock;
    StateMachine<char> machine('a');
    std::string log;
    for (const char state : {'a', 'b', 'c'}) {
        machine.AddState(
            state, [&, state] { log += {'+', state}; },
            [&, state] {
                log += {'-', state};
                if (state == 'b') machine.SetNextState('c');
            },
            [&, state] { log += state; });
    }
    EXPECT_THROW(machine.AddState('a', {}, {}, {}), ArgumentException);
    machine.Update();  // The first state was never entered.
    machine.SetNextState('b');
    EXPECT_EQ(log, "");
    machine.Update();
    clock.Advance(40ms);
    EXPECT_EQ(std::pair(machine.ElapsedTime(), machine.TurnCount()), std::pair(int64_t{40}, 1));
    machine.SetState('a');  // The exit action diverts it.
    machine.SetState('c');
    EXPECT_EQ(log, "+bb-b+c");
    EXPECT_EQ(std::pair(machine.ElapsedTime(), machine.TurnCount()), std::pair(int64_t{0}, 0));
}

TEST(TimeSource, LeavesOutStoppedPeriods) {
    StoppedClock clock;
    TimeSource source;
    EXPECT_EQ(source.DeltaTicks(), 0);
    EXPECT_FAILS(source.DeltaTicks(), "only be called once per frame");
    clock.Advance(2s);
    EXPECT_EQ(source.Delta(), 2s);
    source.Stop();
    clock.Advance(5s);
    EXPECT_EQ(source.Absolute(), 2s);
    source.Start();
    clock.Advance(1s);
    EXPECT_EQ(source.Absolute(), 8s);
    EXPECT_EQ(source.AbsoluteSconds(), 8);
    EXPECT_EQ(source.Milliseconds(), 3000);
    EXPECT_EQ(source.DeltaTicks(), 0);
    source.Reset();
    EXPECT_EQ(source.Ticks(), 0);
}

TEST(SystemClock, ConvertsToTicksTowardZeroAndWithinRange) {
    const std::tuple<double (*)(int64_t), int64_t (*)(double), double, int64_t> cases[] = {
        {SystemClock::ToMilliseconds, SystemClock::FromMilliseconds, 1.5, 15'000},
        {SystemClock::ToMilliseconds, SystemClock::FromMilliseconds, -0.00005, 0},
        {SystemClock::ToSeconds, SystemClock::FromSeconds, -2.5, -25'000'000},
        {nullptr, SystemClock::FromMilliseconds, 1e300, INT64_MAX},
        {nullptr, SystemClock::FromSeconds, -1e300, INT64_MIN},
        {nullptr, SystemClock::FromSeconds, std::nan(""), 0},
    };
    for (const auto& [back, to, value, ticks] : cases) {
        EXPECT_EQ(to(value), ticks) << value;
        if (back) EXPECT_EQ(to(back(ticks)), ticks) << value;
    }
}

TEST(HighResolutionTimer, NeverFiresEarlyAndStopsFromItsHandler) {
    HighResolutionTimer timer(4);
    std::atomic<int> firings = 0;
    std::latch stopped(1);
    timer.Elapsed.Subscribe([&](HighResolutionTimer& sender, const auto& args) {
        EXPECT_GE(args.Delay, 0);
        if (++firings < 5) return;
        sender.Stop(true);
        stopped.count_down();
    });
    const auto start = std::chrono::steady_clock::now();
    timer.Start();
    timer.Start();
    stopped.wait();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    timer.Stop(true);
    EXPECT_EQ(firings, 5);
    EXPECT_THROW(timer.SetInterval(NAN), ArgumentOutOfRangeException);
}

TEST(HighResolutionTimer, AFailingHandlerEndsItsThreadAndIsLoggedAtTheErrorLevel) {
    const LogLines errors(CoreLogging::OnErrorLog());
    const auto failOnce = [](auto thrown) {
        HighResolutionTimer timer(1);
        std::atomic<int> firings = 0;
        timer.Elapsed.Subscribe([&, thrown](HighResolutionTimer&, const auto&) {
            ++firings;
            throw thrown;
        });
        timer.Start();
        while (timer.IsRunning()) std::this_thread::sleep_for(1ms);
        EXPECT_EQ(firings, 1);
    };
    failOnce(Exception("line snapped"));
    failOnce(7);
    CoreLogging::CurrentLogLevel = LoggingLevel::Nothing;
    failOnce(Exception("unheard"));
    CoreLogging::CurrentLogLevel = LoggingLevel::Info;
    EXPECT_THAT(errors, ElementsAre("A timer stopped because its handler failed: line snapped",
                                    "A timer stopped because its handler failed: unknown error"));
}

TEST(HighResolutionTimer, ARestartDoesNotReviveTheOldThread) {
    HighResolutionTimer timer(1);
    std::atomic<int> firings = 0;
    std::atomic<bool> oldThreadFiredAgain = false;
    timer.Elapsed.Subscribe([&](HighResolutionTimer& sender, const auto&) {
        thread_local bool restartedHere = false;
        if (restartedHere) oldThreadFiredAgain = true;
        if (++firings > 1) return;
        restartedHere = true;
        sender.Stop(false);
        sender.Start();
    });
    timer.Start();
    while (firings < 20) std::this_thread::sleep_for(1ms);
    timer.Stop(true);
    EXPECT_FALSE(oldThreadFiredAgain);
}

TEST(TimedLock, IsReentrantAndGivesUpOnAnotherThreadsHold) {
    LockObject target;
    const auto fromAnotherThread = [&] {
        std::async(std::launch::async, [&] { const auto held = TimedLock::Lock(target, 5ms); }).get();
    };
    auto outer = TimedLock::Lock(target);
    TimedLock::Lock(target).Dispose();
    EXPECT_FAILS(fromAnotherThread(), "Timeout waiting for lock");
    outer.Dispose();
    EXPECT_NO_THROW(fromAnotherThread());
}

TEST(TaskQueue, ParallelNeighboursRunTogetherAndSerialOnesAlone) {
    TaskQueue queue;
    std::latch gate(1), together(2), done(1);
    std::atomic<int> finished = 0;
    queue.EnqueueSerial([&] { gate.wait(); });
    for (int count = 0; count < 2; ++count) {
        queue.EnqueueParallel([&] {
            together.arrive_and_wait();
            ++finished;
        });
    }
    queue.EnqueueSerial([&] { EXPECT_EQ(finished++, 2); });
    queue.EnqueueParallel([&] {
        EXPECT_EQ(finished, 3);
        done.count_down();
    });
    EXPECT_EQ(queue.Count(), 4);
    gate.count_down();
    done.wait();
}

TEST(TaskQueue, NeitherAFailureNorACancellationBlocksIt) {
    const LogLines errors(CoreLogging::OnErrorLog());
    TaskQueue queue;
    std::stop_source cancellation;
    std::latch gate(1), done(1);
    queue.EnqueueSerial(
        [&] {
            gate.wait();
            throw Exception("snagged");
        },
        "reel");
    queue.EnqueueSerial([] { ADD_FAILURE(); }, "cancelled", cancellation.get_token());
    queue.EnqueueSerial([&] { done.count_down(); });
    cancellation.request_stop();
    gate.count_down();
    done.wait();
    EXPECT_THAT(errors, ElementsAre("The queued task 'reel' failed: snagged"));
}

TEST(GroupedTaskQueue, KeepsEachGroupsOrderWhileQueuesAreRecycled) {
    constexpr int Groups = 4, Tasks = 500;
    GroupedTaskQueue queue;
    std::latch done(Groups * Tasks);
    std::array<int, Groups> next{};
    std::vector<std::jthread> producers;
    for (int group = 0; group < Groups; ++group) {
        producers.emplace_back([&, group] {
            for (int task = 0; task < Tasks; ++task) {
                queue.EnqueueSerial(std::to_string(group), [&, group, task] {
                    EXPECT_EQ(next[group]++, task);
                    done.count_down();
                });
                if (task % 4 == 0) std::this_thread::sleep_for(20us);  // lets the group fall idle
            }
        });
    }
    done.wait();
    EXPECT_FALSE(queue.IsBusy());
}

TEST(GroupedTaskQueue, CancellingKeepsWhatWaitsFromStarting) {
    GroupedTaskQueue queue;
    const auto gate = std::make_shared<std::latch>(1);
    queue.EnqueueSerial([gate] { gate->wait(); });
    queue.EnqueueSerial([] { ADD_FAILURE(); });
    queue.Cancel();
    queue.EnqueueSerial("late", [] { ADD_FAILURE(); });
    gate->count_down();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(queue.PendingTaskCount(), 1);
}

TEST(GroupedTaskQueue, ALaterActionWaitsForTheGroupsParallelOnesStillRunning) {
    GroupedTaskQueue queue;
    std::latch opened(1), quickDone(1), idle(1), released(1), done(2);
    std::atomic<bool> slowRunning = false, overlapped = true;
    queue.EnqueueSerial("fleet", [&] { opened.wait(); });
    queue.EnqueueParallel("fleet", [&] {
        slowRunning = true;
        released.wait();
        slowRunning = false;
    });
    queue.EnqueueParallel("fleet", [&] { quickDone.count_down(); });
    queue.EnqueueSerial("other", [&] { idle.count_down(); });
    idle.wait();
    std::this_thread::sleep_for(10ms);  // "other" goes idle and leaves its queue for reuse
    opened.count_down();
    quickDone.wait();
    std::this_thread::sleep_for(10ms);  // the quick one has finished while the slow one still runs
    queue.EnqueueSerial("late", [&] {
        released.wait();
        done.count_down();
    });
    queue.EnqueueSerial("fleet", [&] {
        overlapped = slowRunning.load();
        done.count_down();
    });
    std::this_thread::sleep_for(10ms);  // time enough to start, if it would not wait
    released.count_down();
    done.wait();
    EXPECT_FALSE(overlapped);
}

}  // namespace
