#include "engine/audio/Audio.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "platform/Analytics.h"
#include "state/PlayerViewModel.h"
#include "tests/journeys/tutorial/FirstRound.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Lurewick::PlayerViewModel;
using testing::Contains;
using testing::Not;

class LevelUp : public Journey {
protected:
    /// Plays the first round with this much experience in all, up to the level-up popup.
    void GainALevelFrom(int totalExp) {
        player.StartAt(Page::Home, {"goal_fish_only", "edit_exp," + std::to_string(totalExp)});
        levelBefore = Me().Level().Value();
        player.Tap("campaignButton");
        EnterFirstRound(player);
        angler.CatchFish();
        player.Tap("fighting_broadcast_page/continueButton");
        // The round's three minutes would teach nothing here.
        player.WaitUntil([&] { return player.CanTap("pauseButton"); }, "the next cast");
        Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
        player.Tap("rouletteController/startButton", 60);
        player.WaitForView("receive_reward_popup");
        player.Tap("receive_reward_popup/okButton");
        player.Tap("confirmRewardButton", 60);
        player.WaitUntil([&] { return player.Find("level_up_popup") != nullptr; }, "the level-up popup", 60);
        // Its fanfare comes as it begins to show, not once it has faded in.
        EXPECT_TRUE(player.CatchFadingIn("level_up_popup"));
        EXPECT_TRUE(Engine::Audio::IsPlaying("fx_ui_levelup"));
        player.WaitForView("level_up_popup", 60);
    }

    /// The popup asks for a tap as it shows, but holds for two seconds; then the first tap closes it.
    void CloseAfterTheHold() {
        EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
        EXPECT_TRUE(player.Sees("pressScreenLabel"));
        player.Wait(1.5f);
        EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
        player.WaitUntil([&] { return player.CanTap("level_up_popup/closeButton"); }, "the hold to end", 2);
        EXPECT_TRUE(player.Sees("pressScreenLabel"));
        player.Screenshot("level_up_popup");
        player.Tap("level_up_popup/closeButton");
        player.WaitUntilGone("level_up_popup");
    }

    /// The one level event names the level that was left.
    void ExpectOneLevelEvent(const std::string& level) {
        const auto events = Platform::Analytics::Recorded();
        EXPECT_THAT(events, Contains("attribution level_achieved_" + level + " af_quantity=1"));
        EXPECT_EQ(
            std::ranges::count_if(
                events, [](const std::string& event) { return event.find("level_achieved_") != std::string::npos; }),
            1);
    }

    static const PlayerViewModel& Me() { return Engine::Resolve<PlayerViewModel>(); }

    Angler angler{player};
    int levelBefore = 0;
};

TEST_F(LevelUp, TheFirstIsCelebratedOnceWithItsRewardsAndNoRating) {
    GainALevelFrom(90);
    ASSERT_EQ(levelBefore, 1);
    EXPECT_EQ(player.Text("levelText"), "2");
    EXPECT_THAT(player.Text("increaseTrainingPointLabel"), Not(testing::IsEmpty()));
    EXPECT_EQ(player.FindAll("level_up_popup/itemNameLabel").size(), 2u) << "gold and energy";
    CloseAfterTheHold();
    player.Wait(0.5f);
    EXPECT_NE(player.TopView(), "rate_popup");
    EXPECT_EQ(Me().Level().Value(), 2);
    ExpectOneLevelEvent("001");
}

TEST_F(LevelUp, ReachingTheThirdAsksForARating) {
    GainALevelFrom(250);
    ASSERT_EQ(levelBefore, 2);
    EXPECT_EQ(player.Text("levelText"), "3");
    CloseAfterTheHold();
    player.WaitForView("rate_popup");
    player.Wait(0.5f);
    player.Screenshot("rate_popup");
    EXPECT_EQ(Me().Level().Value(), 3);
    ExpectOneLevelEvent("002");
}

}  // namespace
}  // namespace Testing
