// From the launch of a fresh process to the game's first frame and to its logo, beside a window that shows nothing.
// The budget for the first frame is one second.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "app/Application.h"
#include "engine/async/Time.h"
#include "engine/core/Files.h"
#include "engine/host/Host.h"
#include "engine/scene/Runtime.h"
#include "kit/FlowNavigationHelper.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick {
namespace {

constexpr std::string_view ChildOption = "--draw-until";
constexpr std::string_view EmptyWindow = "empty-window", FirstFrame = "first-frame", Logo = "logo";

bool ShowsTheLogo() {
    // Asking before the navigation has been loaded would make a bare one in its place.
    return BaseFrame::TreeNavigation::HasInstance() && FlowNavigationHelper::IsTopMostView(Page::Logo);
}

/// Starts as the game's own program does. A frame in which the quit is asked for is still drawn.
int DrawUntil(std::string_view goal, const char* dataFolder) {
    Files::SetDataFolder(dataFolder);
    return Host::Run({.Title = "Lurewick"}, [goal] {
        if (goal != EmptyWindow) Application::Start("Logo");
        Timer::Every(0, 0.001f, {}, [goal] {
            if (goal != Logo || ShowsTheLogo()) Runtime::Quit();
        });
    });
}

void Launch(benchmark::State& state, std::string_view goal) {
    for ([[maybe_unused]] const auto iteration : state) {
        const Testing::TemporaryFolder data;
        const char* arguments[]{"/proc/self/exe", ChildOption.data(), goal.data(), data.Path().c_str(), nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0) {
            return state.SkipWithError("the game did not start");
        }
    }
}

void FiveLaunches(benchmark::internal::Benchmark* run) {
    run->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(Launch, BaselineEmptyWindow, EmptyWindow)->Apply(FiveLaunches);
BENCHMARK_CAPTURE(Launch, ToFirstFrame, FirstFrame)->Apply(FiveLaunches);
BENCHMARK_CAPTURE(Launch, ToLogo, Logo)->Apply(FiveLaunches);

}  // namespace
}  // namespace Lurewick

int main(int argc, char** argv) {
    // Shutting down is no part of what is measured.
    if (argc == 4 && argv[1] == Lurewick::ChildOption) std::_Exit(Lurewick::DrawUntil(argv[2], argv[3]));
    setenv("SDL_VIDEODRIVER", "offscreen", false);
    setenv("SDL_AUDIODRIVER", "dummy", false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
