// What a frame of a busy screen costs, beside three plain blended layers over the whole screen.

#include "engine/ui/Canvas.h"

#include "engine/assets/Template.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace Engine;

std::string Inventory() {
    std::string tiles;
    // The labels run from 0 to 59 * 37 = 2183, so the tiles show different numbers of one to four
    // digits.
    for (int i = 0; i < 60; ++i) tiles += fmt::format(R"(<tile icon="icon_fish" text="{}"/>)", i * 37);
    return R"(<image sprite="backdrop_deep" cover="true"/><panel margin="24"><grid cell="100 98" gap="10">)" + tiles +
           "</grid></panel>";
}

const std::string ThreeLayers = R"(<box fill="ink 0.5"/><box fill="aqua 0.5"/><box fill="gold 0.5"/>)";
const std::string Dialog =
    R"(<blur/><dialog><text text="The tide is turning."/><buttons><button text="Later"/><button text="Cast"/></buttons></dialog>)";

void Frames(benchmark::State& state, const std::string& elements, bool draw) {
    const Runtime runtime;
    Template::FromXml("<canvas>" + elements + "</canvas>")->Instantiate(nullptr);
    const RenderTexture frame(1280, 720);
    // One frame is drawn and waited for before the timing starts, which keeps the cost of first
    // use out of the figures.
    Renderer::DrawFrame(frame.Target());
    glFinish();
    for ([[maybe_unused]] const auto iteration : state) {
        Runtime::Step();
        // Without drawing, only the step is timed, so InventoryUndrawn set beside Inventory shows
        // what the drawing adds.
        if (draw) {
            state.counters["draw calls"] = Renderer::DrawFrame(frame.Target());
            // GL calls may return before their work is done; without this wait the time would
            // cover little more than issuing them.
            glFinish();
        }
    }
}

BENCHMARK_CAPTURE(Frames, BaselineThreeLayers, ThreeLayers, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Frames, Inventory, Inventory(), true)->Unit(benchmark::kMillisecond)->UseRealTime();
// The dialog follows the grid in the same canvas, so its blur comes after all sixty tiles.
BENCHMARK_CAPTURE(Frames, DialogOverInventory, Inventory() + Dialog, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Frames, InventoryUndrawn, Inventory(), false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
