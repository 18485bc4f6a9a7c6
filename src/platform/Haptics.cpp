/*
 * Plays vibration patterns on the first game controller that opens. Play stores a waveform and its
 * start time in the run's Motor, and at the end of a frame Drive sends the strength for the time
 * elapsed since then. The strength is computed from the clock on demand, so Amplitude also answers
 * without a controller.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include <numeric>

#include "engine/core/PerRun.h"
#include "engine/scene/Runtime.h"

namespace Platform::Haptics {
namespace {

using namespace Engine;

/// Longer than a frame, and short enough to die away by itself when frames stop.
constexpr Uint32 RumbleMilliseconds = 100;

bool HasRealWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

struct Waveform {
    std::vector<int> timings;
    std::vector<int> amplitudes;
    int repeatIndex = NoRepeat;

    // Takes timings off the time until the rest falls inside one. With timings {100, 200, 50} and
    // repeatIndex 1, the total is 350 and the loop 250: time 700 becomes 350 - 250 + 350 % 250 =
    // 200, which lies 100 into the entry at index 1, a vibration.
    int AmplitudeAt(int64_t time) const {
        const int64_t total = std::accumulate(timings.begin(), timings.end(), int64_t{0});
        if (time >= total && repeatIndex >= 0 && repeatIndex < std::ssize(timings)) {
            const int64_t loop = std::accumulate(timings.begin() + repeatIndex, timings.end(), int64_t{0});
            // A loop of zero length would divide by zero; the time then stays past the end and the
            // result is 0.
            if (loop > 0) time = total - loop + (time - total) % loop;
        }
        for (size_t i = 0; i < timings.size(); time -= timings[i++]) {
            if (time >= timings[i]) continue;
            // Entries beyond the end of amplitudes fall back to the alternation: even indices
            // pause, odd ones vibrate at full strength.
            return i < amplitudes.size() ? std::clamp(amplitudes[i], 0, MaxAmplitude) : i % 2 == 1 ? MaxAmplitude : 0;
        }
        return 0;
    }
};

class Motor {
public:
    Motor() {
        if (!HasRealWindow() || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) controller = SDL_GameControllerOpen(i);
        if (controller) Runtime::OnPhase(FramePhase::EndOfFrame, Runtime::Token(), [this] { Drive(); });
    }
    // The frame callback holds this, and the destructor closes the controller, so a copy would
    // close it twice.
    Motor(const Motor&) = delete;
    ~Motor() {
        if (controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller);
    }

    void Play(Waveform next) {
        waveform = std::move(next);
        start = Time::UnscaledElapsed();
    }
    int Amplitude() const {
        return waveform.AmplitudeAt(static_cast<int64_t>((Time::UnscaledElapsed() - start) * 1000));
    }
    bool CanRumble() const { return controller && SDL_GameControllerHasRumble(controller); }

private:
    void Drive() const {
        // Scales 0 to 255 onto SDL's 16-bit range: 128 becomes 128 * 65535 / 255 = 32896.
        const auto strength = static_cast<Uint16>(Amplitude() * UINT16_MAX / MaxAmplitude);
        SDL_GameControllerRumble(controller, strength, strength, RumbleMilliseconds);
    }

    SDL_GameController* controller = nullptr;
    Waveform waveform;
    double start = 0;
};

}  // namespace

void Play(std::vector<int> timings, int repeatIndex, std::vector<int> amplitudes) {
    PerRun<Motor>().Play({std::move(timings), std::move(amplitudes), repeatIndex});
}

void Pulse(int milliseconds, int amplitude) { Play({milliseconds}, NoRepeat, {amplitude}); }
// An empty waveform has strength 0 at any time.
void Cancel() { Play({}); }
bool HasMotor() { return PerRun<Motor>().CanRumble(); }
int Amplitude() { return PerRun<Motor>().Amplitude(); }

}  // namespace Platform::Haptics
