/*
 * Drives one run of the application frame by frame. Step advances the clock, runs posted work,
 * then alternates between the world's hooks and the phase signals that OnPhase subscribers listen
 * to. The clock, the posted queue and the ending flag are globals that the constructor and
 * destructor reset; the signals and flags in Loop are dropped with the run.
 */
#include "engine/scene/Runtime.h"

#include <array>
#include <mutex>

#include "engine/core/Enum.h"
#include "engine/core/PerRun.h"
#include "engine/inject/Container.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

/// A hitch slows the game down rather than letting it jump.
constexpr float LongestScaledFrame = 1.0f / 3;

struct FrameClock {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    float fixedBacklog = 0;
    double elapsed = 0;
    double unscaledElapsed = 0;
    std::int64_t frame = 0;
};

struct Loop {
    // One signal for each phase, indexed by its number, so EndOfFrame must stay the last
    // enumerator.
    std::array<Signal, ToInt(FramePhase::EndOfFrame) + 1> phases;
    CancellationSource run;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
};

FrameClock frameClock;
bool ending = false;
std::mutex postedMutex;
std::vector<std::function<void()>> posted;

// Empties the queue under the lock but lets the caller run the work outside it, so that work may
// itself call Post; what it posts waits for the next frame.
std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(postedMutex);
    return std::exchange(posted, {});
}

void RunPhase(FramePhase phase) { PerRun<Loop>().phases[ToInt(phase)].Emit(); }

void AdvanceClock(float seconds) {
    ++frameClock.frame;
    frameClock.unscaledDelta = seconds;
    // The cap applies before the scale: a 1 s hitch at scale 2 gives a delta of 2/3, while the
    // unscaled delta stays 1.
    frameClock.delta = std::min(seconds, LongestScaledFrame) * frameClock.scale;
    frameClock.unscaledElapsed += frameClock.unscaledDelta;
    frameClock.elapsed += frameClock.delta;
}

void RunFixedSteps(Detail::World& world) {
    // Time::Delta() reads as the fixed step while fixed hooks run, and gets the frame's value back
    // afterwards. The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps
    // and leaves 0.01.
    const float frameDelta = std::exchange(frameClock.delta, Time::FixedDelta);
    for (frameClock.fixedBacklog += frameDelta; frameClock.fixedBacklog >= Time::FixedDelta;
         frameClock.fixedBacklog -= Time::FixedDelta) {
        world.FixedUpdate();
        RunPhase(FramePhase::Fixed);
    }
    frameClock.delta = frameDelta;
}

}  // namespace

Runtime::Runtime() {
    frameClock = {};
    // Made first, so that they are the last to go.
    PerRun<Loop>();
    Detail::World::Get();
}

Runtime::~Runtime() {
    auto& world = Detail::World::Get();
    // Comes before the flag is set, so quit hooks still see IsEnding() as false.
    world.NotifyQuit();
    ending = true;
    // Tasks unwind first, while what they clean up still exists.
    Detail::Coroutine::StopAll();
    world.DestroyAll();
    Container::ForScene().Clear();
    Container::ForProject().Clear();
    PerRun<Loop>().run.Cancel();
    // Catches objects created while the containers and the run's owner were ending.
    world.DestroyAll();
    EndPerRunInstances();
    // Drops work that was posted but never ran, so the next run doesn't inherit it.
    TakePosted();
    ending = false;
}

void Runtime::Step(float seconds) {
    auto& world = Detail::World::Get();
    AdvanceClock(seconds);
    for (const auto& work : TakePosted()) RunGuarded("posted work", work);
    RunPhase(FramePhase::Input);
    world.RunStartHooks();
    RunFixedSteps(world);
    world.Update();
    RunPhase(FramePhase::Update);
    // Repeated so that what Update created can start before LateUpdate.
    world.RunStartHooks();
    world.LateUpdate();
    RunPhase(FramePhase::Late);
    RunPhase(FramePhase::AfterLate);
    world.DestroyDoomed();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::EndOfFrame);
    // Takes what the Layout and EndOfFrame subscribers doomed after the first pass.
    world.DestroyDoomed();
    world.Bury();
}

void Runtime::StepFor(float seconds) {
    // Rounds up: 0.02 s is 1.2 frames and runs two. Zero or less runs none.
    for (int frames = CeilToInt(seconds / FrameSeconds); frames > 0; --frames) Step();
}

Subscription Runtime::OnPhase(FramePhase phase, const Owner& owner, std::function<void()> callback) {
    return PerRun<Loop>().phases[ToInt(phase)].Subscribe(owner, std::move(callback));
}

void Runtime::Post(std::function<void()> work) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void Runtime::SetPaused(bool paused) {
    // Notifies on a real change only. Step doesn't read the flag, so holding the frames back is up
    // to the host.
    if (std::exchange(PerRun<Loop>().paused, paused) != paused) Detail::World::Get().NotifyPause(paused);
}

void Runtime::SetFocused(bool focused) {
    if (std::exchange(PerRun<Loop>().focused, focused) != focused) Detail::World::Get().NotifyFocus(focused);
}

bool Runtime::IsPaused() { return PerRun<Loop>().paused; }
void Runtime::Quit() { PerRun<Loop>().quitRequested = true; }
bool Runtime::IsQuitRequested() { return PerRun<Loop>().quitRequested; }
bool Runtime::IsEnding() { return ending; }
Owner Runtime::Token() { return PerRun<Loop>().run.Token(); }

float Time::Delta() { return frameClock.delta; }
float Time::UnscaledDelta() { return frameClock.unscaledDelta; }
double Time::Elapsed() { return frameClock.elapsed; }
double Time::UnscaledElapsed() { return frameClock.unscaledElapsed; }
std::int64_t Time::FrameCount() { return frameClock.frame; }
float Time::Scale() { return frameClock.scale; }
// Takes effect when the next frame advances the clock; the current delta stays. Negative values
// become 0.
void Time::SetScale(float scale) { frameClock.scale = std::max(scale, 0.0f); }

}  // namespace Engine
