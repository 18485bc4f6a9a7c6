/*
 * Plays broadcast rounds by touch and by key, and checks what the fight shows, sounds and asks of
 * the server. The angler casts, hooks and reels in that order, while the test waits for states,
 * popups or objects to come into sight. A lost fish ends in the failure popup, whose retry button
 * brings the fight back to its ready state for the next cast. Some tests step in from outside,
 * with the clock's cheat, refused requests or a published reset, to reach moments that play alone
 * would bring late or not at all.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Settings.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "fighting/states/FightingPageController.h"
#include "kit/LocalizeHelper.h"
#include "tests/journeys/fight/FightJourney.h"

namespace Testing {
namespace {

using namespace Lurewick;
using namespace Lurewick::Fighting;
using testing::HasSubstr;

// Asked for by a cast, which fails if it gets no fish.
constexpr int GetFish = Packet::EpisodeGetFishPacket::Id;
constexpr int ReportCatch = Packet::EpisodeSuccessPacket::Id;

TEST_F(FightJourney, AFishIsCastForHookedReeledAndLandedByTouch) {
    StartRound();
    EXPECT_EQ(player.Text("roundText"), Engine::Format(LocalizeHelper::FromUI("SUI000034"), 1));
    Photograph("fight_challenge", 1);
    player.WaitFor("slateObject");
    Photograph("fight_slate", 0.4f);
    EXPECT_EQ(player.Text("caption"), LocalizeHelper::FromUI("SUI000056"));
    Photograph("fight_ready", 0.2f);
    // Takes away the requests so far, so that the list read after the landing holds what this
    // catch has sent.
    server.TakeRequests();

    // Whatever the hand does, the cast counts as perfect for the fish it brings.
    Fight().CastingResult = CastingDecisionResult::Normal;
    angler.Cast();
    angler.WaitForBite();
    EXPECT_EQ(Fight().CastingResult, CastingDecisionResult::Perfect);
    EXPECT_EQ(player.Text("caption"), LocalizeHelper::FromUI("SUI000063"));
    Photograph("fight_bite", 0.4f);
    // With true the angler waits for the pin and earns the bonus; without it he taps at the bite
    // and gets none.
    angler.Hook(true);
    ReelFor(1);
    EXPECT_EQ(GaugeDivisions(), 2) << "the two balls of the hooking bonus";

    // Reels until both hold in the same frame, so that the picture shows a worn fish and the
    // flight together.
    angler.Reel([&] { return Fight().Fish.GetNormalizedHp() < 0.7f && player.Sees("flight"); });
    Photograph("fight_play", 0.15f);
    const float gaugeLeft = Engine::RectTransform::Of(player.WaitFor("pinImage"))->ScreenRect().Left();
    for (Engine::GameObject* cell : player.FindAll("cellPool"))
        EXPECT_LT(Engine::RectTransform::Of(cell)->ScreenRect().Right(), gaugeLeft) << "a rival's cell under the gauge";
    angler.Reel([&] { return player.Sees("renderObj"); });
    ReelFor(0.7f);
    player.Screenshot("fight_strike");
    // Counted just before the strike line, so that balls earned earlier do not matter. The check
    // below asks for at least two more, which leaves room for others gained while reeling.
    const int before = GaugeDivisions();
    angler.Reel([&] { return player.Sees("strikePoints"); });
    ReelFor(0.8f);
    EXPECT_GE(GaugeDivisions(), before + 2) << "the first strike line's balls";

    angler.Reel();
    player.WaitFor("skipButton");
    Photograph("fight_landing", 0.7f);
    // The skip button is in sight but left alone, so the landing plays to its end.
    WaitForState(FightingState::Success);
    EXPECT_EQ(Fight().NumberOfSuccessCount, 1);
    EXPECT_EQ(player.Text("starConditionTweens"),
              Resolve<EpisodeViewModel>().GetStarRequireConditionString(nullptr, 0));
    // Other requests may come in between, and the order is free.
    EXPECT_THAT(server.TakeRequests(), testing::IsSupersetOf({GetFish, ReportCatch}));

    // The next fish is hooked without the bonus and reeled for only 0.3 seconds, so the gauge
    // should show just what this catch left.
    const int gauge = Fight().Skill.GetSkillPoint();
    Photograph("fight_success", 1.5f);
    player.Tap("continueButton");
    angler.Cast();
    angler.Hook();
    ReelFor(0.3f);
    EXPECT_EQ(GaugeDivisions(), gauge) << "the skill gauge lasts for the round";
}

TEST_F(FightJourney, EachWayOfLosingAFishHasItsOwnPopup) {
    StartRound();
    // Lets go of the reel so that the hold does not carry over into the next cast. The back key
    // must leave the popup standing, since its retry button is tapped right after; the wait for
    // the ready state lets the caller cast at once.
    const auto expectFailure = [&](const std::string& words) {
        player.WaitForView("fishing_failure_popup", 60);
        angler.SetReelHeld(false);
        EXPECT_THAT(player.Text("contentText"), HasSubstr(Stretch(words)));
        player.Back();
        player.Tap("retryButton");
        WaitForState(FightingState::Ready);
    };

    // Nobody answers the bite, so the time to hook runs out.
    angler.Cast();
    expectFailure(LocalizeHelper::FromSystemMessage("SSC000010"));

    angler.Cast();
    angler.Hook();
    // The hook leaves the finger on the reel, and holding on drives the tension up to the warning
    // and then to the loss.
    player.WaitFor("tensionWarningObject");
    player.Screenshot("fight_warning");
    expectFailure(LocalizeHelper::FromSystemMessage("SSC000019"));

    angler.Cast();
    angler.Hook();
    // Let go straight after the hook and not touched again, which is another way to lose and has
    // its own words.
    angler.SetReelHeld(false);
    expectFailure(LocalizeHelper::FromSystemMessage("SSC000021"));

    // Short taps keep the hook in, and hardly slow the fish.
    angler.Cast();
    angler.Hook();
    player.WaitFor("pinImage");
    // Past nine tenths of the line the distance warns on orange, in words that its ground lets be read.
    bool warned = false;
    while (angler.IsFighting()) {
        // Decided anew every tenth of a second: at a tension of 0.04 the reel is held for the next
        // tenth, at 0.2 it is let go.
        angler.SetReelHeld(angler.Tension() < 0.05f);
        player.Wait(0.1f);
        // On a line of 100 the checks wait for a distance of 92, a little past the mark. They run
        // once; after that the loop only keeps up the short taps until the fish is lost.
        if (warned || Fight().Fish.Distance.Value() < Fight().LineLength * 0.92f) continue;
        player.Screenshot("fight_distance_warning");
        warned = true;
        // Out there the fish swims under a rival's boat; its distance keeps off the rival's tag.
        const Engine::Transform* panel = player.Find("currentDistanceBg")->GetTransform()->Parent();
        // Measures the parent of the label's ground, and so the whole panel.
        const Engine::Rect distance = Engine::RectTransform::Of(panel->GetGameObject())->ScreenRect();
        for (Engine::GameObject* tag : player.FindAll("skillGauge"))
            EXPECT_FALSE(Engine::RectTransform::Of(tag)->ScreenRect().Overlaps(distance)) << tag->Path();
    }
    // Without this the loop could end before the checks in it had run.
    EXPECT_TRUE(warned);
    expectFailure(LocalizeHelper::FromSystemMessage("SSC000018"));
    // The loss has to stop the sounds of the warning and of the running line.
    EXPECT_FALSE(Audio::IsPlaying("fx_ui_warning02") || Audio::IsPlaying("fx_rod_unwind"));
}

TEST_F(FightJourney, TheHookRunsFourSecondsWarnsAtTwoAndPaysABonusOnlyAtThePin) {
    StartRound();
    angler.Cast();
    angler.WaitForBite();
    const auto* bar = player.Find("countDownSlider")->GetComponent<Engine::Slider>();
    EXPECT_EQ(bar->MaxValue(), 4);
    EXPECT_NEAR(bar->Value(), 4, 0.1f);
    // From 4 on the bar, 1.5 seconds leave 2.5, still short of the warning.
    player.Wait(1.5f);
    EXPECT_NEAR(bar->Value(), 2.5f, 0.1f) << "a second of the bar is a second of the game";
    EXPECT_FALSE(Audio::IsPlaying("fx_ui_warning01"));
    // Now 2.1 seconds have passed and 1.9 are left, just under the two.
    player.Wait(0.6f);
    EXPECT_TRUE(Audio::IsPlaying("fx_ui_warning01")) << "the warning at two seconds left";
    // This makes 3.8 seconds in all, with 0.2 left.
    player.Wait(1.7f);
    EXPECT_NE(player.TopView(), "fishing_failure_popup") << "still within the four seconds";
    // The last 0.2 seconds end within this wait, so the popup must come on time.
    player.WaitForView("fishing_failure_popup", 0.5f);
    EXPECT_THAT(player.Text("contentText"), HasSubstr(Stretch(LocalizeHelper::FromSystemMessage("SSC000010"))));
    player.Tap("retryButton");
    WaitForState(FightingState::Ready);

    // The pin lies between 1.2 and 2.8 seconds on the bar, so a tap at the bite is far from it.
    angler.Cast();
    angler.Hook();
    EXPECT_FALSE(Fight().HasHookingBonus);
    // Gives this fish up, to try again with a hook at the pin.
    angler.SetReelHeld(false);
    player.WaitForView("fishing_failure_popup", 60);
    player.Tap("retryButton");
    WaitForState(FightingState::Ready);
    angler.Cast();
    angler.Hook(true);
    EXPECT_TRUE(Fight().HasHookingBonus);
}

TEST_F(FightJourney, SpaceIsAFingerOnTheReelAndThePauseFreezesClockAndFish) {
    StartRound();
    player.WaitFor("caption");
    // Stands in for the tap that casts.
    player.HitKey(Key::Space);
    angler.WaitForBite();
    // Pressed at the bite and kept down: the one press hooks the fish and goes on reeling, which
    // the tension a second later shows.
    Input::PressKey(Key::Space);
    WaitForState(FightingState::Play);
    player.Wait(1);
    EXPECT_GT(angler.Tension(), 0.6f);
    Input::ReleaseKey(Key::Space);
    ReelFor(3);
    angler.SetReelHeld(false);

    player.Back();
    // The runtime stops and resumes while the pause popup is on its way. The game's own pause must
    // come through that unchanged.
    Runtime::SetPaused(true);
    Runtime::SetPaused(false);
    player.WaitForView("fighting_pause_popup");
    // Noted under the popup. More than twelve seconds pass before they are compared, so a clock or
    // fish still running would show.
    const int time = Clock().RemainTime;
    const float distance = Fight().Fish.Distance.Value(), tension = Fight().Tension.Normalized.Value();
    Input::PressKey(Key::Space);
    player.Wait(10);
    // A key held down under the popup must not reach the reel.
    EXPECT_FALSE(Fight().IsReelPress.Value());
    Input::ReleaseKey(Key::Space);
    player.Tap("giveUpButton");
    // Cancelling leads back to the pause popup, and the fight must stay frozen there as well.
    player.Tap("cancelButton");
    player.Wait(2);
    EXPECT_EQ(Clock().RemainTime, time);
    EXPECT_NEAR(Fight().Fish.Distance.Value(), distance, 0.01f);
    EXPECT_NEAR(Fight().Tension.Normalized.Value(), tension, 0.001f);

    player.Tap("fighting_pause_popup/continueButton");
    EXPECT_TRUE(Audio::IsPlaying("fx_btn_sub"));
    player.WaitForView("fighting_broadcast_page");
    ReelFor(2);
    EXPECT_LT(Clock().RemainTime, time);

    angler.SetReelHeld(false);
    player.Tap("pauseButton");
    player.Tap("giveUpButton");
    player.Tap("okButton");
    // The sound has to be heard first, or the check that it is silent at home would prove nothing.
    player.WaitUntil([] { return Audio::IsPlaying("fx_rod_unwind"); }, "the reel's sound given back by the pause");
    player.WaitUntilGone("fighting_broadcast_page");
    player.SettleAtHome();
    player.Screenshot("home_page_after_give_up");
    EXPECT_GT(WorldRenderer::LastFrame().Triangles, 0) << "the home's harbour, drawn behind it once the fight has gone";
    // The pause must not leave the game's time slowed or stopped.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Audio::IsPlaying("fx_rod_unwind"));

    // The next round starts clean.
    OpenRound();
    // Same game, no new start: anything left over from the round given up would get in the way of
    // this catch.
    angler.CatchFish();
}

TEST_F(FightJourney, AFishOnTheLineGetsInjuryTime) {
    StartRound();
    angler.Cast();
    angler.Hook();
    // Leaves the last seconds to run, as the ten seconds announced next show.
    Clock().SetCheatTimeOver();
    angler.Reel([&] { return player.Sees("remainLastInfo"); });
    EXPECT_EQ(player.Text("remainLastInfo"), Engine::Format(LocalizeHelper::FromUI("SUI000077"), 10));
    ReelFor(0.4f);
    player.Screenshot("fight_last_seconds");
    // Reeling on keeps the fish on the line while the time runs out, which is what brings the
    // injury time.
    angler.Reel([&] { return player.Sees("injuryTimeObj"); });
    ReelFor(0.5f);
    player.Screenshot("fight_injury_time");
    EXPECT_FALSE(Clock().TimeOver.Value());

    angler.SetReelHeld(false);
    // The fish is lost in injury time, so retry has to end the round within two seconds instead of
    // allowing another cast.
    player.Tap("retryButton");
    player.WaitFor("finishObj", 2);
    Photograph("fight_time_up", 0.5f);
    EXPECT_FALSE(player.CanTap("pauseButton"));
    WaitForState(FightingState::Result);
}

TEST_F(FightJourney, TimeRunningOutClosesTheFailurePopup) {
    StartRound();
    angler.Cast();
    player.WaitForView("fishing_failure_popup");
    // The popup is still open here and nobody taps it, so the end of the time has to close it.
    Clock().SetCheatTimeOver();
    player.WaitFor("finishObj");
    player.WaitUntilGone("fishing_failure_popup", 1);
}

TEST_F(FightJourney, ARefusedFishIsAskedForThreeTimesAndThenTheCastFails) {
    constexpr int Refusal = 101;
    StartRound();
    // One refusal is used up by each request, so all three attempts fail.
    for (int refusal = 0; refusal < 3; ++refusal) server.RefuseNext(GetFish, Refusal);
    angler.Cast();
    player.WaitForView("fishing_failure_popup");
    EXPECT_THAT(player.Text("contentText"), HasSubstr(Stretch(LocalizeHelper::FromSystemMessage("FIGHT_NO_FISH"))));
    // Exactly three: the cast gives up without a fourth request.
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), GetFish), 3);

    player.Tap("retryButton");
    // A single refusal is made good by asking again, and the catch goes through.
    server.RefuseNext(GetFish, Refusal);
    angler.CatchFish();
    player.Tap("skipButton");
    WaitForState(FightingState::Success);
}

TEST_F(FightJourney, ARestartInTheMiddleOfABiteLeavesNothingBehind) {
    StartRound();
    angler.Cast();
    WaitForState(FightingState::Hooking);
    // Sent while the fish waits to be hooked, when the bite's countdown and the fish are both
    // there to be cleared away.
    Broker::Publish(FightingPageController::ResetControllerMessage{});
    WaitForState(FightingState::Entry);
    WaitForState(FightingState::Ready);
    // Long enough to tell one clock from two: a second one left over from before the reset would
    // have taken the time below 169.
    player.Wait(10.5f);
    EXPECT_EQ(Clock().RemainTime, 169) << "one clock, from its first tick on";
    // The fish that had bitten must be gone before the next cast.
    EXPECT_FALSE(Fight().FishController);
    angler.CatchFish();
}

TEST_F(FightJourney, ACaptainsRoundFitsANarrowJapaneseScreen) {
    // Set before the start, so that the game comes up in Japanese. StartRound is not used, because
    // the screen size and the round have to be set between reaching home and opening the page.
    Settings::Set("device.locale", "ja_JP");
    player.PhotographsViews = false;
    player.StartAt(Page::Home, {"clear_rounds,4", "supporter,Mc1,1"});
    Screen::SetPixelSize(1024, 768);
    // The commands above clear four rounds, so the last playable one lies beyond the first; it has
    // to show an npcNameLabel in place of a fish's name.
    Resolve<EpisodeViewModel>().SetRound(Resolve<EpisodeViewModel>().PlayableLastRoundModel());
    OpenRound();
    player.WaitFor("npcNameLabel");
    EXPECT_FALSE(player.Sees("fishNameLabel"));
    Photograph("fight_ja_challenge", 1);
    angler.Cast();
    angler.WaitForBite();
    Photograph("fight_ja_bite", 0.4f);
    // The bite is left unanswered to bring up the popup.
    player.WaitForView("fishing_failure_popup");
    Photograph("fight_ja_failure", 0.4f);
    player.Tap("retryButton");
    player.Tap("pauseButton");
    Photograph("fight_ja_pause", 0.6f);
    player.Tap("fighting_pause_popup/settingButton");
    // Closing the settings has to lead back to the pause popup, whose help button is tapped next.
    player.Tap("setting_popup/closeButton");
    player.Tap("fighting_pause_popup/helpButton");
    player.WaitForView("guide_popup");
}

}  // namespace
}  // namespace Testing
