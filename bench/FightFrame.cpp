// What a frame of a fight costs at 1280x720, beside three blended layers over the whole screen.
// The budget is three times that baseline, in at most 80 draw calls.

#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "tests/fighting/scene/FishingSet.h"

namespace Lurewick::Fighting {
namespace {

constexpr auto ThreeTints = R"(<canvas><box repeat="3" fill="aqua 0.5"/></canvas>)";
constexpr auto ThreePictures = R"(<canvas><image repeat="3" sprite="backdrop_deep" color="#FFFFFF80"/></canvas>)";
/// As much interface as a fight has over the scene.
constexpr auto Controls = R"(<canvas>
    <panel anchor="top-left" pos="20 -16" size="300 114"><text text="Yellowtail"/></panel>
    <panel anchor="right" pos="-40 40" size="52 380"/>
    <panel anchor="bottom-right" pos="-40 20" size="170 170"><text text="REEL"/></panel>
    <row anchor="top" pos="0 -160" gap="120" size="840 56"><panel repeat="3" size="190 56"><text text="Mara 64 cm"/></panel></row>
    <row anchor="bottom-left" pos="20 60" gap="10" size="330 100"><tile repeat="3" size="100 100" icon="icon_fish" text="3"/></row>
  </canvas>)";

void DrawFrames(benchmark::State& state, const std::function<void()>& beforeFrame) {
    const RenderTexture frame(1280, 720);
    Runtime::Step();
    Renderer::DrawFrame(frame.Target());
    glFinish();
    int mostCalls = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        beforeFrame();
        Runtime::Step();
        const int canvasCalls = Renderer::DrawFrame(frame.Target());
        glFinish();
        mostCalls = std::max(mostCalls, canvasCalls + WorldRenderer::LastFrame().DrawCalls);
    }
    state.counters["draw calls"] = mostCalls;
    state.counters["3D triangles"] = WorldRenderer::LastFrame().Triangles;
}

void Baseline(benchmark::State& state, const char* layers) {
    const Runtime runtime;
    Template::FromXml(layers)->Instantiate(nullptr);
    DrawFrames(state, [] {});
}

void Fight(benchmark::State& state, bool smoothEdges) {
    constexpr int FramesBetweenJumps = 180;
    FishingSet set;
    RenderSettings::Current().SmoothEdges = smoothEdges;
    Template::FromXml(Controls)->Instantiate(nullptr);
    set.GetReady();
    // The fight's camera does not smooth edges; the first run shows what that would cost.
    Camera::Main()->SmoothEdges = smoothEdges;
    set.environment->SetShowSeagull(false);
    set.Throw();
    set.AwaitSplash();
    set.Hook();
    set.rod->PlayPull();
    DrawFrames(state, [&] {
        if (Time::FrameCount() % FramesBetweenJumps == 0) set.fish->Jump();
    });
}

BENCHMARK_CAPTURE(Baseline, ThreeTints, ThreeTints)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline, ThreePictures, ThreePictures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Fight, SmoothEdges, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Fight, PlainEdges, false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Lurewick::Fighting
