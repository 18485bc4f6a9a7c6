/*
 * Reads sound descriptions from XML and turns them into lists of timed tones. The constructor
 * loads every file and sorts its entries into instruments and sounds, still as markup. Find picks
 * the entry for a name and feeds its lines, each completed from its instrument, to a Composer,
 * whose Finish hands over the recipe. Since composing happens in Find, a mistake inside a sound
 * shows up when that sound is looked up, not at loading.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/core/Math.h"

#include <random>

namespace Engine {
namespace {

constexpr float DefaultStep = 0.1f;

// Twelve semitones double the pitch: 220 becomes 440, and 7 semitones up from it is about 330.
float Transposed(float pitch, int semitones) { return pitch * std::exp2(static_cast<float>(semitones) / 12); }

/// The pitch of step 1, 3, 5 or 8 of a chord such as "F#m".
float ChordPitch(std::string chord, const std::string& octave, std::string_view degree) {
    // "F#m" with octave "3" has its root at "F#3"; the minor ending lowers step 3 from four
    // semitones above the root to three.
    const bool minor = chord.ends_with('m');
    if (minor) chord.pop_back();
    const float root = ParsePitch(chord + octave);
    if (degree == "1") return root;
    if (degree == "3") return Transposed(root, minor ? 3 : 4);
    if (degree == "5") return Transposed(root, 7);
    if (degree == "8") return Transposed(root, 12);
    throw std::invalid_argument("a backing plays the chord's steps 1, 3, 5 and 8");
}

/// Turns the lines of one <sound> into tones.
class Composer {
public:
    // Keeps references to both arguments, so they must outlive the composer.
    Composer(const std::string& name, const Markup& sound) : _sound(sound), _name(name) {
        _recipe.Bus = sound.Require("bus");
        _recipe.Loop = sound.Flag("loop");
        _recipe.Volume = sound.Number("volume", 1);
    }

    void Add(const Markup& line) {
        line.AllowOnly({"use", "wave", "pitch", "at", "length", "volume", "attack", "release", "decay", "vibrato",
                        "tremolo", "step", "repeat", "octave", "syllables", "pace", "lilt"});
        const Tone tone = ReadTone(line);
        if (line.Tag == "tone") {
            _recipe.Tones.push_back(tone);
        } else if (line.Tag == "notes") {
            // One empty chord for each repeat, which makes AddBars read the tokens as note names.
            AddBars(line, tone, std::vector<std::string>(Clamp(RoundToInt(line.Number("repeat", 1)), 1, 1000)));
        } else if (line.Tag == "backing") {
            AddBars(line, tone, Words(_sound.Require("chords")));
        } else if (line.Tag == "speech") {
            AddSpeech(line, tone);
        } else {
            line.Fail("a sound is made of <tone>, <notes>, <backing> and <speech>");
        }
    }

    // Call it last and once, as it moves the recipe out. A loop lasts until its bars end, without
    // the release of its last notes, so that it comes round on the beat: 8 steps of 0.1 give 0.8.
    // Otherwise the latest end of a tone counts; a written length overrides both.
    SoundRecipe Finish() {
        float end = 0;
        for (const Tone& tone : _recipe.Tones) end = std::max(end, tone.Start + tone.Length + tone.Release);
        _recipe.Length = _sound.Number("length", _recipe.Loop && _endOfBars > 0 ? _endOfBars : end);
        return std::move(_recipe);
    }

private:
    static Tone ReadTone(const Markup& line) {
        Tone tone;
        tone.Shape = ParseEnum<Wave>(line.Get("wave", "Sine"));
        // One pitch gives the same start and end, two make a glide, and none leaves the tone's
        // defaults.
        if (const auto pitches = Words(line.Get("pitch")); !pitches.empty()) {
            tone.Pitch = ParsePitch(pitches.front());
            tone.EndPitch = ParsePitch(pitches.back());
        }
        for (auto [name, field] : {std::pair{"at", &Tone::Start},
                                   {"length", &Tone::Length},
                                   {"volume", &Tone::Volume},
                                   {"attack", &Tone::Attack},
                                   {"release", &Tone::Release},
                                   {"decay", &Tone::Decay},
                                   {"vibrato", &Tone::Vibrato},
                                   {"tremolo", &Tone::Tremolo}}) {
            tone.*field = line.Number(name, tone.*field);
        }
        return tone;
    }

    /// Plays the line's tokens once for each chord; an empty chord means that they are note names.
    void AddBars(const Markup& line, Tone tone, const std::vector<std::string>& chords) {
        // The line's own step goes before the sound's, and that before the default.
        const float step = line.Number("step", _sound.Number("step", DefaultStep));
        auto tokens = Words(line.Text);
        // Bar lines are there for the reader and take no time.
        std::erase(tokens, "|");
        // Index of the first tone struck last, which "-" lengthens. An index, because adding tones
        // may move the vector's storage. It isn't reset between chords, so a note can be held
        // across them.
        std::size_t sounding = _recipe.Tones.size();
        for (const std::string& chord : chords) {
            for (const std::string& token : tokens) {
                if (token == "-") {
                    for (Tone& held : std::span(_recipe.Tones).subspan(sounding)) held.Length += step;
                } else {
                    // For a rest this points past the last tone, so a "-" after it lengthens
                    // nothing. In "C4 - . D4" with a step of 0.1, C4 grows from 0.09 to 0.19 and
                    // D4 starts at 0.3.
                    sounding = _recipe.Tones.size();
                    if (token != ".") Strike(line, tone, step, chord, token);
                }
                tone.Start += step;
            }
        }
        // Lines start from their own "at" and sound together, so the longest one decides.
        _endOfBars = std::max(_endOfBars, tone.Start);
    }

    void Strike(const Markup& line, Tone tone, float step, const std::string& chord, std::string token) {
        constexpr float HeldShare = 0.9f;
        // Nine tenths of the step unless the line gives a length, which leaves a short gap between
        // repeated notes.
        tone.Length = line.Number("length", step * HeldShare);
        // "C4+E4" strikes both notes at the same start. A lone "x" keeps the pitch of the line, as
        // suits a drum.
        std::ranges::replace(token, '+', ' ');
        for (const std::string& note : Words(token)) {
            if (note != "x") {
                tone.Pitch = chord.empty() ? ParsePitch(note) : ChordPitch(chord, line.Get("octave", "3"), note);
                tone.EndPitch = tone.Pitch;
            }
            _recipe.Tones.push_back(tone);
        }
    }

    /// Made-up syllables, the same ones every time for one name. `lilt` bends the tune up or down towards the end.
    void AddSpeech(const Markup& line, Tone tone) {
        constexpr std::array Vowels{320.f, 480.f, 620.f, 800.f, 950.f};
        // The name is the one asked for, not the pattern it matched, so two names that share an
        // entry speak differently.
        std::seed_seq seed(_name.begin(), _name.end());
        std::minstd_rand random(seed);
        // A factor within the spread: 0.25 gives 0.75 to 1.25. The remainder is used instead of a
        // standard distribution, whose results differ between libraries. Adding or reordering
        // draws changes the syllables of existing names.
        const auto around = [&](float spread) { return 1 + spread * (static_cast<float>(random() % 201) / 100 - 1); };
        // Each syllable varies from this pitch, not from the one before, so the voice doesn't
        // wander off.
        const float base = tone.Pitch;
        const int syllables = RoundToInt(line.Number("syllables", 4));
        tone.Shape = Wave::Voice;
        tone.Attack = 0.015f;
        tone.Volume = line.Number("volume", 0.35f);
        for (int i = 1; i <= syllables; ++i) {
            const bool last = i == syllables;
            // The last syllable is drawn out. The tone fills 0.7 of its beat and the rest is
            // silence, so a beat of 0.11 sounds for 0.077.
            const float beat = line.Number("pace", 0.11f) * around(0.25f) * (last ? 1.8f : 1);
            tone.Length = beat * 0.7f;
            tone.Pitch = base * around(0.16f);
            // A lilt of 0.2 ends the last syllable a fifth higher in pitch value, 200 rising to
            // 240; the others bend by up to 8 percent either way.
            tone.EndPitch = tone.Pitch * (last ? 1 + line.Number("lilt", 0) : around(0.08f));
            tone.Formant = Vowels[random() % Vowels.size()];
            _recipe.Tones.push_back(tone);
            tone.Start += beat;
        }
    }

    const Markup& _sound;
    const std::string& _name;
    SoundRecipe _recipe;
    float _endOfBars = 0;
};

}  // namespace

SoundLibrary::SoundLibrary() {
    for (const std::string& file : Content::List("sound", ".xml")) {
        Markup root = Markup::Load(file);
        for (Markup& entry : root.Children) {
            // Taken out of the entry, as Find's list of allowed attributes has no name in it.
            const std::string name = entry.Take("name");
            auto& entries = entry.Tag == "instrument" ? _instruments : _sounds;
            // The root lends its attributes to sounds but not to instruments, which pass theirs on
            // to single lines.
            if (entry.Tag != "instrument") entry.Inherit(root);
            // The maps span the files, so a name must be unique among them; a sound and an
            // instrument may share one.
            if (name.empty() || entries.contains(name)) entry.Fail("it needs a name that no other has");
            entries.emplace(name, std::move(entry));
        }
    }
}

std::optional<SoundRecipe> SoundLibrary::Find(const std::string& name) const {
    auto best = _sounds.find(name);
    if (best == _sounds.end()) {
        // An exact name has gone first. Among patterns that match, the longest wins, and of
        // equally long ones the first met.
        for (auto it = _sounds.begin(); it != _sounds.end(); ++it) {
            const bool longer = best == _sounds.end() || it->first.size() > best->first.size();
            if (longer && MatchesPattern(name, it->first)) best = it;
        }
    }
    if (best == _sounds.end()) return std::nullopt;

    const Markup& sound = best->second;
    sound.AllowOnly({"bus", "loop", "volume", "length", "step", "chords"});
    Composer composer(name, sound);
    // A copy, since Inherit changes the line and the stored entry must serve later calls
    // unchanged.
    for (Markup line : sound.Children) {
        if (line.Has("use")) {
            const auto instrument = _instruments.find(line.Get("use"));
            if (instrument == _instruments.end()) line.Fail("there is no instrument '" + line.Get("use") + "'");
            line.Inherit(instrument->second);
        }
        // Errors from reading pitches and chords don't know where they arose, so they are reported
        // through the line.
        try {
            composer.Add(line);
        } catch (const std::invalid_argument& error) {
            line.Fail(error.what());
        }
    }
    return composer.Finish();
}

// Gives the names as written in the files, patterns included, and leaves out instruments.
std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sound] : _sounds) names.push_back(name);
    return names;
}

}  // namespace Engine
