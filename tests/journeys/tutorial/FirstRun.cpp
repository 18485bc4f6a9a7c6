#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/core/Lists.h"
#include "engine/inject/Inject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Spotlight.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/LocalizeHelper.h"
#include "state/fight/FightingViewModel.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

class FirstRun : public Journey {
protected:
    /// Whoever speaks, on either side, the name stands where the box shows it.
    void ListenToDialogue() {
        player.WaitFor("dialogue_style1/dialogText");
        const auto tag = [&]() -> std::optional<Engine::Rect> {
            const Engine::GameObject* name = player.Find("dialogue_style1/npcNameText");
            if (!name) return std::nullopt;
            return Engine::RectTransform::Of(name)->ParentRect()->ScreenRect();
        };
        const std::optional<Engine::Rect> first = tag();
        ASSERT_TRUE(first);
        for (int line = 0; player.Sees("dialogue_style1/dialogText"); ++line) {
            if (const auto now = tag()) EXPECT_EQ(now->x, first->x);
            if (line == 1) player.Screenshot("dialogue_style1");
            player.Tap("dialogue_style1/continueButton");
        }
    }

    /// Waits for the host's box with that line of the tutorial's script, in whatever language the game speaks, and
    /// closes it. `lit` is what the line is about: the box's shade leaves it bright, and the box keeps off it.
    /// `about` is what else the line talks of: the box covers none of its words. Under `inSight`, the box covers no
    /// heading and none of the buttons that lead on from the screen.
    void Read(const std::string& line, const std::string& screenshot = {}, const std::string& lit = {},
              const std::string& about = {}, const std::string& inSight = {}) {
        Look(line, screenshot, lit, about, inSight);
        player.Tap("mediumCloseButton");
    }

    /// As Read, but leaves the box open; its place on the screen.
    Engine::Rect Look(const std::string& line, const std::string& screenshot = {}, const std::string& lit = {},
                      const std::string& about = {}, const std::string& inSight = {}) {
        WaitForLine("tutorialBox/mediumScriptLabel", line);
        if (!screenshot.empty()) Photograph(screenshot);
        const auto* shade = player.Find("tutorialBox/shade")->GetComponent<Engine::Spotlight>();
        const Engine::Rect hole = shade->Hole();
        if (!lit.empty()) {
            EXPECT_TRUE(shade->Reveals(*player.WaitFor(lit))) << line << " lights " << lit;
        }
        const Engine::Rect box = Engine::KeepClear::Footprint(*player.Find("tutorialBox/content")->GetTransform());
        EXPECT_FALSE(box.Overlaps(hole)) << "the box of " << line << " covers what it is about";
        if (!about.empty()) {
            for (const auto* text : player.Find(about)->GetComponentsInChildren<Engine::Text>()) {
                if (text->PlainText().empty()) continue;
                EXPECT_FALSE(box.Overlaps(Engine::Ui::VisibleRect(*text->GetRectTransform())))
                    << "the box of " << line << " covers \"" << text->PlainText() << "\", which it talks of";
            }
        }
        if (!inSight.empty()) ExpectInSight(box, line, inSight);
        return box;
    }

    /// As Read, over a grid of tiles that may be too full to leave the box a place of its own: the box cuts no tile,
    /// and hides no more than one, whole, which the line does not light.
    void ReadOverTiles(const std::string& line, const std::string& screenshot, const std::string& lit,
                       const std::string& grid) {
        const Engine::Rect box = Look(line, screenshot, lit);
        int hidden = 0;
        for (const auto* tile : player.Find(grid)->GetComponentsInChildren<Engine::Button>()) {
            const Engine::Rect shown = Engine::Ui::VisibleRect(*tile->GetRectTransform());
            if (!box.Overlaps(shown) || Engine::KeepClear::IsGround(shown)) continue;
            ++hidden;
            EXPECT_EQ(box.Intersection(shown), shown)
                << "the box of " << line << " cuts the tile " << tile->GetGameObject()->Name();
        }
        EXPECT_LE(hidden, 1) << "the box of " << line << " hides " << hidden << " tiles";
        player.Tap("mediumCloseButton");
    }

    /// Where the place that the line's row names leaves what the line is about in sight and cuts nothing in two, the
    /// box lies there: under that place's anchor, at the anchor's own point and at the box's full width.
    void ExpectAtTheRowsPlace(const std::string& line, const std::string& anchor) {
        const auto* box = Engine::RectTransform::Of(player.Find("tutorialBox/content"));
        EXPECT_EQ(box->Parent()->GetGameObject()->Name(), anchor) << "the box of " << line << "'s place";
        EXPECT_NEAR(box->LocalPosition().x, 0, 0.5f) << line;
        EXPECT_NEAR(box->LocalPosition().y, 0, 0.5f) << line;
        EXPECT_EQ(box->Width(), FullWidth) << line;
    }
    static constexpr float FullWidth = 800;

    /// A line of the fight's, which talks of reeling: its box leaves the reel button, the fish's distance and the
    /// anglers' name tags in sight.
    void ReadInFight(const std::string& line, const std::string& screenshot, const std::string& lit,
                     const std::string& rowsPlace = {}) {
        const Engine::Rect box = Look(line, screenshot, lit);
        if (!rowsPlace.empty()) ExpectAtTheRowsPlace(line, rowsPlace);
        EXPECT_FALSE(box.Overlaps(Engine::Ui::VisibleRect(*Engine::RectTransform::Of(player.Find("reelButton")))))
            << "the box of " << line << " covers the reel button";
        const auto* distance = Engine::RectTransform::Of(player.Find("healthPointFillImage"))->Parent();
        EXPECT_FALSE(box.Overlaps(Engine::Ui::VisibleRect(*Engine::RectTransform::Of(distance->GetGameObject()))))
            << "the box of " << line << " covers the fish's distance";
        const std::vector<Engine::Rect> tags = Engine::ClearZone::Boxes("nameTags");
        EXPECT_GE(tags.size(), 3u) << "the rivals' tags are shown";
        for (const Engine::Rect& tag : tags)
            EXPECT_FALSE(box.Overlaps(tag))
                << "the box of " << line << " covers a name tag at " << tag.x << ", " << tag.y;
        player.Tap("mediumCloseButton");
    }

    void ExpectInSight(const Engine::Rect& box, const std::string& line, const std::string& view) {
        int headings = 0;
        for (const auto* text : player.Find(view)->GetComponentsInChildren<Engine::Text>()) {
            if (!text->IsHeading() || text->PlainText().empty()) continue;
            ++headings;
            EXPECT_FALSE(box.Overlaps(Engine::Ui::VisibleRect(*text->GetRectTransform())))
                << "the box of " << line << " covers the heading \"" << text->PlainText() << "\"";
        }
        EXPECT_GE(headings, 2) << view << " shows its headings";
        int buttons = 0;
        for (const auto* button : player.Find(view + "/buttonGroup")->GetComponentsInChildren<Engine::Button>()) {
            const Engine::Rect shown = Engine::Ui::VisibleRect(*button->GetRectTransform());
            if (shown.IsEmpty()) continue;
            ++buttons;
            EXPECT_FALSE(box.Overlaps(shown))
                << "the box of " << line << " covers the button " << button->GetGameObject()->Name();
        }
        EXPECT_GE(buttons, 2) << view << " shows its buttons";
    }

    void WaitForLine(const std::string& label, const std::string& line) {
        const std::string words = Lurewick::LocalizeHelper::FromDescription(line);
        player.WaitUntil([&] { return Says(label, words); }, label + " to say " + line, 60);
    }
    bool Says(const std::string& label, const std::string& words) const {
        const auto* text = player.Find(label);
        return text && text->GetComponent<Engine::Text>()->GetText() == words;
    }

    void ReelUntilTold(const std::string& line, const std::string& screenshot = {}, const std::string& lit = {}) {
        angler.Reel([this] { return player.Sees("mediumCloseButton"); });
        Read(line, screenshot, lit);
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
        Read("SDE_TUTORIAL_BOX_MENU", "tutorial_home", "menuButton");
        player.Back();
        FollowFinger("tutorial_focus_menu");
        // The menu leaves no room beside it for the box at its full width: narrowed, it still cuts no other tile.
        ReadOverTiles("SDE_TUTORIAL_BOX_INVENTORY", "tutorial_inventory", "inventoryButton", "menu_popup");
        player.Back();
        FollowFinger("tutorial_focus_gear");
        Read("SDE_TUTORIAL_BOX_GEAR", "tutorial_gear_cell", "gearGridContent/gear[0]");
        FollowFinger("tutorial_focus_cell");
        Read("SDE_TUTORIAL_BOX_HOME", "tutorial_gear", "homeButton", "equipGradeBtn");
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
        Read("SDE_TUTORIAL_BOX_READY", "tutorial_ready", "goalFacts");
        Read("SDE_TUTORIAL_BOX_READY_FITNESS", "tutorial_ready_fitness", "fitnessDetail");
        Read("SDE_TUTORIAL_BOX_READY_START", "tutorial_ready_start_box", "startButton");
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
    player.WaitFor("dialogue_style1/dialogText");
    player.Tap("continueButton");
    Photograph("dialogue_style1");
    ListenToDialogue();
    Look("SDE_TUTORIAL_BOX_CAST", "tutorial_cast", "reelButton");
    ExpectAtTheRowsPlace("SDE_TUTORIAL_BOX_CAST", "anchorMiddle");
    player.Tap("mediumCloseButton");
    EXPECT_TRUE(Engine::Audio::IsPlaying("bgm_ui_episode")) << "the intro's music goes on into the fight";

    // The first bite is missed. No clock runs, however long the player takes, and there is no way out.
    angler.Cast();
    Read("SDE_TUTORIAL_BOX_HOOK", "tutorial_hook", "reelButton");
    Read("SDE_TUTORIAL_BOX_HOOK_AGAIN", "tutorial_hook_again", "reelButton");
    player.Back();
    player.WaitFor("reelPointer");
    Photograph("tutorial_reel_pointer");
    EXPECT_EQ(player.TopView(), "fighting_tutorial_page");
    EXPECT_FALSE(player.Sees("minutes1Image"));
    EXPECT_FALSE(player.CanTap("pauseButton"));
    angler.Cast();
    Read("SDE_TUTORIAL_BOX_HOOK", {}, "reelButton");
    angler.Hook(true);
    angler.SetReelHeld(false);
    // Its row puts it at the foot of the screen, which leaves the reel button in sight.
    ReadInFight("SDE_TUTORIAL_BOX_REEL_BONUS", "tutorial_reel", "reelButton", "anchorBottom");

    // Neither end of the gauge loses the fish.
    player.Wait(0.2f);
    angler.SetReelHeld(true);
    player.WaitFor("mediumCloseButton");
    angler.SetReelHeld(false);
    Read("SDE_TUTORIAL_BOX_TENSION", "tutorial_tension_box", "tensionGaugeBarController");
    angler.SetReelHeld(true);
    WaitForLine("tensionWarningBox/smallScriptLabel", "SDE_TUTORIAL_BOX_TENSION_HIGH");
    Photograph("tutorial_tension");
    player.WaitFor("mediumCloseButton");
    angler.SetReelHeld(false);
    ReadInFight("SDE_TUTORIAL_BOX_STRIKE", "tutorial_strike", "tensionGaugeBarController");
    player.Wait(30);
    EXPECT_TRUE(Says("tensionWarningBox/smallScriptLabel",
                     Lurewick::LocalizeHelper::FromDescription("SDE_TUTORIAL_BOX_TENSION_LOW")));

    ReelUntilTold("SDE_TUTORIAL_BOX_SKILL", "tutorial_skill_box", "mainButton");
    // The skill reaches all three rivals, whatever pose each of them holds.
    const auto playTimes = [] {
        return Engine::Lists::Map(
            Engine::Resolve<Lurewick::Fighting::AnglerFishingController>().AnglerFishingSystem.RivalAnglers,
            [](const auto& rival) { return rival->PlayTime; });
    };
    const std::vector<float> before = playTimes();
    FollowFinger("tutorial_skill");
    player.Wait(1);
    const std::vector<float> after = playTimes();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t rival = 0; rival < after.size(); ++rival) EXPECT_GT(after[rival], before[rival]) << rival;
    player.Screenshot("tutorial_skill_used");
    ReelUntilTold("SDE_TUTORIAL_BOX_LANDING", "tutorial_landing", "reelButton");
    angler.Reel();
    Look("SDE_TUTORIAL_BOX_GIFT", "tutorial_catch");
    ExpectAtTheRowsPlace("SDE_TUTORIAL_BOX_GIFT", "anchorBottom");
    player.Tap("mediumCloseButton");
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
    // The popup's headings and its ways on stay in sight, the energy that a retry costs too.
    const std::string result = "broadcast_round_result_popup";
    Read("SDE_TUTORIAL_BOX_RESULT_STARS", "tutorial_round_result", "roundResultConditionDetail", {}, result);
    Read("SDE_TUTORIAL_BOX_RESULT_REWARDS", "tutorial_round_result_rewards", "roundResultBaseRewardDetail",
         "roundResultSupporterDetail", result);
    Read("SDE_TUTORIAL_BOX_RESULT_STORY", "tutorial_round_result_story", {}, {}, result);
    player.WaitForView("mission_notification_popup");
    EXPECT_FALSE(player.Sees("broadcast_round_failure_popup")) << "no advice while the host talks";
    EXPECT_EQ(player.Text("missionNameText"), Lurewick::LocalizeHelper::FromUI("SUI000482"));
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
    WaitForLine("tutorialBox/mediumScriptLabel", "SDE_TUTORIAL_BOX_CAST");
    player.Restart(Page::TutorialIntro);

    ComeBackForTheWalk();
    EXPECT_TRUE(player.CanTap("menuButton"));
}

}  // namespace
}  // namespace Testing
