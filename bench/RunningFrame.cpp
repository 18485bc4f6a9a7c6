// What a frame costs while tweens, timers and subscriptions are running, beside an empty one. It must not allocate.

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace {

// The argument is the number of objects; with 0 only the property and the step remain, which is
// the baseline.
void RunningFrame(benchmark::State& state) {
    const Runtime runtime;
    ReactiveProperty<int> ticks;
    for (int i = 0; i < state.range(0); ++i) {
        Transform* transform = GameObject::Create("moving")->GetTransform();
        TweenLocalPosition(transform, Vector3(10), 0.5f).SetLoops(LoopForever, LoopType::Yoyo).OnUpdate([] {});
        Sequence(transform).Append(PunchScale(transform, Vector3(1), 0.3f)).AppendCallback([] {}).SetLoops(LoopForever);
        Timer::Every(0.1f, transform, [] {});
        // Distinct is applied once per object, so each object has a chain of its own on the shared
        // property.
        ticks.Distinct().Subscribe(transform, [](int now) { benchmark::DoNotOptimize(now); });
    }
    // Lets every tween, sequence and timer go through at least one full cycle before the counting
    // starts.
    Runtime::StepFor(1);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = AllocationCount();
        // Raised inside the counted span and to a new value each time, so Distinct lets it through
        // to every subscriber in every frame.
        ticks.Set(ticks.Value() + 1);
        Runtime::Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("A running frame allocated");
}
BENCHMARK(RunningFrame)->ArgName("objects")->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
