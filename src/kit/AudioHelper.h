#pragma once

#include <string>

#include "MasterData/Enums.h"
#include "kit/Sounds.h"

/// Plays the game's sounds by name. Voices follow the effects' switch and volume.
namespace Lurewick::AudioHelper {

bool IsActive();
void SetActive(bool active);
bool IsBgmActive();
void SetBgmActive(bool active);
bool IsFxActive();
void SetFxActive(bool active);

void Play(Fx fx);
void Play(Voice voice);
void PlayToStringName(const std::string& groupName);
/// The music that was played last is not started again.
void Play(Bgm bgm);
void Stop(Fx fx);
void Stop(Voice voice);
void StopToStringCombine(const std::string& groupName);
void Stop(Bgm bgm);
void SetLastPlayedBgm(Bgm bgm);

/// Any other type than the four main characters changes nothing.
void SetSelectedMcBgmByMcType(MasterData::SupporterType type);
void PlaySelectedMcBgm();
void StopSelectedMcBgm();

bool IsPlayingSound(const std::string& groupName);
/// For a narrator's line: whether one of the others is playing.
bool CheckPlayingOtherFxNarrator(Fx fx);

void MuteBus(Bus bus);
void UnmuteBus(Bus bus);
void StopBus(Bus bus);
void StopBusAll();
void SetBgmVolume(float volume);
void SetFxVolume(float volume);
void MuteAll();
void UnmuteAll();
void Mute(Bgm bgm);
void Mute(Fx fx);
void Mute(Voice voice);
void Unmute(Bgm bgm);
void Unmute(Fx fx);
void Unmute(Voice voice);

}  // namespace Lurewick::AudioHelper
