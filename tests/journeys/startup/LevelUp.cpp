#include "fighting/controls/FightingPlayTimerController.h"
#include "model/PlayerViewModel.h"
#include "platform/Analytics.h"
#include "tests/journeys/tutorial/FirstRound.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Lurewick::PlayerViewModel;
using testing::Contains;
using testing::Not;

/// From the first fish of a round to its result, closing whatever comes up on the way.
void FinishTheRound(Driver& player, Angler& angler) {
    angler.CatchFish();
    player.Tap("fighting_broadcast_page/continueButton");
    // The round's three minutes would teach nothing here.
    player.WaitUntil([&] { return player.CanTap("pauseButton"); }, "the next cast");
    Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
    player.Tap("rouletteController/startButton", 60);
    player.WaitForView("receive_reward_popup");
    player.Tap("receive_reward_popup/okButton");
    player.Tap("confirmRewardButton", 60);
    player.WaitForView("broadcast_round_result_popup");
}

TEST_F(Journey, ARoundThatGainsALevelCelebratesItOnceWithTheLevelBefore) {
    player.StartAt(Page::Home, {"goal_fish_only", "edit_exp,90"});
    const PlayerViewModel& me = Engine::Resolve<PlayerViewModel>();
    ASSERT_EQ(me.Level().Value(), 1);
    player.Tap("campaignButton");
    EnterFirstRound(player);
    Angler angler{player};
    FinishTheRound(player, angler);

    player.WaitForView("level_up_popup", 60);
    EXPECT_EQ(player.Text("levelText"), "2");
    EXPECT_THAT(player.Text("increaseTrainingPointLabel"), Not(testing::IsEmpty()));
    EXPECT_EQ(player.FindAll("level_up_popup/itemNameLabel").size(), 2u) << "gold and energy";

    // It holds for two seconds, then the first tap closes it and leads to no rating at level 2.
    EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
    EXPECT_FALSE(player.Sees("pressScreenLabel"));
    player.Wait(1.5f);
    EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
    player.WaitUntil([&] { return player.CanTap("level_up_popup/closeButton"); }, "the hold to end", 2);
    EXPECT_TRUE(player.Sees("pressScreenLabel"));
    player.Screenshot("level_up_popup");
    player.Tap("level_up_popup/closeButton");
    player.WaitUntilGone("level_up_popup");
    EXPECT_NE(player.TopView(), "rate_popup");

    EXPECT_EQ(me.Level().Value(), 2);
    // The one event names the level that was left.
    const auto events = Platform::Analytics::Recorded();
    EXPECT_THAT(events, Contains("attribution level_achieved_001 af_quantity=1"));
    EXPECT_EQ(std::ranges::count_if(
                  events, [](const std::string& event) { return event.find("level_achieved_") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace Testing
