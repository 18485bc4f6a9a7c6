/*
 * Plays the cooperation mode through its widgets, from the home page to the round's result, and
 * compares what the labels say with the view models and with the packets the server has received.
 * A journey calls Start first, which prepares the player on the home page, and then goes on by
 * GetReady or Open. Whatever a fight must meet, such as a refused packet or a short purse, is set
 * on the server before the step that asks for it. Names read on the ready page are carried into
 * the fight, where the companions have to turn up under them.
 */
#include "engine/async/Time.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/scene/Scenes.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/scene/BirdFlock.h"
#include "kit/GameTexts.h"
#include "state/cooperation/CooperationViewModel.h"
#include "tests/journeys/modes/ModeJourney.h"

namespace Testing {
namespace {

using Packet::CooperateBeginPacket;

// The gull check and the way to the ready page sit here because the tests share them; server,
// player and angler come from the base and are new for each test.
class CooperationJourney : public ModeJourney {
protected:
    // Has to begin on the home page, and leaves the ready page on top with its companions seated.
    void GetReady() {
        Open("cooperationButton", "cooperation_page");
        Open("readyButton", "cooperation_ready_page");
    }

    /// The overlay sent the gulls on the boat off as it showed; they come back, and touching the fish scares them
    /// again.
    void WatchTheGulls() {
        // A failed ASSERT leaves only this helper, so the calling test would go on to its next
        // tap.
        const auto* flock = Engine::Scenes::FindComponent<Fighting::BirdFlock>();
        ASSERT_TRUE(flock);
        // Checked before the wait: had the gulls never left, the wait below would end at once and
        // prove nothing.
        EXPECT_EQ(flock->LandedCount(), 0);
        player.WaitUntil([&] { return flock->LandedCount() == flock->Size(); }, "the gulls back on the boat", 20);
        player.Screenshot("cooperation_catch_gulls");
        player.Tap("fishTouchEventButton");
        player.Wait(0.6f);
        player.Screenshot("cooperation_catch_gulls_scared");
        EXPECT_EQ(flock->LandedCount(), 0);
    }

    // Slots count from zero, so Companion(1) reads "accompanyCells[1]/userNameLabel", the second
    // seat.
    std::string Companion(int slot) { return player.Text(Format("accompanyCells[{0}]/userNameLabel", slot)); }
};

TEST_F(CooperationJourney, TheReadyPageTakesUpTheShopOfferAsItBeginsToShow) {
    Start();
    Open("cooperationButton", "cooperation_page");
    Resolve<CooperationViewModel>().IsShopRecommendPop = true;
    // Open would only wait for the page to be the top view. Catching it in its fade shows that the
    // offer is taken up that early, not at some later moment.
    player.Tap("readyButton");
    ASSERT_TRUE(player.CatchFadingIn("cooperation_ready_page"));
    EXPECT_FALSE(Resolve<CooperationViewModel>().IsShopRecommendPop);
}

TEST_F(CooperationJourney, TheTeamsCatchesAddUpToTiersAnMvpAndRewards) {
    Start();
    GetReady();
    // Read now, because the fight's panel is searched for this name later on.
    const std::string companion = Companion(0);
    Open("startButton", "fighting_cooperation_page");
    // Taken after the start, so that the comparison at the end measures what the round itself
    // brought in.
    const int gold = Me().Gold().Value();

    int ownCatches = 0;
    const auto& anglers = Resolve<Fighting::AnglerFishingController>().AnglerFishingSystem;
    // The first of the three catches alone stops for pictures and gulls; the other two go straight
    // on to the continue button.
    for (; ownCatches < 3; ++ownCatches) {
        angler.CatchFish();
        if (ownCatches == 0) {
            player.WaitFor("fishTouchEventButton", 30);
            player.Wait(0.5f);
            player.Screenshot("cooperation_catch_gulls_leaving");
        }
        player.WaitFor("continueButton", 30);
        if (ownCatches == 0) {
            PhotographSettled("cooperation_catch");
            WatchTheGulls();
        }
        player.Tap("continueButton");
    }
    // The joint total includes the player's own fish, so it must exceed them: with 3 of the
    // player's own, a total of 3 keeps waiting and 4 ends the wait.
    player.WaitUntil([&] { return anglers.JointTotal() > anglers.PlayerAngler->GoalFishCount; }, "a companion's catch",
                     150);
    player.Wait(2);
    player.Screenshot("cooperation_fight");
    EXPECT_EQ(anglers.RivalAnglers.size(), 3u);
    EXPECT_TRUE(player.Sees("anglerCell/'" + companion + "'"));
    EXPECT_EQ(player.Text("jointTotalLabel"),
              Fighting::GoalValueText(anglers.JointTotal(), MasterData::GoldBadgeRequire::GoalFishCounts));
    // The view model keeps a sum of its own for the result, which must not drift from the one on
    // the panel.
    EXPECT_EQ(Resolve<CooperationViewModel>().Analytics.TotalGoalValue(), anglers.JointTotal());

    // Leaves the fight one second to run, so that the podium comes without playing the round out.
    Clock().RemainTime = 1;
    player.WaitFor("userPodiumCellController/mvpObj");
    player.Wait(0.4f);
    player.Screenshot("cooperation_podium");
    EXPECT_EQ(player.FindAll("friendlyPointObj").size(), 3u);
    player.Tap("rouletteController/startButton");
    // The prize may come with a popup over the confirm button or without one. Either ends the
    // wait, and a popup is closed before the button is tapped.
    player.WaitUntil([&] { return player.CanTap("confirmRewardButton") || player.TopView() == "receive_reward_popup"; },
                     "the prize", 30);
    if (!player.CanTap("confirmRewardButton")) Dismiss();
    Open("confirmRewardButton", "cooperation_round_result_popup");
    player.WaitUntil(
        [&] {
            // The condition also acts: a level-up popup may cover the result at some point, and it
            // is closed whenever the wait finds it on top.
            if (player.TopView() == "level_up_popup") player.Back();
            return player.CanTap("retryButton");
        },
        "the result's buttons", 40);
    player.Screenshot("cooperation_round_result_popup");
    EXPECT_EQ(player.FindAll("enoughObjs").size(), 2u) << "the award and the highest tier";
    EXPECT_GT(Me().Gold().Value(), gold);

    Open("retryButton", "cooperation_page");
    // One of the five plays is spent by the round just finished.
    EXPECT_EQ(player.Text("remainCountLabel"), "4/5");
    const int paid = Me().Gold().Value();
    // After a restart the purse is loaded afresh, so gold that was added on the screen alone would
    // be missing here.
    player.Restart();
    EXPECT_EQ(Me().Gold().Value(), paid);
}

TEST_F(CooperationJourney, ALockedRoundCanBeLookedAtButNotFished) {
    Start();
    Open("cooperationButton", "cooperation_page");
    EXPECT_EQ(player.Text("captainNameLabel"), FromName("SNA_SUPPORT_103_30101"));
    // The captain is expected to change the line unasked within three seconds.
    const std::string line = player.Text("captainDialogLabel");
    player.Wait(3);
    EXPECT_NE(player.Text("captainDialogLabel"), line);

    // Buttons count from zero: this is the second round, which is still locked. Its target and its
    // info popup stay open to view while the ready button is dead.
    player.Tap("selectButton[1]");
    EXPECT_EQ(player.Text("targetLabel"),
              GameModeTool::ToChallengeString(MasterData::GoldBadgeRequire::GoalFishSumlength));
    EXPECT_FALSE(player.CanTap("readyButton"));
    Open("infoButton[1]", "cooperation_round_info_popup");
    PhotographSettled("cooperation_round_info_popup");
    Dismiss();

    player.Tap("selectButton[0]");
    Open("readyButton", "cooperation_ready_page");
    EXPECT_EQ(player.Text("stageNameLabel"), FromName("SNA_COOP_GULL_ROCK"));
    EXPECT_TRUE(player.Sees("supporterDetail/changeSupporterButton"));
    EXPECT_FALSE(player.Sees("supporterDetail/'" + FromUI("RESULT_SUPPORTERS") + "'")) << "the panel has no heading";

    // Back from another page, the ready page sets out its panels by the toggle again, and says so.
    Open("supporterDetail/changeSupporterButton", "mission_notification_popup");
    Open("mission_notification_popup/confirmButton", "supporter_page");
    player.Wait(1);
    player.Back();
    // Polled rather than checked once, since the sound comes only when the page has been set out
    // again.
    player.WaitUntil([] { return Audio::IsPlaying("fx_btn_check"); }, "the toggle's sound", 3);
}

TEST_F(CooperationJourney, AFriendTakesTheFirstFreeSeat) {
    Start({"friends,8,0"});
    GetReady();
    player.Tap("accompanyListToggle");
    const std::string waiting = player.Text("friendCountLabel");
    const std::string substitute = player.Text("friendList/userNameLabel[0]");
    player.Screenshot("cooperation_friend_list");
    player.Tap("friendList/userNameLabel[0]");
    // The seats are still full at this point, so the tap on a friend brings a message and changes
    // nothing.
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000027"));

    const std::string dismissed = Companion(1);
    player.Tap("accompanyCells[1]/deleteButton");
    player.Screenshot("cooperation_free_seat");
    EXPECT_EQ(player.Text("friendList/userNameLabel[0]"), dismissed);
    // Picked by name, because the dismissed companion has just taken the first row of the list.
    player.Tap("friendList/'" + substitute + "'");
    EXPECT_EQ(Companion(1), substitute);
    // One companion joined the list and one friend left it, so the count is back where it was.
    EXPECT_EQ(player.Text("friendCountLabel"), waiting);

    player.Tap("accompanyCells[0]/deleteButton");
    Open("startButton", "fighting_cooperation_page");
    player.WaitFor("anglerCell/'" + substitute + "'");
    // The player's own cell counts too: three companions less the dismissed one make two, and the
    // player makes three.
    EXPECT_EQ(player.FindAll("anglerCell").size(), 3u);
}

TEST_F(CooperationJourney, ACompanionWithoutFishRestsAndGivingUpLeavesCleanly) {
    Start();
    GetReady();
    // Must be set before the fight, which is when the companions ask for their fish. One of the
    // three is refused, which leaves two gauges.
    server.RefuseNext(Packet::CooperateFriendGetFishPacket::Id, HarmlessError);
    Open("startButton", "fighting_cooperation_page");
    player.WaitUntil([&] { return player.FindAll("skillGauge").size() == 2; }, "two companions' fights", 30);
    // Time enough for a third gauge to appear if the refused companion did not rest.
    player.Wait(5);
    EXPECT_EQ(player.FindAll("skillGauge").size(), 2u);

    // Unlike a broadcast round's pause, this one is left without a sound.
    Open("pauseButton", "fighting_cooperation_pause_popup");
    player.Tap("continueButton");
    EXPECT_FALSE(Audio::IsPlaying("fx_btn_sub"));
    // The pause stops the game's time; it must run again before the second pause is opened.
    player.WaitUntil([] { return Time::Scale() == 1; }, "the fight to go on");

    Open("pauseButton", "fighting_cooperation_pause_popup");
    player.Tap("giveUpButton");
    player.Tap("okButton");
    player.WaitUntilGone("fighting_cooperation_page");
    // Empties the record of requests, so that the check after the 40 seconds sees only what an
    // abandoned fight would still send.
    server.TakeRequests();
    player.Wait(40);
    EXPECT_THAT(server.TakeRequests(), Not(Contains(Packet::CooperateFriendGetFishPacket::Id)));
}

TEST_F(CooperationJourney, EnergyIsNeededUnlessPearlsPayForAnExtraPlay) {
    Start({"currency,Energy,4", "currency,WhitePearl,250"});
    GetReady();
    player.Tap("startButton");
    player.WaitFor(Quoted(FromSystemMessage("SSQ000000")));

    // With the day's five plays used up, the start button offers an extra play for pearls instead.
    server.Prepare({"cooperation_plays,5"});
    player.Restart();
    GetReady();
    Open("startButton", "consume_currency_popup");
    Dismiss();
    // Closing the offer must not begin a round; only the action button below does that.
    EXPECT_THAT(server.TakeRequests(), Not(Contains(CooperateBeginPacket::Id)));

    Open("startButton", "consume_currency_popup");
    Open("actionButton", "fighting_cooperation_page");
    // Of the 250 pearls 50 are left, so the extra play took 200.
    EXPECT_EQ(Me().Pearl().Value(), 50);
}

}  // namespace
}  // namespace Testing
