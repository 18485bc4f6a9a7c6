/*
 * Measures one step of the runtime, first with nothing in it and then with 200 objects that each
 * carry an endless tween, a repeating timer and a per-frame subscription. The second benchmark
 * also reads the allocation counter around each step and fails if the total is above zero.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"

namespace {

using namespace Engine;

constexpr int Objects = 200;

/// The baseline.
void EmptyFrame(benchmark::State& state) {
    const Runtime runtime;
    for (auto _ : state) Runtime::Step();
}
BENCHMARK(EmptyFrame);

void FrameWithTweensTimersAndSubscriptions(benchmark::State& state) {
    const Runtime runtime;
    ReactiveProperty<int> ticks;
    int seen = 0;
    for (int count = 0; count < Objects; ++count) {
        Transform* transform = GameObject::Create("buoy")->GetTransform();
        TweenLocalPosition(transform, VectorUp, 1).SetLoops(LoopForever, LoopType::Yoyo);
        // All the timers raise the one shared property, so a round of firings sends 200 different
        // values through Distinct.
        Timer::Every(0.5f, transform, [&] { ticks.Set(ticks.Value() + 1); });
        EveryFrame().Subscribe(transform, [&] { ++seen; });
    }
    ticks.Distinct().Subscribe({}, [&](int value) { seen += value & 1; });
    // Runs each timer about 2 / 0.5 = 4 times before the counting, so that first-time allocations
    // fall outside it.
    Runtime::StepFor(2);

    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        Runtime::Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("a running frame must not allocate");
}
BENCHMARK(FrameWithTweensTimersAndSubscriptions);

}  // namespace
