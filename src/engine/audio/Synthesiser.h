#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

NAMED_ENUM(Wave, Sine, Triangle, Square, Saw, Noise, Bell, Pluck, Voice);

/// One note or noise of a sound. Times are seconds, pitches hertz.
struct Tone {
    Wave Shape = Wave::Sine;
    float Start = 0;
    float Length = 0.2f;
    float Pitch = 440;     ///< For noise, the frequency above which it is muffled.
    float EndPitch = 440;  ///< The pitch glides here over the tone's length.
    float Volume = 0.5f;
    float Attack = 0.005f;
    float Release = 0.03f;
    float Decay = 0;      ///< How fast the tone dies away, per second; 0 holds it.
    float Vibrato = 0;    ///< Depth, as a share of the pitch.
    float Tremolo = 0;    ///< Beats of loudness per second.
    float Formant = 800;  ///< The vowel of a `Voice` tone.
};

/// A sound as a list of tones.
struct SoundRecipe {
    std::string Bus;
    bool Loop = false;
    float Length = 0;
    float Volume = 1;
    std::vector<Tone> Tones;
};

inline constexpr int SampleRate = 32000;

/// Mono samples. What rings on past the end of a loop is mixed into its start, so that the seam is not heard.
std::vector<std::int16_t> Synthesise(const SoundRecipe& recipe);

/// The hertz of a note name ("A4", "F#3", "Bb5") or of a plain number. Throws `std::invalid_argument`.
float ParsePitch(std::string_view text);

}  // namespace Engine
