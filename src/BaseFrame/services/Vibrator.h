#pragma once

#include <vector>

namespace BaseFrame {

/// The device's vibrator, under the player's setting. Timings are milliseconds: pause, vibration, pause, vibration...
/// A waveform always repeats until Cancel: from its first timing, or with `repeat` from its second.
class Vibrator2 {
public:
    static void Initialize(bool active);
    /// Turning it on confirms with one long pulse.
    static void SetActive(bool active);
    static void Vibrate(int milliseconds);
    static void CreateWaveform(std::vector<int> timings, bool repeat);
    /// These two play whatever the setting says.
    static void CreateOneShot(int milliseconds, int amplitude);
    static void CreateWaveform(std::vector<int> timings, std::vector<int> amplitudes, bool repeat);
    static void Cancel();
    static bool HasVibrator();
    static bool HasAmplitudeControl() { return HasVibrator(); }
    /// The device's plain vibration, of its own length, whatever the setting says.
    static void FallbackVibrate();
    static bool IsAndroid();
};

/// The older wrapper, with a setting and fishing patterns of its own. Without a vibrator it falls back to the
/// device's plain vibration.
class Vibrator {
public:
    static void Initialize(bool active);
    static void SetActive(bool active);
    static void Vibrate(int duration);
    static void Vibrate(std::vector<int> pattern, bool repeat);
    static void Cancel() { Vibrator2::Cancel(); }
    static bool HasVibrator() { return Vibrator2::HasVibrator(); }

    static void Drag() { Play(30, {450, 30}); }
    static void Bite() { Play(100, {500, 100}); }
    static void Struggle() { Play(500); }
    static void Touch() { Play(100); }
    static void Striking() { Play(30, {100, 30}); }
    static void Success() { Play(1000); }
    static void Fail() { Play(500); }

private:
    static void Play(int pulse, std::vector<int> thenRepeating = {});
};

}  // namespace BaseFrame
