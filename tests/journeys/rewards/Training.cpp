/*
 * Drives the training page through its two ways to finish: paying pearls to end a run early, and
 * letting the clock run out. Start prepares the account with commands and opens the page, and Open
 * alone brings it back after a restart. Results are read from the screen, as level texts, points
 * left and the pearl balance, and from the distances of the radar graph.
 */
#include "kit/LocalizeHelper.h"
#include "screens/training/TrainingStatusGraphDetail.h"
#include "state/StatusViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Engine::TimeSpan;

class Training : public Journey {
protected:
    void Start(GamePlayer::Commands commands) {
        commands.push_back("finish_tutorial_missions");
        player.StartAt(Page::Home, commands);
        Open();
    }

    void Open() {
        player.Tap("menuButton");
        player.Tap("trainingButton");
        player.WaitForView("training_page");
        player.Wait(1);
    }

    static std::string Stat(int index) { return "trainingStatusDetailCells[" + std::to_string(index) + "]"; }

    // The half second lets the graph settle before it is read. The index is that of the stat's
    // cell: 1 is the stat raised below, 4 the one at its highest level.
    float Graph(int index) {
        player.Wait(0.5f);
        return player.WaitFor("polygon")->GetComponent<Lurewick::RadarGraphic>()->Distances.at(index);
    }
};

TEST_F(Training, RunsEndsEarlyForPearlsAndRaisesTheGraph) {
    Start({"stat_points,1", "edit_training,Strength,20", "edit_training,Luck,40", "edit_training,Health,12",
           "currency,WhitePearl,900"});
    // The graph is linear in the level: 20 gives 0.55 and 40 gives 1, which is 0.0225 a level.
    // Level 21 must therefore give 0.5725 after the training.
    EXPECT_FLOAT_EQ(Graph(1), 0.55f);
    EXPECT_FLOAT_EQ(Graph(4), 1);
    // This stat was set to 40, the highest level, so there is nothing left to train and no button.
    EXPECT_FALSE(player.Sees(Stat(4) + "/actionButton"));
    player.Screenshot("training_page_stats");

    player.Tap(Stat(1) + "/actionButton");
    player.WaitForView("training_progress_popup");
    player.Tap("confirmButton");
    player.WaitFor("entryTween");
    player.Wait(1);
    player.Screenshot("training_page_start");
    // The balance expected at the end is 900 less this number, so the price read here must still
    // hold when the button is tapped.
    const int price = std::stoi(player.Text("accelerationButton/priceLabel"));
    EXPECT_GT(price, 2);
    player.Wait(1);
    player.Screenshot("training_page_running");
    player.Tap("accelerationButton");
    player.Tap("okButton");
    player.WaitForView("training_complete_popup");
    EXPECT_EQ(player.Text("nextStatusText"), "21");
    player.Tap("okButton");

    player.WaitFor("'" + std::to_string(900 - price) + "'");
    EXPECT_FLOAT_EQ(Graph(1), 0.5725f);
    EXPECT_FALSE(player.CanTap(Stat(0) + "/actionButton")) << "the one point is spent";
}

TEST_F(Training, EndsByItselfWaitsOverARestartAndCanBeReset) {
    Start({"stat_points,2"});
    EXPECT_FALSE(player.CanTap("resetButton"));
    player.Tap(Stat(0) + "/actionButton");
    player.Tap("confirmButton");
    EXPECT_EQ(player.Text("accelerationButton/priceLabel"), "0");
    player.AdvanceClock(TimeSpan::FromMinutes(2));
    player.WaitFor("completeButton");
    player.Wait(2);
    using namespace Lurewick;
    // The stat's name and the word for done stand apart by a space in every language.
    EXPECT_EQ(player.Text("statusLabel"), StatusViewModel::GetStatusName(MasterData::TrainingType::Health) + " " +
                                              LocalizeHelper::FromUI("SUI000174"));
    player.Screenshot("training_page_done");

    // The finished run is left uncollected on purpose: after the restart the complete button must
    // still be there, and only then does the level go from 1 to 2.
    player.Restart();
    Open();
    player.Tap("completeButton");
    player.Tap("okButton");
    EXPECT_EQ(player.Text(Stat(0) + "/levelLabel"), "2/40");
    EXPECT_EQ(player.Text("remainStatusLabel"), "1");

    player.Tap("resetButton");
    player.WaitForView("consume_currency_popup");
    player.Tap("consume_currency_popup/priceLabel");
    player.WaitUntil([&] { return player.Text(Stat(0) + "/levelLabel") == "1/40"; }, "the reset");
    // One point was left and the reset gives back the one spent, which makes 2 again.
    EXPECT_EQ(player.Text("remainStatusLabel"), "2");
}

}  // namespace
}  // namespace Testing
