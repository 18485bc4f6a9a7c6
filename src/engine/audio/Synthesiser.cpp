/*
 * Turns lists of tones into 16-bit mono samples, and note names into hertz. Synthesise sizes a
 * float buffer by the recipe's length, lets Mix add one tone after another to it, then bends the
 * sum into range. For each sample Mix multiplies the raw wave from an Oscillator by the envelope
 * from Loudness. The tones of a recipe share one noise generator, so their order decides which
 * random numbers each gets. ParsePitch stands apart from this path.
 */
#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace Engine {
namespace {

constexpr float Turn = 2 * std::numbers::pi_v<float>;
constexpr float SampleTime = 1.0f / SampleRate;
constexpr float VibratoRate = 6;

// A negative time counts as 0 and a part of a sample is dropped: 0.2 s gives 6400 samples.
std::size_t SamplesIn(float seconds) { return static_cast<std::size_t>(std::max(seconds, 0.0f) * SampleRate); }

/// Produces the raw wave of one tone, sample by sample.
class Oscillator {
public:
    Oscillator(const Tone& tone, std::minstd_rand& noise) : _tone(tone), _noise(noise) {}

    float Next(float time, float pitch) {
        const float step = pitch * SampleTime;
        // Adding up steps, instead of multiplying time by pitch, keeps the wave unbroken while the
        // pitch glides or wobbles. At 440 Hz a step is 0.01375 of a cycle.
        _phase += step;
        _cycle = static_cast<float>(_phase - std::floor(_phase));
        const float angle = Turn * _cycle;
        switch (_tone.Shape) {
            case Wave::Sine: return std::sin(angle);
            case Wave::Triangle: return 4 * std::abs(_cycle - 0.5f) - 1;
            case Wave::Square: return Muffle(_cycle < 0.5f ? 0.6f : -0.6f, step * 6);
            case Wave::Saw: return Muffle(1.6f * _cycle - 0.8f, step * 6);
            case Wave::Noise: return 1.6f * Muffle(std::uniform_real_distribution<float>(-1, 1)(_noise), step);
            case Wave::Bell:
                // The inner sine runs at 3.5 times the pitch, so it needs the whole phase: with
                // the wrapped cycle it would jump at every turn.
                return std::sin(angle +
                                1.4f * std::exp(-7 * time) * std::sin(Turn * 3.5f * static_cast<float>(_phase)));
            case Wave::Pluck: return std::sin(angle + 2 * std::exp(-9 * time) * std::sin(angle));
            case Wave::Voice: return Vowel(pitch);
        }
        return 0;
    }

private:
    float Muffle(float sample, float cutoff) {
        // A one-pole low-pass filter that moves part of the way to each new sample. A 440 Hz
        // square has a cutoff of 0.0825 and moves by 0.52 of the gap. The cap of 1 keeps it from
        // overshooting.
        _muffled += std::min(Turn * cutoff, 1.0f) * (sample - _muffled);
        return _muffled;
    }

    /// Every beat of the vocal cords rings the mouth's two resonances once.
    float Vowel(float pitch) const {
        // Seconds since the cycle began, so the resonances keep their hertz whatever the pitch is.
        // The pitch must not be 0.
        const float sinceBeat = _cycle / pitch;
        const float ring =
            std::sin(Turn * _tone.Formant * sinceBeat) + 0.35f * std::sin(Turn * _tone.Formant * 2.3f * sinceBeat);
        // The squared fade brings the ring to 0 by the end of the cycle, where it starts again
        // without a click.
        return 0.7f * ring * (1 - _cycle) * (1 - _cycle) + 0.4f * std::sin(Turn * _cycle);
    }

    const Tone& _tone;
    std::minstd_rand& _noise;
    double _phase = 0;
    float _cycle = 0;
    float _muffled = 0;
};

float Loudness(const Tone& tone, float time) {
    float level = tone.Volume * std::exp(-tone.Decay * time);
    if (time < tone.Attack) {
        level *= time / tone.Attack;
    }
    if (time > tone.Length) {
        level *= std::max(0.0f, 1 - (time - tone.Length) / tone.Release);
    }
    if (tone.Tremolo > 0) {
        level *= 0.55f + 0.45f * std::cos(Turn * tone.Tremolo * time);
    }
    return level;
}

void Mix(const Tone& tone, bool wraps, std::minstd_rand& noise, std::vector<float>& mix) {
    Oscillator oscillator(tone, noise);
    const std::size_t first = SamplesIn(tone.Start);
    const std::size_t count = SamplesIn(tone.Length + tone.Release);
    // The factor per sample that, applied `count` times, leads from Pitch to EndPitch, release
    // included. Multiplying makes the glide even in musical intervals, not in hertz.
    const float glide =
        std::pow(tone.EndPitch / tone.Pitch, 1.0f / static_cast<float>(std::max<std::size_t>(count, 1)));
    float pitch = tone.Pitch;
    // A tone that does not wrap is cut off at the end of the buffer; one that wraps runs its full
    // count and carries on at the start.
    for (std::size_t i = 0; i < count && (wraps || first + i < mix.size()); ++i, pitch *= glide) {
        const float time = static_cast<float>(i) * SampleTime;
        const float wobble = tone.Vibrato > 0 ? 1 + tone.Vibrato * std::sin(Turn * VibratoRate * time) : 1;
        mix[(first + i) % mix.size()] += oscillator.Next(time, pitch * wobble) * Loudness(tone, time);
    }
}

}  // namespace

std::vector<std::int16_t> Synthesise(const SoundRecipe& recipe) {
    // At least one sample, as Mix takes positions modulo the size.
    std::vector<float> mix(std::max<std::size_t>(SamplesIn(recipe.Length), 1));
    // The default seed makes a recipe sound the same each time.
    std::minstd_rand noise;
    for (const Tone& tone : recipe.Tones) {
        Mix(tone, recipe.Loop, noise, mix);
    }
    // The soft curve keeps a pile of tones from cracking.
    constexpr float FullScale = 30000;
    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [&](float sample) {
        // The curve stays within -1 and 1, so the result fits 16 bits: a sum of 2 becomes 28920.
        return static_cast<std::int16_t>(std::tanh(sample * recipe.Volume) * FullScale);
    });
    return samples;
}

float ParsePitch(std::string_view text) {
    const char* const end = text.data() + text.size();
    // The number must use up the whole text; zero and negative ones fall through to the throw.
    if (float hertz = 0; std::from_chars(text.data(), end, hertz).ptr == end && hertz > 0) {
        return hertz;
    }
    // A letter's index is its distance from C in semitones, with dots for the black keys.
    constexpr std::string_view Scale = "C.D.EF.G.A.B";
    if (text.size() >= 2 && text[0] != '.' && Scale.find(text[0]) != std::string_view::npos) {
        const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
        const char* const digits = text.data() + (accidental == 0 ? 1 : 2);
        if (int octave = 0; digits != end && std::from_chars(digits, end, octave).ptr == end) {
            // A is at index 9 and octave 4 is the base. F#3 gives 5 + 1 - 9 - 12 = -15 semitones,
            // which is about 185 Hz.
            const int fromConcertA = static_cast<int>(Scale.find(text[0])) + accidental - 9 + (octave - 4) * 12;
            return 440 * std::exp2(static_cast<float>(fromConcertA) / 12);
        }
    }
    throw std::invalid_argument("'" + std::string(text) + "' is neither a note (such as F#4) nor a frequency");
}

}  // namespace Engine
