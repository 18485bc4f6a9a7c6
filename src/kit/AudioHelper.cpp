/*
 * Puts the player's sound switches in front of the audio engine, which knows sounds and buses by
 * name. One shared AudioState holds a main switch, one for music and one for effects, plus the
 * music last played and the supporter tune selected. Playing, stopping and muting single sounds
 * does nothing while the matching switch is off; the calls for a whole bus and the volumes go
 * through regardless.
 */
#include "kit/AudioHelper.h"

#include <utility>

#include "BaseFrame/Namespace.h"
#include "engine/audio/Audio.h"
#include "engine/core/PerRun.h"

namespace Lurewick::AudioHelper {
namespace {

struct AudioState {
    bool isActive = true, isBgmActive = true, isFxActive = true;
    Bgm lastPlayedBgm = Bgm::None;
    Bgm selectedMcBgm = Bgm::bgm_supporter01;
};

AudioState& State() { return PerRun<AudioState>(); }
bool MusicIsOn() { return IsActive() && IsBgmActive(); }
bool EffectsAreOn() { return IsActive() && IsFxActive(); }

template <class Sound>
void SetMuted(Sound sound, bool muted) {
    if (std::is_same_v<Sound, Bgm> ? MusicIsOn() : EffectsAreOn()) Audio::SetMuted(EnumName(sound), muted);
}

// A bus whose switch is off is passed over, for muting and unmuting alike.
void SetAllMuted(bool muted) {
    for (const Bus bus : EnumValues<Bus>()) {
        if (bus == Bus::bgm ? MusicIsOn() : EffectsAreOn()) Audio::SetBusMuted(EnumName(bus), muted);
    }
}

}  // namespace

bool IsActive() { return State().isActive; }
bool IsBgmActive() { return State().isBgmActive; }
bool IsFxActive() { return State().isFxActive; }

void SetActive(bool active) {
    // The switch is set before the click is played, because Play checks it. The click stays silent
    // if effects are off on their own.
    State().isActive = active;
    active ? Play(Fx::fx_btn_sub) : Audio::StopAll();
}

void SetBgmActive(bool active) {
    State().isBgmActive = active;
    if (!active) return StopBus(Bus::bgm);
    // Stopping the bus left the last music on record, so it can be resumed here. The record is
    // emptied first because Play ignores music that equals it; Play then enters it again. While
    // the main switch is off the record is left as it is.
    if (IsActive()) Play(std::exchange(State().lastPlayedBgm, Bgm::None));
}

void SetFxActive(bool active) {
    State().isFxActive = active;
    if (active) return Play(Fx::fx_btn_sub);
    StopBus(Bus::fx);
    StopBus(Bus::voice);
}

void Play(Fx fx) { PlayToStringName(EnumName(fx)); }
void Play(Voice voice) { PlayToStringName(EnumName(voice)); }

void PlayToStringName(const std::string& groupName) {
    if (EffectsAreOn() && !groupName.empty() && groupName != EnumName(Fx::None)) Audio::Play(groupName);
}

void Play(Bgm bgm) {
    if (!MusicIsOn() || bgm == Bgm::None || bgm == State().lastPlayedBgm) return;
    // Recorded only if the engine accepted it, so that music which failed to start can be
    // requested again.
    if (Audio::Play(EnumName(bgm))) SetLastPlayedBgm(bgm);
}

void Stop(Fx fx) { StopToStringCombine(EnumName(fx)); }
void Stop(Voice voice) { StopToStringCombine(EnumName(voice)); }

void StopToStringCombine(const std::string& groupName) {
    if (EffectsAreOn()) Audio::Stop(groupName);
}

void Stop(Bgm bgm) {
    if (!MusicIsOn()) return;
    Audio::Stop(EnumName(bgm));
    // Stopping some other music must not erase the record of the one that is playing.
    if (State().lastPlayedBgm == bgm) SetLastPlayedBgm(Bgm::None);
}

void SetLastPlayedBgm(Bgm bgm) { State().lastPlayedBgm = bgm; }

void SetSelectedMcBgmByMcType(MasterData::SupporterType type) {
    using enum MasterData::SupporterType;
    if (type < Mc1 || type > Mc4) return;
    // Counts on from bgm_supporter01, Mc1 giving that tune itself, so the four tunes must stay
    // consecutive in Bgm and in the order of the characters. Only the choice changes here. Stop
    // the old tune first, as StopSelectedMcBgm looks up the new choice.
    State().selectedMcBgm = static_cast<Bgm>(ToInt(Bgm::bgm_supporter01) + ToInt(type) - ToInt(Mc1));
}

void PlaySelectedMcBgm() { Play(State().selectedMcBgm); }

void StopSelectedMcBgm() {
    if (!MusicIsOn()) return;
    Stop(State().selectedMcBgm);
    // Clears the record whatever it holds, so the next request for music is not taken for a
    // repeat.
    SetLastPlayedBgm(Bgm::None);
}

bool IsPlayingSound(const std::string& groupName) { return Audio::IsPlaying(groupName); }

// A sound that is not one of these lines gives false, and the line itself does not count when it
// is already playing.
bool CheckPlayingOtherFxNarrator(Fx fx) {
    constexpr std::array Lines{Fx::fx_narrator_fight, Fx::fx_narrator_attack01, Fx::fx_narrator_attack02,
                               Fx::fx_narrator_attack03, Fx::fx_narrator_suffer};
    if (std::ranges::find(Lines, fx) == Lines.end()) return false;
    return std::ranges::any_of(Lines, [fx](Fx other) { return other != fx && IsPlayingSound(EnumName(other)); });
}

void MuteBus(Bus bus) { Audio::SetBusMuted(EnumName(bus), true); }
void UnmuteBus(Bus bus) { Audio::SetBusMuted(EnumName(bus), false); }
void StopBus(Bus bus) { Audio::StopBus(EnumName(bus)); }

void StopBusAll() {
    for (const Bus bus : EnumValues<Bus>()) StopBus(bus);
    SetLastPlayedBgm(Bgm::None);
}

void SetBgmVolume(float volume) { Audio::SetBusVolume(EnumName(Bus::bgm), volume); }

void SetFxVolume(float volume) {
    Audio::SetBusVolume(EnumName(Bus::fx), volume);
    Audio::SetBusVolume(EnumName(Bus::voice), volume);
}

void MuteAll() { SetAllMuted(true); }
void UnmuteAll() { SetAllMuted(false); }
void Mute(Bgm bgm) { SetMuted(bgm, true); }
void Mute(Fx fx) { SetMuted(fx, true); }
void Mute(Voice voice) { SetMuted(voice, true); }
void Unmute(Bgm bgm) { SetMuted(bgm, false); }
void Unmute(Fx fx) { SetMuted(fx, false); }
void Unmute(Voice voice) { SetMuted(voice, false); }

}  // namespace Lurewick::AudioHelper
