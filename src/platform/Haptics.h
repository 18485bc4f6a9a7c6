#pragma once

#include <vector>

/// The vibrator's stand-in: it rumbles an attached game controller, and keeps time whether or not there is one.
namespace Platform::Haptics {

inline constexpr int NoRepeat = -1;
inline constexpr int MaxAmplitude = 255;
/// The device's plain vibration, for callers that cannot choose a length.
inline constexpr int PlainMilliseconds = 400;

/// Replaces what is playing. `timings` are milliseconds: pause, vibration, pause, vibration... With `amplitudes`, each
/// timing has its own strength instead. After the last one it goes on at `repeatIndex` until it is cancelled.
void Play(std::vector<int> timings, int repeatIndex = NoRepeat, std::vector<int> amplitudes = {});
void Pulse(int milliseconds, int amplitude = MaxAmplitude);
void Cancel();

bool HasMotor();
/// The strength at this moment; 0 in a pause.
int Amplitude();

}  // namespace Platform::Haptics
