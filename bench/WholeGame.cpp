// The whole game against the real server, drawn at 1280x720: a frame of the home page and of a fight beside three
// blended layers over the whole screen, the longest frame while each page opens, and the resident memory over fifty
// rounds. The budgets: 2.5 and 3 times the baseline, game logic under 1 ms a frame, no frame over 50 ms, and 350 MB
// that stay flat.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/assets/Template.h"
#include "engine/async/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

/// Fifty, or as many as LUREWICK_BENCH_ROUNDS asks for: CI plays a few to see that the run works.
const int Rounds = [] {
    const char* rounds = std::getenv("LUREWICK_BENCH_ROUNDS");
    return rounds ? std::max(1, std::stoi(rounds)) : 50;
}();
constexpr int FramesAfterATap = 120;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A line of /proc/self/status in kB, such as "RssFile", in MB.
double StatusMegabytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1)) / 1024.0;
    }
    return 0;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The process's page faults that needed no disk: memory newly mapped and first touched. Their count, unlike the time
/// they take, does not move with the load of the machine.
double MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

/// Where a round's memory is, in the counts of what holds it: these do not move with the load of the machine.
struct MemorySample {
    double resident, anonymous, files;
    /// The allocator's: in use, held free, and in blocks mapped on their own.
    double heapUsed, heapFree, heapMapped;
    double atlasPages, glyphs, atlasSprites;
    double textures, textureMegabytes, ownRasterMegabytes;
    double objects;

    static MemorySample Now() {
        const struct mallinfo2 heap = mallinfo2();
        return {ResidentMegabytes(),
                StatusMegabytes("RssAnon"),
                StatusMegabytes("RssFile"),
                Megabytes(heap.uordblks),
                Megabytes(heap.fordblks),
                Megabytes(heap.hblkhd),
                static_cast<double>(Atlas::Shared().PageCount()),
                static_cast<double>(Atlas::Shared().EntryCount(Atlas::Kind::Glyph)),
                static_cast<double>(Atlas::Shared().EntryCount(Atlas::Kind::Sprite)),
                static_cast<double>(Texture::DeviceCount()),
                Megabytes(Texture::DeviceBytes()),
                Megabytes(Sprite::OwnRasterBytes()),
                static_cast<double>(Scenes::ObjectCount())};
    }

    /// One line a round, with LUREWICK_BENCH_MEMORY_LOG set.
    void Print(int round) const {
        if (round == 1)
            std::fprintf(stderr,
                         "round resident anon files | heap used free mapped | atlas pages glyphs sprites | "
                         "textures MB own-MB | objects\n");
        std::fprintf(stderr,
                     "%5d %8.1f %4.1f %5.1f | %9.1f %4.1f %6.1f | %11.0f %6.0f %7.0f | %8.0f %5.1f %5.1f | %7.0f\n",
                     round, resident, anonymous, files, heapUsed, heapFree, heapMapped, atlasPages, glyphs,
                     atlasSprites, textures, textureMegabytes, ownRasterMegabytes, objects);
    }
};

void StepOnce() { Runtime::Step(); }

/// Game logic, then drawing and waiting for it; in milliseconds.
std::pair<double, double> Frame(const RenderTexture& into, const std::function<void()>& step = StepOnce) {
    const auto start = Clock::now();
    step();
    const double logic = MillisecondsSince(start);
    Renderer::DrawFrame(into.Target());
    glFinish();
    return {logic, MillisecondsSince(start) - logic};
}

void Frames(benchmark::State& state, const RenderTexture& into, const std::function<void()>& step = StepOnce) {
    // The first frames fill the atlas and upload the scene.
    constexpr int WarmUp = 60;
    for (int frame = 0; frame < WarmUp; ++frame) Frame(into, step);
    double logic = 0;
    const double faults = MinorFaults();
    for ([[maybe_unused]] const auto iteration : state) logic += Frame(into, step).first;
    state.counters["logic ms"] = logic / static_cast<double>(state.iterations());
    state.counters["faults"] = (MinorFaults() - faults) / static_cast<double>(state.iterations());
}

/// The game's player, who can also draw the frames that it steps, as a device would.
class DrawingPlayer : public GamePlayer {
public:
    using GamePlayer::GamePlayer;

    /// Draws one frame in ten into this, while set.
    const RenderTexture* DrawsInto = nullptr;
    long FramesDrawn = 0;

protected:
    void BeforeStep() override {
        constexpr int FramesBetweenDrawings = 10;
        GamePlayer::BeforeStep();
        if (!DrawsInto || Time::FrameCount() % FramesBetweenDrawings != 0) return;
        Renderer::DrawFrame(DrawsInto->Target());
        glFinish();
        ++FramesDrawn;
    }
};

/// One game for all but the baseline, since starting it is what takes time.
struct Game {
    Game() {
        player.PhotographsViews = false;
        player.StartAt(Lurewick::Page::Home, {"currency,Energy,999", "goal_fish_only"});
    }

    /// The longest frame from the touch on, the frames of the touch included.
    struct Longest {
        double frame = 0, logic = 0;
    };
    Longest LongestFrameAfterTapping(const std::string& selector) {
        const Vector2 point = RectTransform::Of(player.WaitFor(selector))->ScreenRect().Center();
        // Drawn, as every frame on a device is: the first frame drawn after undrawn ones catches up on their work.
        for (int frames = 0; frames < FramesAfterATap; ++frames) Frame(frame);
        Longest longest;
        const auto measure = [&] {
            const auto [logic, drawing] = Frame(frame);
            if (logic + drawing > longest.frame) longest = {logic + drawing, logic};
        };
        Input::PressTouch(0, point);
        measure();
        Input::ReleaseTouch(0, point);
        for (int frames = 0; frames < FramesAfterATap; ++frames) measure();
        return longest;
    }

    /// By the bar's home button, past whatever a page puts up on its first visit.
    void GoHome() {
        constexpr int MostSteps = 12;
        for (int step = 0; step < MostSteps && player.TopView() != "home_page"; ++step) {
            player.CanTap("homeButton") ? player.Tap("homeButton") : player.Back();
            player.Wait(0.5f);
        }
        player.SettleAtHome();
    }

    void EnterRound() {
        player.Tap("campaignButton");
        player.Tap("readyButton");
        StartRound(player);
    }

    void Hook() {
        angler.Cast();
        angler.Hook();
        player.WaitFor("pinImage");
    }

    /// One fish, and then the clock runs out; up to the result's buttons.
    void FinishRound() {
        try {
            angler.CatchFish();
        } catch (const DriverFailure&) {
            // Lost: the round ends all the same.
        }
        const std::vector<std::string> buttons{"fighting_broadcast_page/continueButton",
                                               "rouletteController/startButton",
                                               "receive_reward_popup/okButton",
                                               "confirmRewardButton",
                                               "level_up_popup/closeButton",
                                               "rate_popup/closeButton",
                                               "mission_notification_popup/confirmButton",
                                               "fishing_failure_popup/retryButton",
                                               "broadcast_round_failure_popup/closeButton"};
        bool isTimeOver = false;
        player.WaitUntil(
            [&] {
                if (player.TopView() == "broadcast_round_result_popup" && player.CanTap("retryButton")) return true;
                if (!isTimeOver && player.CanTap("pauseButton")) {
                    Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
                    isTimeOver = true;
                }
                for (const std::string& button : buttons) {
                    if (player.CanTap(button)) {
                        player.Tap(button);
                        break;
                    }
                }
                return false;
            },
            "the round's result", 120);
    }

    ServerProcess server;
    DrawingPlayer player{server};
    Angler angler{player};
    RenderTexture frame{1280, 720};
};

Game& TheGame() {
    static Game game;
    return game;
}

void BaselineThreeLayers(benchmark::State& state) {
    const Runtime runtime;
    Template::FromXml(R"(<canvas><box fill="ink 0.5"/><box fill="aqua 0.5"/><box fill="gold 0.5"/></canvas>)")
        ->Instantiate(nullptr);
    const RenderTexture frame(1280, 720);
    Frames(state, frame);
}

/// With smooth edges on, as the settings start: the map's cameras behind the pages never smooth them.
void Home(benchmark::State& state) {
    Game& game = TheGame();
    game.player.Wait(1);
    Frames(state, game.frame);
}

void PagesOpening(benchmark::State& state) {
    Game& game = TheGame();
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages{
        {"broadcast", {"campaignButton"}},
        {"mailbox", {"mailBoxButton"}},
        {"missions", {"missionButton"}},
        {"gear", {"menuButton", "inventoryButton"}},
        {"training", {"menuButton", "trainingButton"}},
        {"supporters", {"menuButton", "supporterButton"}},
        {"collection", {"menuButton", "fishBookButton"}},
        {"cooking", {"menuButton", "cookingButton"}},
        {"shop", {"menuButton", "shopButton"}}};
    double longest = 0;
    const double faults = MinorFaults();
    for ([[maybe_unused]] const auto iteration : state) {
        for (const auto& [page, taps] : pages) {
            for (size_t tap = 0; tap + 1 < taps.size(); ++tap) game.player.Tap(taps[tap]);
            const auto frame = game.LongestFrameAfterTapping(taps.back());
            state.counters[page + " ms"] = frame.frame;
            state.counters[page + " logic ms"] = frame.logic;
            longest = std::max(longest, frame.frame);
            game.GoHome();
        }
    }
    state.counters["longest ms"] = longest;
    state.counters["faults"] = MinorFaults() - faults;
}

/// Frames of whole fights, one fish after another; the time is that of the average frame.
void FightPage(benchmark::State& state) {
    constexpr size_t FightFrames = 1200;
    Game& game = TheGame();
    GamePlayer& player = game.player;
    game.EnterRound();
    for ([[maybe_unused]] const auto iteration : state) {
        double logic = 0, total = 0;
        size_t frames = 0;
        const double faults = MinorFaults();
        while (frames < FightFrames) {
            game.Hook();
            // The angler's reading of the gauge is no part of the frame.
            for (bool held = true; game.angler.IsFighting();) {
                held = game.angler.Tension() < (held ? 0.85f : 0.55f);
                game.angler.SetReelHeld(held);
                const auto [reeling, drawing] = Frame(game.frame);
                logic += reeling;
                total += reeling + drawing;
                ++frames;
            }
            game.angler.SetReelHeld(false);
            // Landed, or lost.
            const std::string landed = "fighting_broadcast_page/continueButton",
                              lost = "fishing_failure_popup/retryButton";
            player.WaitUntil([&] { return player.CanTap(landed) || player.CanTap(lost); }, "the catch");
            player.Tap(player.CanTap(landed) ? landed : lost);
        }
        state.SetIterationTime(total / static_cast<double>(frames) / 1000);
        state.counters["logic ms"] = logic / static_cast<double>(frames);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["faults"] = (MinorFaults() - faults) / static_cast<double>(frames);
    }
    game.FinishRound();
    player.Tap("broadcast_round_result_popup/homeButton");
    game.GoHome();
}

/// Drawn, since the textures and the driver's programs are most of what a drawn game holds: the rounds of a game that
/// is only stepped hold as much as whatever was drawn before them.
void MemoryOverRounds(benchmark::State& state) {
    Game& game = TheGame();
    for ([[maybe_unused]] const auto iteration : state) {
        game.EnterRound();
        game.player.DrawsInto = &game.frame;
        game.player.FramesDrawn = 0;
        std::vector<double> resident;
        const bool log = std::getenv("LUREWICK_BENCH_MEMORY_LOG") != nullptr;
        for (int round = 1; round <= Rounds; ++round) {
            game.FinishRound();
            resident.push_back(ResidentMegabytes());
            if (log) MemorySample::Now().Print(round);
            if (round < Rounds) {
                game.player.Tap("retryButton");
                game.player.WaitForView("fighting_broadcast_page");
            }
        }
        game.player.DrawsInto = nullptr;
        state.counters["frames drawn"] = static_cast<double>(game.player.FramesDrawn);
        state.counters["MB after 1"] = resident.front();
        if (resident.size() >= 10) state.counters["MB after 10"] = resident[9];
        state.counters["MB after 50"] = resident.back();
        state.counters["MB most"] = *std::ranges::max_element(resident);
        state.counters["MB files"] = StatusMegabytes("RssFile");
        state.counters["MB anonymous"] = StatusMegabytes("RssAnon");
        state.counters["MB drawings' own"] = Megabytes(Sprite::OwnRasterBytes());
        state.counters["MB held free"] = MemorySample::Now().heapFree;
    }
}

BENCHMARK(BaselineThreeLayers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Home)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FightPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(PagesOpening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(MemoryOverRounds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace Testing
