#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "tests/state/fight/SimulatedFight.h"

namespace Lurewick::Fighting {
namespace {

/// The baseline: a frame in which nobody fishes.
void FightSimulationIdleFrame(benchmark::State& state) {
    SimulatedFight fight;
    for (auto _ : state) Runtime::Step();
}
BENCHMARK(FightSimulationIdleFrame);

/// Frames of a fight that never ends, with its attacks, strikes and fish events. Only the frame in which a strike or an
/// event begins or ends may allocate, for its timer and its sound.
void FightSimulationFrame(benchmark::State& state) {
    SimulatedFight fight;
    fight.HookWithStarterRod(SimulatedFight::FirstRound()->GoalFishIndex);
    FightingViewModel& vm = fight.vm;
    vm.Fish.HookingHp = [&vm](int) { return vm.Fish.HpMax / 2; };
    vm.Fish.HookingDistance = [](float, bool) { return 40.0f; };
    const auto phase = [&vm] {
        return std::tuple(vm.Strike.Active.Value(), vm.Strike.IsStrikeDamage.Value(), vm.FishEvent.IsFishEvent());
    };

    bool isHeld = true;
    const auto frame = [&] {
        isHeld = vm.Tension.Normalized.Value() < (isHeld ? 0.85f : 0.5f);
        const auto phaseBefore = phase();
        const std::int64_t before = AllocationCount();
        fight.Frame(isHeld);
        return phase() == phaseBefore ? AllocationCount() - before : 0;
    };
    // The lists of the frame loop grow to their size.
    for (int warmUp = 0; warmUp < 6000; ++warmUp) frame();

    std::int64_t allocations = 0;
    for (auto _ : state) allocations += frame();
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("a steady frame of the simulation allocated");
}
BENCHMARK(FightSimulationFrame);

}  // namespace
}  // namespace Lurewick::Fighting
