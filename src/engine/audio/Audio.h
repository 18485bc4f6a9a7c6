#pragma once

#include <string>
#include <vector>

/// Plays the sounds of content/sound/ by name. Each belongs to a bus: "bgm", "fx" or "voice". What is playing follows
/// the frame clock, so the game behaves the same with no sound device, and is merely silent.
namespace Engine::Audio {

inline constexpr const char* MusicBus = "bgm";

/// False, with a logged error, when there is no such sound. Music replaces the music before it; a loop that is already
/// playing goes on.
bool Play(const std::string& name, float volume = 1);
bool Exists(const std::string& name);
/// How many sounds have been asked for since the run began, played or not.
int PlayCount();
/// The names of the sounds asked for after the first `count` (a `PlayCount` taken before), oldest first; only the
/// latest few dozen are kept.
std::vector<std::string> PlayedSince(int count);
bool IsPlaying(const std::string& name);
/// How many of that sound are heard at once.
int CopiesPlaying(const std::string& name);
void Stop(const std::string& name);
/// A muted sound or bus runs on unheard.
void SetMuted(const std::string& name, bool muted);

void StopBus(const std::string& bus);
void SetBusMuted(const std::string& bus, bool muted);
/// From 0 to 1.
void SetBusVolume(const std::string& bus, float volume);
float BusVolume(const std::string& bus);
void StopAll();

/// How loud the sound is heard now, from 0 to 1.
float Loudness(const std::string& name);

}  // namespace Engine::Audio
