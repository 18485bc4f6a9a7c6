/*
 * Drives the running game against a test server through choosing a broadcast round, readying it,
 * claiming the page's rewards and reading a round's fish. The tests begin with Start, which grants
 * the account what its commands name and opens the broadcast page, and then tap controls by name
 * and compare what is shown with localized text. Where the server matters, a test queues a refusal
 * before the tap that sends the request, then repeats the step to show that nothing was spent or
 * stuck. Balances and a restart check that the game and the server hold the same state.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeHelper.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"

namespace Testing {
namespace {
using namespace Lurewick::LocalizeHelper;

// Walks the two episodes of a new account. The first shows four locks, so one of its five rounds
// is open, and the second shows five. The dialog button is dead because the round has not been
// cleared; ClearedRoundReplaysItsIntro covers the other case.
TEST_F(BroadcastJourney, NewAccountHasOneOpenRound) {
    Start();
    EXPECT_EQ(player.Text("broadcast_page/roundText"), Engine::Format(FromUI("SUI000034"), 1));
    EXPECT_FALSE(player.Sees("round1/lockedImage"));
    EXPECT_EQ(player.FindAll("lockedImage").size(), 4u);
    const auto labelColor = [&](const std::string& round) {
        return player.Find(round + "/roundLabel")->GetComponent<Engine::Text>()->GetColor();
    };
    // The chosen round's label is plain white, the others white at half strength.
    EXPECT_EQ(labelColor("round1"), Engine::Color::White());
    EXPECT_EQ(labelColor("round2"), Engine::Color::White().WithAlpha(0.5f));
    EXPECT_FALSE(player.CanTap("dialogButton"));
    EXPECT_FALSE(player.CanTap("prevSeasonButton"));

    // A locked round can be chosen, but the ready button then answers with a message and the page
    // stays. Text in single quotes is looked up as shown text, not as a control's name.
    player.Tap("round2");
    player.Screenshot("broadcast_page_locked_round");
    player.Tap("readyButton");
    player.WaitFor("'" + FromSystemMessage("SSE000018") + "'");
    EXPECT_EQ(player.TopView(), "broadcast_page");

    player.Tap("nextSeasonButton");
    EXPECT_EQ(player.FindAll("lockedImage").size(), 5u);
    EXPECT_FALSE(player.CanTap("nextSeasonButton"));
    // Going back must bring an open round into choice again. If locked round 2 were still chosen,
    // GetReady would never reach its page, and the label below would not read round 1.
    player.Tap("prevSeasonButton");
    GetReady();
    EXPECT_EQ(player.Text("fishing_ready_page/roundText"), Engine::Format(FromUI("SUI000034"), 1));
    // The supporters' panel is their cells and the change button, with no heading over them.
    EXPECT_TRUE(player.Sees("supporterDetail/changeSupporterButton"));
    EXPECT_FALSE(player.Sees("supporterDetail/'" + FromUI("RESULT_SUPPORTERS") + "'"));
    player.Tap("toggleLockButton");
    player.WaitFor("'" + Engine::Format(FromSystemMessage("SSC000051"), FromName("SNA_EPISODE_GULL_ROCK")) + "'");
}

// One of two granted items is used, so the popup must count x1 left. The ready page's own label is
// hidden while two are owned and reads 1 after the use, so it does not count the stock.
TEST_F(BroadcastJourney, ABuffItemIsUsedFromTheReadyPageAndKeptOverARestart) {
    Start({"buff_items,10600101,2"});
    GetReady();
    EXPECT_FALSE(player.Sees("fishing_ready_page/amountLabel"));
    player.Tap("fishing_ready_page/buffStateButton");
    player.WaitForView("buff_info_popup");
    player.Tap("buff_info_popup/buffButton[0]");
    player.Tap("okButton");
    player.WaitFor("buff_info_popup/remainTimeLabel");
    EXPECT_EQ(player.Text("buffButton[0]/amountLabel"), "x1");
    player.Tap("buff_info_popup/closeButton");
    player.WaitUntilGone("buff_info_popup");
    EXPECT_EQ(player.Text("fishing_ready_page/amountLabel"), "1");

    // The restart throws away what the game holds in memory, so the label can read 1 again only
    // from what was kept. The page is reached anew from home.
    player.Restart();
    player.SettleAtHome();
    OpenCampaign();
    GetReady();
    EXPECT_EQ(player.Text("fishing_ready_page/amountLabel"), "1");
}

TEST_F(BroadcastJourney, RefusedBeginStaysOnTheReadyPage) {
    Start();
    GetReady();
    const int energy = Me().Energy().Value();
    // The refusal meets one begin request only, so the second tap further down goes through. It
    // has to be queued before the tap that sends the request.
    server.RefuseNext(Packet::EpisodeBeginPacket::Id, HarmlessError);
    player.Tap("startButton");
    // Nothing is supposed to happen, so there is no event to wait for. The pause gives a wrong
    // page change or a wrong charge time to show.
    player.Wait(3);
    EXPECT_EQ(player.TopView(), "fishing_ready_page");
    EXPECT_EQ(Me().Energy().Value(), energy);

    // The same button must still work after the refusal, and the price of 3 is taken once: from 10
    // energy, the refused try leaves 10 and this one leaves 7.
    player.Tap("startButton");
    player.WaitForView("episode_direction_page");
    EXPECT_EQ(Me().Energy().Value(), energy - 3);
}

// Two energy are one short of the price of 3. The game must see that by itself, with a message and
// without a begin request.
TEST_F(BroadcastJourney, StartingWithoutEnergySendsNothing) {
    Start({"currency,Energy,2"});
    GetReady();
    // Empties the list of requests, so that the check at the end sees just those sent from the tap
    // on. The message is awaited before that check, which gives a wrong request time to arrive.
    server.TakeRequests();
    player.Tap("startButton");
    player.WaitFor(Showing(FromSystemMessage("SSQ000000")));
    EXPECT_EQ(player.Text("message_popup/titleLabel"), FromUI("SUI000134"));
    EXPECT_THAT(server.TakeRequests(), testing::Not(testing::Contains(Packet::EpisodeBeginPacket::Id)));
}

// Five cleared rounds complete the first episode and open the second. The test goes back to the
// first episode, whose new mark and reward mark are told apart, and claims its three star rewards
// and its badge reward.
TEST_F(BroadcastJourney, StarAndBadgeRewardsAreClaimedOnce) {
    Start({"clear_rounds,5"});
    EXPECT_TRUE(player.Sees("newNotiObj")) << "the second episode has just opened";
    player.Tap("'" + FromName("SNA_EPISODE_GULL_ROCK") + "'");
    EXPECT_FALSE(player.Sees("newNotiObj"));
    EXPECT_TRUE(player.Sees("rewardNotiObj"));
    player.Wait(1);
    player.Screenshot("broadcast_page_rewards");

    const std::vector<std::string> tiles{
        "broadcastStarRewardCells[0]/rewardButton", "broadcastStarRewardCells[1]/rewardButton",
        "broadcastStarRewardCells[2]/rewardButton", "broadcastGoldBadgeRewardDetail/rewardButton"};
    // The first tile is tapped twice in all: once refused here, with every balance unchanged, and
    // once more as the loop begins. That second tap shows that a refusal does not use the reward
    // up.
    server.RefuseNext(Packet::GetStarBadgeRewardPacket::Id, HarmlessError);
    const auto before = Balances();
    player.Tap(tiles[0]);
    player.Wait(2);
    EXPECT_EQ(Balances(), before);
    for (const std::string& tile : tiles) {
        player.Tap(tile);
        Acknowledge("receive_reward_popup");
        player.Wait(1);
        // A reward may bring a supporter, whose introduction then covers the page and has to be
        // confirmed before the next tile can be reached. Testing for it after each claim keeps the
        // loop free of which tile brings one.
        if (player.TopView() == "supporter_unlock_direction_popup") {
            player.WaitFor("npcNameText");
            player.Wait(2);
            player.Screenshot("supporter_introduction");
            player.Tap("confirmButton");
        }
        player.WaitForView("broadcast_page");
        // A claimed tile must not take another tap, which is what keeps a reward from being paid
        // twice.
        EXPECT_FALSE(player.CanTap(tile));
    }
    EXPECT_GT(Me().Gold().Value(), before.at("gold"));
    EXPECT_TRUE(player.Sees("allReceiveReward"));
    EXPECT_FALSE(player.Sees("rewardNotiObj"));

    // This restarts the game and ends at home, so the page and the first episode have to be opened
    // again. Four received marks, one for each tile, then show that the claims were kept.
    ExpectServerAgrees();
    OpenCampaign();
    player.Tap("'" + FromName("SNA_EPISODE_GULL_ROCK") + "'");
    EXPECT_EQ(player.FindAll("receivedObj").size(), tiles.size());
}

TEST_F(BroadcastJourney, RoundDetailsShowItsFishAndTheirRecords) {
    Start({"fish_book,10900001", "clear_rounds,1"});
    player.Tap("infoButton");
    player.WaitForView("broadcast_round_info_popup");
    const std::string name = player.Text("roundfishCollectionCell[0]/fishNameText");
    EXPECT_NE(name, "?");
    player.Tap("roundfishCollectionCell[0]");
    player.WaitForView("fish_collection_detail_popup");
    EXPECT_FALSE(player.Sees("shortcutButton"));
    EXPECT_EQ(player.Text("myRecordController/userIdLabel"), "Angler");
    // The first fish must show a real world record. Were it a dash already, the dashes expected
    // for the second fish would not prove that the old cards were cleared.
    EXPECT_NE(player.Text("worldRecordController/lengthLabel"), "-");
    player.Tap("fish_collection_detail_popup/closeButton");

    // Without the server's records, the cards of the fish before must not stay.
    player.WaitForView("broadcast_round_info_popup");
    server.RefuseNext(ToInt(Packet::PacketList::FishRecordData), HarmlessError);
    player.Tap("roundfishCollectionCell[1]");
    player.WaitForView("fish_collection_detail_popup");
    EXPECT_EQ(player.Text("worldRecordController/lengthLabel"), "-");
    EXPECT_EQ(player.Text("friendRecordController/lengthLabel"), "-");
}

// A reward of the page answers the finger as soon as the popup over it is closed, while that popup still fades out.
TEST_F(BroadcastJourney, ARewardExplainsItselfWhileThePopupAboveFadesOut) {
    Start();
    player.Tap("infoButton");
    player.WaitForView("broadcast_round_info_popup");
    // The tile's place is measured while the popup still covers it, so that no time is lost
    // between closing the popup and the touch.
    const Engine::Vector2 tile =
        player.Find("broadcastStarRewardCells[0]/rewardButton")->GetComponent<RectTransform>()->ScreenRect().Center();
    player.Tap("broadcast_round_info_popup/closeButton");
    // Guards the premise. With the popup already gone, the touch below would succeed without
    // testing anything about the fade.
    ASSERT_TRUE(player.Sees("broadcast_round_info_popup")) << "the popup has gone before the touch";
    // A touch by position goes to whatever takes touches there. If the fading popup still caught
    // them, no tooltip would come and the wait would fail.
    player.TapAt(tile);
    player.WaitFor("tooltipRect");
    EXPECT_THAT(player.Text("descriptionText"), testing::Not(testing::IsEmpty()));
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("broadcast_round_info_popup"));
    player.Screenshot("broadcast_page_reward_tooltip");
}

TEST_F(BroadcastJourney, ClearedRoundReplaysItsIntro) {
    Start({"clear_rounds,1"});
    // Chosen by hand, as a cleared first round leaves a later one open. The intro is played from
    // the page here, so skipping it leads back to the page with round 1 still chosen, not into the
    // fight as in StartRound.
    player.Tap("round1");
    player.Tap("dialogButton");
    player.WaitForView("episode_direction_page");
    player.Tap("skipButton");
    player.WaitForView("broadcast_page");
    EXPECT_EQ(player.Text("broadcast_page/roundText"), Engine::Format(FromUI("SUI000034"), 1));
    player.Tap("backButton");
    player.WaitForView("home_page");
}

TEST_F(BroadcastJourney, TheIntroPlaysItsMusicAsItBeginsToShow) {
    Start({"clear_rounds,1"});
    player.Tap("round1");
    player.Tap("dialogButton");
    // The round's music and its flight have begun before the page's fade is over.
    ASSERT_TRUE(player.CatchFadingIn("episode_direction_page"));
    EXPECT_TRUE(Engine::Audio::IsPlaying("bgm_ui_episode"));
}

TEST_F(BroadcastJourney, TheReadyPageTakesUpTheShopOfferAsItBeginsToShow) {
    Start();
    // The flag is raised directly in the state that the page reads. GetReady is not used for the
    // tap, since it waits for the view and would let the fade pass.
    Resolve<EpisodeViewModel>().IsShopRecommendPop = true;
    player.Tap("readyButton");
    ASSERT_TRUE(player.CatchFadingIn("fishing_ready_page"));
    EXPECT_FALSE(Resolve<EpisodeViewModel>().IsShopRecommendPop);
    // The panel of the other mode is put away all the same.
    player.WaitForView("fishing_ready_page");
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("continuityDetail/countSettingSlider"));
}

}  // namespace
}  // namespace Testing
