/*
 * Drives the device's motor for two wrappers, each with its own on/off setting. Calls that respect
 * the setting check it first and then pass a pulse or a waveform to the haptics layer. Cancel acts
 * on the motor both wrappers share, so either one stops the other's pattern.
 */
#include "BaseFrame/services/Vibrator.h"

#include "BaseFrame/services/DeviceIdentity.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "platform/Haptics.h"

namespace BaseFrame {

using namespace Engine;
namespace Haptics = Platform::Haptics;

namespace {

constexpr int ConfirmationMilliseconds = 1000;

// The parameter goes unused inside; it makes a distinct type per wrapper, and so a separate
// setting for each.
template <class Wrapper>
struct Setting {
    bool active = true;
};

template <class Wrapper>
bool& IsActive() {
    return PerRun<Setting<Wrapper>>().active;
}

template <class Wrapper>
void SwitchAndConfirm(bool active) {
    // Must come before the confirming pulse, because Vibrate does nothing while the setting is
    // off.
    IsActive<Wrapper>() = active;
    if (active)
        Wrapper::Vibrate(ConfirmationMilliseconds);
    else
        Haptics::Cancel();
}

// The index is where the repetition restarts: 0 replays the whole pattern, 1 leaves out the
// opening pause.
int RepeatIndex(bool repeat) { return repeat ? 1 : 0; }

}  // namespace

void Vibrator2::Initialize(bool active) { IsActive<Vibrator2>() = active; }
void Vibrator2::SetActive(bool active) { SwitchAndConfirm<Vibrator2>(active); }
void Vibrator2::CreateOneShot(int milliseconds, int amplitude) { Haptics::Pulse(milliseconds, amplitude); }
void Vibrator2::Cancel() { Haptics::Cancel(); }
bool Vibrator2::HasVibrator() { return Haptics::HasMotor(); }
void Vibrator2::FallbackVibrate() { Haptics::Pulse(Haptics::PlainMilliseconds); }
bool Vibrator2::IsAndroid() { return SystemInformation::IsAndroid(); }

void Vibrator2::Vibrate(int milliseconds) {
    if (IsActive<Vibrator2>()) CreateOneShot(milliseconds, Haptics::MaxAmplitude);
}

void Vibrator2::CreateWaveform(std::vector<int> timings, bool repeat) {
    if (IsActive<Vibrator2>()) Haptics::Play(std::move(timings), RepeatIndex(repeat));
}

void Vibrator2::CreateWaveform(std::vector<int> timings, std::vector<int> amplitudes, bool repeat) {
    Haptics::Play(std::move(timings), RepeatIndex(repeat), std::move(amplitudes));
}

void Vibrator::Initialize(bool active) { IsActive<Vibrator>() = active; }
void Vibrator::SetActive(bool active) { SwitchAndConfirm<Vibrator>(active); }

void Vibrator::Vibrate(int duration) {
    if (!IsActive<Vibrator>()) return;
    Log::Info(Format("Vibrate Duration : {0}", duration));
    // The fallback takes no duration, so the requested length is lost without a motor.
    if (HasVibrator())
        Haptics::Pulse(duration);
    else
        Vibrator2::FallbackVibrate();
}

void Vibrator::Vibrate(std::vector<int> pattern, bool repeat) {
    if (!IsActive<Vibrator>()) return;
    Log::Info(Format("Vibrate Duration Repeat : {0}", repeat));
    if (HasVibrator())
        Haptics::Play(std::move(pattern), RepeatIndex(repeat));
    else
        Vibrator2::FallbackVibrate();
}

// Cancels first, so an earlier repeating pattern ends even when the setting is off. Bite passes
// 100 and {500, 100}: a 100 ms pulse, then a waveform of 500 ms pause and 100 ms vibration that
// repeats until Cancel.
void Vibrator::Play(int pulse, std::vector<int> thenRepeating) {
    Cancel();
    Vibrate(pulse);
    if (!thenRepeating.empty()) Vibrate(std::move(thenRepeating), false);
}

}  // namespace BaseFrame
