/*
 * Tests runs in which fish are caught by the clock instead of by play: ending by time, by
 * stopping, by pearls and by an advert. StartRun buys a run and notes its price, LetPass moves the
 * clock on by whole fish, and ExpectSummary and Collect go through the closing popups in that
 * order. The price read at the start is what the refund checks reckon with. Collect also restarts
 * the game to compare its balances with the server's.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "kit/LocalizeHelper.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"

namespace Testing {
namespace {

// Adds the steps of a run to the broadcast fixture. A test calls StartRun first, as the other
// steps expect a run to be under way or just over.
class ContinuityJourney : public BroadcastJourney {
protected:
    static constexpr int FishSeconds = 180;
    /// Above the cap, so that none is recharged while the clocks run.
    static constexpr int StartEnergy = 500;

    // Buys a run of count fish in the first episode. The counter begins at one, so 14 fish take 13
    // taps on plus.
    void StartRun(int count) {
        // The 500 here and StartEnergy must stay equal, since the charge is checked against the
        // constant.
        Start({"clear_rounds,5", "currency,Energy,500"});
        player.Tap("'" + LocalizeHelper::FromName("SNA_EPISODE_GULL_ROCK") + "'");
        GetReady();
        player.Tap("continuityToggle");
        // Cuts off the sounds of the taps before, so that a sound found after the plus taps can
        // only come from those.
        Audio::StopAll();
        for (int more = 1; more < count; ++more) player.Tap("continuityDetail/plusButton");
        EXPECT_FALSE(Audio::IsPlaying("fx_btn_common")) << "the count's buttons are silent";
        player.WaitFor("continuityCountLabel");
        player.Screenshot("fishing_ready_page_continuity");
        // Read after the last plus tap, when the label holds the price of the whole run, and
        // before the start leaves the page.
        price = std::stoi(player.Text("energyAmountLabel"));
        player.Tap("startButton");
        player.WaitForView("continuity_fishing_page");
        EXPECT_EQ(Me().Energy().Value(), StartEnergy - price);
    }
    // Moves the clocks by whole fish, so 12 fish are 2160 seconds, then gives the page three
    // seconds to fetch and show them.
    void LetPass(int fish) {
        player.AdvanceClock(TimeSpan::FromSeconds(fish * FishSeconds));
        player.Wait(3);
    }
    // With a run under way the campaign button leads to the run's page, so OpenCampaign, which
    // waits for the broadcast page, would not do.
    void ComeBack() {
        player.Tap("campaignButton");
        player.WaitForView("continuity_fishing_page");
    }
    // Closes the expected popups, then the result. The restart inside ExpectServerAgrees ends at
    // home, and OpenCampaign succeeds after it only if the run is over for the server too.
    void Collect(const std::string& shot = "continuity_fishing_result_popup", std::multiset<std::string> popups = {}) {
        player.WaitForView("continuity_fishing_result_popup");
        Await("continuity_fishing_result_popup/closeButton", std::move(popups));
        player.Screenshot(shot);
        player.Tap("continuity_fishing_result_popup/closeButton");
        player.WaitForView("broadcast_page");
        EXPECT_EQ(player.Text("broadcast_page/roundText"), Engine::Format(LocalizeHelper::FromUI("SUI000034"), 5));
        ExpectServerAgrees();
        OpenCampaign();
    }
    void ExpectSummary(const std::string& count, int refund) {
        player.WaitForView("continuity_fishing_complete_popup");
        EXPECT_THAT(player.Text("continuity_fishing_complete_popup/countLabel"), testing::StartsWith(count));
        EXPECT_EQ(player.Text("continuity_fishing_complete_popup/remainEnergyLabel"), std::to_string(refund));
        player.Tap("continuity_fishing_complete_popup/closeButton");
    }

    // Energy paid for the whole run; zero until StartRun has read it.
    int price = 0;
};

TEST_F(ContinuityJourney, SurvivesRestartsAndEndsByTime) {
    StartRun(14);
    // More fish than one request fetches.
    LetPass(12);
    EXPECT_EQ(player.Text("continuityFishingCountLabel"), "12/14");
    EXPECT_EQ(player.Text("numberLabel[0]"), "13");
    player.Screenshot("continuity_fishing_page");
    const std::string gold = player.Text("rewardAmountLabel[1]");
    const std::string latest = player.Text("onCompleteObj[0]");
    EXPECT_NE(gold, "0");

    player.Restart();
    // Drops what the restart itself sent. The finished fish must then be back on the page without
    // another request for their data.
    server.TakeRequests();
    ComeBack();
    player.Wait(2);
    EXPECT_EQ(player.Text("rewardAmountLabel[1]"), gold);
    EXPECT_EQ(player.Text("onCompleteObj[0]"), latest);
    EXPECT_THAT(server.TakeRequests(), testing::Not(testing::Contains(Packet::EpisodeContinuityDataPacket::Id)));

    LetPass(2);
    ExpectSummary("14/14", 0);
    // Fourteen fish take a new account to the third level, where it is asked for a rating.
    Collect("continuity_fishing_result_popup", {"level_up_popup", "rate_popup"});
}

TEST_F(ContinuityJourney, StoppingRefundsTheUnfinishedFish) {
    StartRun(3);
    LetPass(1);
    player.Tap("stopButton");
    player.Tap("okButton");
    // One fish of three is done, so two thirds come back: a price of 9 would refund 6.
    ExpectSummary("1/3", price / 3 * 2);
    Collect();
    // A lower bound, so that energy gained on top of the refund does not fail the test.
    EXPECT_GE(Me().Energy().Value(), StartEnergy - price / 3);
}

TEST_F(ContinuityJourney, StoppingBeforeTheFirstFishSkipsTheSummary) {
    StartRun(2);
    player.Tap("stopButton");
    player.Tap("okButton");
    // Nothing was caught, so nothing is paid.
    Collect("continuity_fishing_result_popup_no_fish");
    EXPECT_EQ(Me().Energy().Value(), StartEnergy);
}

TEST_F(ContinuityJourney, PearlsFinishItAndARefusalLetsItRunOn) {
    StartRun(4);
    const int pearls = Me().Pearl().Value();
    // Refuses the first attempt to finish early. The run must go on counting by the clock, and the
    // two attempts together must cost 30 pearls, paid by the second.
    server.RefuseNext(Packet::EpisodeContinuityCompletePacket::Id, HarmlessError);
    player.Tap("completeButton");
    player.Tap("actionButton");
    player.WaitForView("continuity_fishing_page");
    LetPass(1);
    EXPECT_EQ(player.Text("continuityFishingCountLabel"), "1/4");

    player.Tap("completeButton");
    player.Tap("actionButton");
    ExpectSummary("4/4", 0);
    EXPECT_EQ(Me().Pearl().Value(), pearls - 30);
    Collect();
}

TEST_F(ContinuityJourney, AdvertisementShortensItForGood) {
    StartRun(10);
    player.Tap("adsDetail/button");
    player.Tap("sheetConfirmButton");
    player.Wait(3);
    // The count itself is left open; it must have moved from zero and must read the same after the
    // restart.
    const std::string count = player.Text("continuityFishingCountLabel");
    EXPECT_NE(count, "0/10");
    EXPECT_FALSE(player.CanTap("adsDetail/button"));
    player.Restart();
    ComeBack();
    EXPECT_EQ(player.Text("continuityFishingCountLabel"), count);
}

TEST_F(ContinuityJourney, NeedsAPerfectRound) {
    Start({"clear_rounds,5", "round_stars,10201021,3"});
    player.Tap("round1");
    GetReady();
    // Noted before the toggle is touched, to show at the end that the price of a single round is
    // back.
    const std::string energy = player.Text("energyAmountLabel");
    player.Tap("continuityToggle");
    player.WaitForView("message_popup");
    // Silences the toggle's first sound. The one awaited below must then come from its going off,
    // and it is awaited before the popup's end because it is short.
    Audio::StopAll();
    player.Tap("message_popup/okButton");
    // The toggle goes off as a touch would turn it, and sounds so, as the message closes.
    player.WaitUntil([] { return Audio::IsPlaying("fx_btn_check"); }, "the toggle's sound as it goes off", 3);
    player.WaitUntilGone("message_popup");
    player.WaitUntilGone("continuityToggle/whenOn");
    EXPECT_FALSE(player.Sees("continuityCountLabel"));
    EXPECT_EQ(player.Text("energyAmountLabel"), energy) << "still a single round";
}

}  // namespace
}  // namespace Testing
