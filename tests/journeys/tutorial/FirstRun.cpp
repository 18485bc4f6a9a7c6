#include "engine/async/Time.h"
#include "engine/inject/Inject.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "state/fight/FightingViewModel.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

class FirstRun : public Journey {
protected:
    void ListenToDialogue() {
        player.WaitFor("dialogue_style1/dialogText");
        while (player.Sees("dialogue_style1/dialogText")) player.Tap("dialogue_style1/continueButton");
    }

    /// Waits for the host's box with these words, and closes it.
    void Read(const std::string& words, const std::string& screenshot = {}) {
        player.WaitFor("tutorialBox/'" + words + "'", 60);
        if (!screenshot.empty()) Photograph(screenshot);
        player.Tap("mediumCloseButton");
    }

    void ReelUntilTold(const std::string& words, const std::string& screenshot = {}) {
        angler.Reel([this] { return player.Sees("mediumCloseButton"); });
        Read(words, screenshot);
    }

    /// Presses the one control that the overlay leaves within reach.
    void FollowFinger(const std::string& screenshot = {}) {
        const auto* finger = player.WaitFor("focus/touchMeObject");
        if (!screenshot.empty()) Photograph(screenshot);
        player.TapAt(finger->GetTransform()->Position());
    }

    void Photograph(const std::string& name) {
        player.Wait(0.4f);
        player.Screenshot(name);
    }

    void WalkThroughGear() {
        ListenToDialogue();
        Read("menu", "tutorial_home");
        player.Back();
        FollowFinger("tutorial_focus_menu");
        Read("Your rods");
        player.Back();
        FollowFinger("tutorial_focus_gear");
        Read("each kind of fish");
        FollowFinger("tutorial_focus_cell");
        Read("head home", "tutorial_gear");
        FollowFinger();
        player.WaitUntilGone("equipment_page");
        player.SettleAtHome();
    }

    /// Back at the title as one whose tutorial fight the server has taken, and on through the walk.
    void ComeBackForTheWalk() {
        server.Prepare({"tutorial_step,1"});
        player.Restart(Page::Title);
        player.Tap("playButton");
        player.WaitFor("home_page", 60);
        WalkThroughGear();
    }

    /// The host's talk on the fishing-ready page, to the press on its start button.
    void GetReadyWithTheHost() {
        player.Tap("campaignButton");
        player.Tap("readyButton");
        Read("goal fish", "tutorial_ready");
        Read("size class");
        Read("Start");
        FollowFinger("tutorial_ready_start");
        player.Tap("episode_direction_page/skipButton");
        player.WaitForView("fighting_broadcast_page");
    }

    Angler angler{player};
};

TEST_F(FirstRun, LeadsANewcomerFromTheIntroToTheFirstBroadcast) {
    player.StartAt(Page::TutorialIntro);
    player.Wait(5.5f);
    player.Screenshot("tutorial_intro_boat");
    player.Wait(4);
    player.Screenshot("tutorial_intro_cast");
    player.WaitFor("'audition'");
    player.Tap("continueButton");
    Photograph("dialogue_style1");
    ListenToDialogue();
    Read("cast your line", "tutorial_cast");

    // The first bite is missed. No clock runs, however long the player takes, and there is no way out.
    angler.Cast();
    Read("A bite", "tutorial_hook");
    Read("got away");
    player.Back();
    player.WaitFor("reelPointer");
    Photograph("tutorial_reel_pointer");
    EXPECT_EQ(player.TopView(), "fighting_tutorial_page");
    EXPECT_FALSE(player.Sees("minutes1Image"));
    EXPECT_FALSE(player.CanTap("pauseButton"));
    angler.Cast();
    Read("A bite");
    angler.Hook();
    angler.SetReelHeld(false);
    Read("Hooked");

    // Neither end of the gauge loses the fish.
    player.Wait(0.2f);
    angler.SetReelHeld(true);
    player.WaitFor("mediumCloseButton");
    angler.SetReelHeld(false);
    Read("tension");
    angler.SetReelHeld(true);
    player.WaitFor("'Too tight'");
    Photograph("tutorial_tension");
    player.WaitFor("mediumCloseButton");
    angler.SetReelHeld(false);
    Read("Strike", "tutorial_strike");
    player.Wait(30);
    EXPECT_TRUE(player.SeesText("Too slack"));

    ReelUntilTold("skill");
    FollowFinger("tutorial_skill");
    player.Wait(1);
    player.Screenshot("tutorial_skill_used");
    ReelUntilTold("Nearly there");
    angler.Reel();
    Read("four rods", "tutorial_catch");
    player.WaitForView("receive_reward_popup");
    EXPECT_EQ(player.FindAll("itemNameLabel").size(), 4u);
    player.Tap("okButton");

    player.WaitFor("home_page", 60);
    WalkThroughGear();

    // Nothing of the tutorial is left in the fight, the clock or the menu.
    const auto& fight = Engine::Resolve<Lurewick::FightingViewModel>();
    EXPECT_FALSE(fight.Fish.HookingDamage || fight.Fish.HookingHp || fight.Fish.HookingDistance);
    EXPECT_FALSE(fight.Tension.HookingTension || fight.Strike.HookingStrikeDuration);
    EXPECT_FALSE(fight.FishEvent.Suppressed || fight.Strike.ScoreLocked || fight.Skill.ScoreLocked);
    EXPECT_EQ(Engine::Time::Scale(), 1);
    player.Tap("menuButton");
    player.WaitForView("menu_popup");
    player.Wait(0.5f);
    player.Back();
    player.WaitForView("home_page");

    GetReadyWithTheHost();
    angler.CatchFish();
    EXPECT_LT(Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>().RemainTime, 175);

    player.Restart();
    EXPECT_TRUE(player.CanTap("menuButton"));
}

// However the round went, its result is talked through, in place of the advice that a round without a star brings,
// and leads on to the story. The next ready page has nothing more to say.
TEST_F(FirstRun, TheFirstRoundIsTalkedThroughToTheStory) {
    player.StartAt(Page::TutorialIntro);
    ComeBackForTheWalk();
    GetReadyWithTheHost();
    player.WaitUntil([&] { return player.CanTap("pauseButton"); }, "the first cast");
    Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
    player.WaitFor("confirmRewardButton", 60);
    player.Tap("confirmRewardButton");

    player.WaitForView("broadcast_round_result_popup");
    Read("star", "tutorial_round_result");
    Read("Gold");
    Read("Mara", "tutorial_round_result_story");
    player.WaitForView("mission_notification_popup");
    EXPECT_FALSE(player.Sees("broadcast_round_failure_popup")) << "no advice while the host talks";
    EXPECT_EQ(player.Text("missionNameText"), "The story begins");
    player.Tap("mission_notification_popup/confirmButton");
    player.WaitForView("mission_page");
    player.WaitFor("caption01");

    player.Restart();
    player.Tap("campaignButton");
    player.Tap("readyButton");
    player.Wait(2);
    EXPECT_FALSE(player.Sees("tutorialBox/mediumScriptLabel"));
    EXPECT_TRUE(player.CanTap("startButton"));
}

TEST_F(FirstRun, ResumesAtThePointThatTheServerHasAccepted) {
    player.StartAt(Page::TutorialIntro);
    player.Tap("skipButton");
    ListenToDialogue();
    player.WaitFor("'cast your line'");
    player.Restart(Page::TutorialIntro);

    ComeBackForTheWalk();
    EXPECT_TRUE(player.CanTap("menuButton"));
}

}  // namespace
}  // namespace Testing
