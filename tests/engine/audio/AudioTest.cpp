/*
 * Plays sounds by name and checks which are still running, how loud they are and what was asked
 * for, then checks the synthesiser by counting waves. Sounds are grouped into buses such as "bgm"
 * and "fx", which can be stopped, muted or set in volume together. Time moves only through the
 * player's waits, so a sound's end is checked after waiting.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Synthesiser.h"
#include "engine/host/Window.h"
#include "tests/support/ScreenTest.h"

namespace Engine {
namespace {

using Sound = Testing::ScreenTest;

TEST_F(Sound, MusicPlaysOneTrackAtATimeAndEffectsEnd) {
    // The order matters: bgm_landing comes last and replaces bgm_title, while effects and the
    // voice play alongside.
    for (const char* name : {"bgm_title", "fx_env_sea", "fx_btn_main", "voice_home_mc02", "bgm_landing"})
        EXPECT_TRUE(Audio::Play(name));
    EXPECT_FALSE(Audio::IsPlaying("bgm_title"));
    EXPECT_TRUE(Audio::IsPlaying("voice_home_mc02"));

    player.Wait(10);
    EXPECT_FALSE(Audio::IsPlaying("fx_btn_main"));
    // The sea outlasts the wait of 10 that ends the button sound, so it has to be stopped through
    // its bus. That leaves the music running.
    EXPECT_TRUE(Audio::IsPlaying("fx_env_sea"));
    Audio::StopBus("fx");
    EXPECT_FALSE(Audio::IsPlaying("fx_env_sea"));
    EXPECT_TRUE(Audio::IsPlaying("bgm_landing"));

    player.ExpectError("Missing sound 'fx_nothing'");
    EXPECT_FALSE(Audio::Play("fx_nothing"));
}

// A touch that plays nothing can be told from one whose sound is already over or was refused as a repeat.
TEST_F(Sound, WhatWasAskedForSinceAMarkIsKept) {
    Audio::Play("fx_env_sea");
    // The mark is the number of plays so far, so the sea sound asked for before it is left out.
    const int mark = Audio::PlayCount();
    EXPECT_TRUE(Audio::PlayedSince(mark).empty());
    for (const char* name : {"fx_btn_main", "fx_env_sea", "fx_btn_main"}) Audio::Play(name);
    player.Wait(10);
    EXPECT_EQ(Audio::PlayedSince(mark), (std::vector<std::string>{"fx_btn_main", "fx_env_sea", "fx_btn_main"}));
    // Moving the mark on by 2 skips the first two of the three requests.
    EXPECT_EQ(Audio::PlayedSince(mark + 2), std::vector<std::string>{"fx_btn_main"});
    for (int more = 0; more < 100; ++more) Audio::Play("fx_btn_main");
    // By now 103 plays have been asked for since the mark, of which 64 are kept.
    EXPECT_EQ(Audio::PlayedSince(mark).size(), 64u) << "only the latest are kept";
}

TEST_F(Sound, MutingKeepsTheBusVolume) {
    Audio::Play("bgm_title");
    Audio::SetBusVolume("bgm", 0.4f);
    Audio::SetBusMuted("bgm", true);
    EXPECT_EQ(Audio::Loudness("bgm_title"), 0);
    // The volume of 0.4 was set before muting and must come back without being set again.
    Audio::SetBusMuted("bgm", false);
    EXPECT_EQ(Audio::Loudness("bgm_title"), 0.4f);
}

/// The parameter is the audio driver: one that works, and one that is not there.
class SoundDevice : public Sound, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundDevice, GamePlaysOn) {
    // SDL reads both variables as it starts up, so they must be set before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    Window::Open("test", 64, 64);
    Audio::Play("fx_rod_spool");
    // Fifty taps 0.05 apart cover 2.5 seconds. The spool sound must still count as playing, even
    // with no working device.
    for (int i = 0; i < 50; ++i) {
        Audio::Play("fx_btn_tap");
        player.Wait(0.05f);
    }
    EXPECT_TRUE(Audio::IsPlaying("fx_rod_spool"));
}
INSTANTIATE_TEST_SUITE_P(, SoundDevice, ::testing::Values("dummy", "absent"));

TEST(Synthesiser, PlaysNotesAtTheirPitch) {
    const float pitch = ParsePitch("C#5");
    const auto samples = Synthesise({.Length = 1, .Tones = {{.Length = 1, .Pitch = pitch, .EndPitch = pitch}}});
    int rises = 0;
    // Counts crossings from below zero to zero or above, one for each wave.
    for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;

    // C#5 is about 554.37 Hz, so one second holds 554 rises, give or take one at the ends.
    EXPECT_NEAR(rises, 554, 1);
    EXPECT_EQ(ParsePitch("Db5"), pitch);
    EXPECT_THROW(ParsePitch("H2"), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
