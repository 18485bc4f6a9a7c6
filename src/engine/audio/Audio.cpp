/*
 * Keeps a list of what is playing and lets the sound device follow it. The free functions look up
 * or change the state of one Mixer per run; starting a sound just adds an entry to the list. At
 * the end of each frame Update ages the entries, drops those that have run out, starts those whose
 * samples are ready and sets the channel volumes. Without a device the list is kept in the same
 * way, but nothing is synthesised.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/host/Window.h"
#include "engine/scene/Runtime.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <deque>
#include <future>
#include <set>
#include <utility>

namespace Engine::Audio {
namespace {

// The most that can sound together; an entry that finds no free channel tries again in the next
// frame.
constexpr int Channels = 32;
constexpr int BufferSamples = 512;
constexpr int FadeMilliseconds = 40;
constexpr int MusicFadeMilliseconds = 300;
// Has to be -1, which is what SDL_mixer answers when no channel is free.
constexpr int NoChannel = -1;
/// More of one sound at a time only makes it louder.
constexpr int MostOfOneSound = 4;
constexpr std::size_t RecentPlays = 64;

// Must stay at one address: Playing points to it and the making thread reads its recipe by
// reference. The nodes of a std::map don't move, so adding sounds is no trouble.
struct Sound {
    // Declared before the future, so destroyed after it; the future's destructor waits for the
    // thread that still reads the recipe.
    SoundRecipe recipe;
    /// Made on another thread, so that a long piece holds up no frame.
    std::future<std::vector<std::int16_t>> making;
    std::vector<std::int16_t> samples;
    // Points into the samples, which must not be changed or freed while a channel plays them.
    Mix_Chunk chunk{};
};

struct Playing {
    std::string name;
    Sound* sound;
    float volume;
    float remaining;
    // Stays true once the channel has run out, so that a sound which ended a little before its
    // entry is not started again.
    bool started = false;
    int channel = NoChannel;
};

struct Bus {
    float volume = 1;
    bool muted = false;
};

// The format is that of the synthesised samples, 16-bit and mono. Allowing no changes makes SDL
// convert for the hardware instead of handing back another format.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 1, BufferSamples, nullptr, 0) != 0) {
        Log::Warning(std::string("No sound device, so the game plays silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(Channels);
    return true;
}

class Mixer {
public:
    Mixer() : _hasDevice(Window::IsOpen() && OpenDevice()) {
        Runtime::OnPhase(FramePhase::EndOfFrame, Runtime::Token(), [this] { Update(); });
    }
    ~Mixer() {
        // Closing the device halts the channels before the members go, and with them the samples
        // that the channels read.
        if (_hasDevice) Mix_CloseAudio();
    }

    // Composes a recipe on first use and keeps it. An unknown name gives null and is not
    // remembered, so it is searched for again each time.
    Sound* Find(const std::string& name) {
        if (const auto known = _sounds.find(name); known != _sounds.end()) return &known->second;
        auto recipe = _library.Find(name);
        return recipe ? &_sounds.try_emplace(name, std::move(*recipe)).first->second : nullptr;
    }

    void Play(const std::string& name, Sound& sound, float volume) {
        // Counted before any early return, since PlayCount and PlayedSince tell what was asked
        // for, not what was heard.
        ++asked;
        recent.push_back(name);
        if (recent.size() > RecentPlays) recent.pop_front();
        const auto copies = std::ranges::count(playing, name, &Playing::name);
        // A loop that is already playing keeps its old volume too.
        if (copies > 0 && sound.recipe.Loop) return;
        if (sound.recipe.Bus == MusicBus)
            StopIf([](const Playing& other) { return other.sound->recipe.Bus == MusicBus; });
        // Drops the first match, which is the oldest copy as entries are added at the end; with
        // the new one the count is back at four.
        if (copies >= MostOfOneSound)
            StopIf([&, first = true](const Playing& other) mutable {
                return other.name == name && std::exchange(first, false);
            });
        // Made once, at the first play, and kept for later ones.
        if (_hasDevice && sound.samples.empty() && !sound.making.valid()) {
            sound.making = std::async(std::launch::async, Synthesise, std::cref(sound.recipe));
        }
        playing.push_back({name, &sound, volume, sound.recipe.Length});
    }

    // The entry leaves the list at once while its channel fades out by itself, so IsPlaying is
    // already false during the fade.
    void StopIf(const std::function<bool(const Playing&)>& test) {
        std::erase_if(playing, [&](const Playing& entry) {
            if (!test(entry)) return false;
            if (entry.channel != NoChannel) {
                Mix_FadeOutChannel(entry.channel,
                                   entry.sound->recipe.Bus == MusicBus ? MusicFadeMilliseconds : FadeMilliseconds);
            }
            return true;
        });
    }

    // A bus at 0.5 and an entry at 0.8 give 0.4. A bus not named before comes into being here at
    // full volume.
    float Loudness(const Playing& entry) {
        const Bus& bus = buses[entry.sound->recipe.Bus];
        return bus.muted || muted.contains(entry.name) ? 0 : Clamp01(bus.volume * entry.volume);
    }

    std::vector<Playing> playing;
    std::map<std::string, Bus> buses;
    std::set<std::string> muted;
    int asked = 0;
    std::deque<std::string> recent;

private:
    void Update() {
        // Unscaled, so a sound's time runs at its real speed whatever the time scale.
        for (Playing& entry : playing) entry.remaining -= Time::UnscaledDelta();
        std::erase_if(playing, [](const Playing& entry) { return entry.remaining <= 0 && !entry.sound->recipe.Loop; });
        if (!_hasDevice) return;
        // A channel that has fallen silent may be given to another sound.
        for (Playing& entry : playing) {
            if (entry.channel != NoChannel && !Mix_Playing(entry.channel)) entry.channel = NoChannel;
        }
        for (Playing& entry : playing) {
            // Worked out anew each frame, so changes to bus, mute and pause reach sounds under
            // way. A pause only silences them: their time and channels run on. A loudness of 0.4
            // becomes 51 of SDL's 128.
            const int volume = Runtime::IsPaused() ? 0 : RoundToInt(Loudness(entry) * MIX_MAX_VOLUME);
            if (!entry.started && IsReady(*entry.sound)) Start(entry, volume);
            if (entry.channel != NoChannel) Mix_Volume(entry.channel, volume);
        }
    }

    static bool IsReady(Sound& sound) {
        // Asks without waiting. Taking the result empties the future, so this block runs once for
        // each synthesis.
        if (sound.making.valid() && sound.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            sound.samples = sound.making.get();
            sound.chunk = {.abuf = reinterpret_cast<Uint8*>(sound.samples.data()),
                           .alen = static_cast<Uint32>(std::span(sound.samples).size_bytes()),
                           .volume = MIX_MAX_VOLUME};
        }
        return !sound.samples.empty();
    }

    static void Start(Playing& entry, int volume) {
        const int channel = Mix_GroupAvailable(-1);
        if (channel == NoChannel) return;
        // Set before playing, or the sound would begin at the volume that the channel's last user
        // left.
        Mix_Volume(channel, volume);
        entry.channel = Mix_PlayChannel(channel, &entry.sound->chunk, entry.sound->recipe.Loop ? -1 : 0);
        entry.started = true;
    }

    SoundLibrary _library;
    std::map<std::string, Sound> _sounds;
    bool _hasDevice;
};

Mixer& TheMixer() { return PerRun<Mixer>(); }

}  // namespace

bool Play(const std::string& name, float volume) {
    Sound* sound = TheMixer().Find(name);
    if (sound) {
        TheMixer().Play(name, *sound, volume);
    } else {
        Log::Error("Missing sound '" + name + "': add its recipe to a file of content/sound");
    }
    return sound != nullptr;
}

int PlayCount() { return TheMixer().asked; }

// With 100 asked and a count of 97 this gives the last three names; a count of 10 would give 90
// but is held to the 64 kept, and a count above 100 gives none.
std::vector<std::string> PlayedSince(int count) {
    const Mixer& mixer = TheMixer();
    const auto after =
        static_cast<std::size_t>(std::clamp(mixer.asked - count, 0, static_cast<int>(mixer.recent.size())));
    return {mixer.recent.end() - static_cast<std::ptrdiff_t>(after), mixer.recent.end()};
}

bool Exists(const std::string& name) { return TheMixer().Find(name) != nullptr; }

bool IsPlaying(const std::string& name) { return CopiesPlaying(name) > 0; }

int CopiesPlaying(const std::string& name) {
    return static_cast<int>(std::ranges::count(TheMixer().playing, name, &Playing::name));
}

void Stop(const std::string& name) {
    TheMixer().StopIf([&](const Playing& entry) { return entry.name == name; });
}

// Holds for later plays of that name as well, whether or not it is playing now.
void SetMuted(const std::string& name, bool muted) {
    if (muted) {
        TheMixer().muted.insert(name);
    } else {
        TheMixer().muted.erase(name);
    }
}

void StopBus(const std::string& bus) {
    TheMixer().StopIf([&](const Playing& entry) { return entry.sound->recipe.Bus == bus; });
}

// Kept apart from the volume, so unmuting brings the old volume back.
void SetBusMuted(const std::string& bus, bool muted) { TheMixer().buses[bus].muted = muted; }

void SetBusVolume(const std::string& bus, float volume) { TheMixer().buses[bus].volume = Clamp01(volume); }

float BusVolume(const std::string& bus) { return TheMixer().buses[bus].volume; }

void StopAll() {
    TheMixer().StopIf([](const Playing&) { return true; });
}

// Speaks for the oldest copy, and takes no account of a pause; 0 when there is none.
float Loudness(const std::string& name) {
    Mixer& mixer = TheMixer();
    const auto found = std::ranges::find(mixer.playing, name, &Playing::name);
    return found == mixer.playing.end() ? 0 : mixer.Loudness(*found);
}

}  // namespace Engine::Audio
