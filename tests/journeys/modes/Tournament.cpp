/*
 * Takes the tournament mode through its rounds by moving the clock, and checks what the pages
 * show, which packets go out and what a play costs. A journey starts at home, enters through the
 * summary popup and either lands on the tournament page or is handed a reward first. Time between
 * rounds passes while the game is closed: the clock moves, the server is prepared, and the game
 * starts again into the new round. Some tests instead write to the view model directly, to reach a
 * count or an hour that play would take long to bring about.
 */
#include "engine/core/Format.h"
#include "screens/home/ShortcutService.h"
#include "state/ModeGates.h"
#include "state/tournament/TournamentViewModel.h"
#include "tests/journeys/modes/ModeJourney.h"

namespace Testing {
namespace {

using Packet::TournamentGetRewardPacket;
using Packet::TournamentStartPacket;
using Round = MasterData::TournamentState;

// Goes through the game's own lookup, so that expected headings carry the same wording as the
// page.
std::string RoundName(Round round) { return TournamentViewModel::GetRoundString(round); }

class TournamentJourney : public ModeJourney {
protected:
    // The summary's ready button leads to the reward popup instead of the page while a reward
    // waits, so the caller says which of the two is expected. Has to begin on the home page.
    void Enter(const std::string& view = "tournament_page") {
        Open("tournamentButton", "tournament_summary_popup");
        Open("tournament_summary_popup/readyButton", view);
    }

    void GetReady() {
        Enter();
        Open("tournament_page/readyButton", "tournament_ready_page");
    }

    /// The player is away for that long.
    void ComeBackAfter(int hours) {
        // The order matters: the game is closed before the clock jumps, so it never lives through
        // the gap, and the server is prepared before the restart loads its state. Zero hours make
        // a plain restart at the present time.
        player.Close();
        player.AdvanceClock(TimeSpan::FromHours(hours));
        server.Prepare({"attended"});
        player.Restart();
    }

    /// Enters, and gives the heading of the reward that is handed out.
    std::string CollectReward(const std::string& heading = "successTitleLabel") {
        // Needs a reward waiting, or the popup never comes. The heading picks the label to read:
        // the default one for a round that was passed, "failureTitleLabel" for one that was lost.
        Enter("tournament_reward_popup");
        const std::string title = player.Text(heading);
        player.Wait(1);
        player.Screenshot("tournament_reward_" + std::to_string(++_rewards) + "_" + heading);
        Open("tournament_reward_popup/closeButton", "tournament_page");
        // The message shows only after the popup has closed, and it confirms that the claim went
        // through.
        player.WaitFor(Quoted(FromSystemMessage("SSC000001")));
        return title;
    }

    /// An entrant without a place yet has no badge, least of all the winner's.
    void ExpectPlaceShown(const std::string& cell, int rank) {
        // Rank 0 stands for no place: it gives "-" and no badge, while rank 3 gives "3" and
        // exactly one badge. The cell's name in the message tells which one failed when this runs
        // in a loop.
        EXPECT_EQ(player.Text(cell + "/rankLabel"), rank > 0 ? std::to_string(rank) : "-") << cell;
        EXPECT_EQ(player.FindAll(cell + "/rankObjs").size(), rank > 0 ? 1u : 0u) << cell;
    }

private:
    // Numbers the pictures from 1, so that several rewards in one test do not overwrite each
    // other. Googletest builds a new fixture for each test, so the count starts over there.
    int _rewards = 0;
};

TEST_F(TournamentJourney, BothModesOpenWithTheFifthGoldBadge) {
    // Start would clear five rounds and open both modes, so this test sets up its own player, one
    // badge short.
    player.StartAt(Page::Home, {"clear_rounds,4"});
    player.Tap("tournamentButton");
    player.WaitFor(Quoted(Resolve<TournamentViewModel>().GetCantEnterableString()));
    player.Tap("cooperationButton");
    EXPECT_EQ(Acknowledge(), Format(FromSystemMessage("SSE000043"), ModeGates::OpenCooperationPageBadgeCount));

    // The fifth badge is given on the server, and the restart makes the game see it.
    server.Prepare({"clear_rounds,5"});
    player.Restart();
    const TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    EXPECT_EQ(player.Text("inProgressLabel"),
              tournament.GetRoundNameString(tournament.TournamentState) + " " + FromUI("SUI000308"));
    Open("tournamentButton", "tournament_summary_popup");
    // Back to the home page, where the cooperation button is.
    Dismiss();
    Open("cooperationButton", "cooperation_page");
}

TEST_F(TournamentJourney, ASeasonRunsFromQualifyingToATrophyThatIsClaimedOnce) {
    Start({"tournament_catch,30"});
    Enter();
    EXPECT_THAT(player.Text("myRankCell"), HasSubstr(FromUI("TOURNAMENT_SAFE")));
    Open("rankingButton", "tournament_ranking_popup");
    EXPECT_EQ(player.Text("tournamentTitleLabel"),
              Format(FromUI("SUI000646"), 1) + " " + Format(FromUI("SUI000662"), RoundName(Round::QualiFying)));
    // Thirty catches put the player at the head of the list.
    EXPECT_EQ(player.Text("tournament_ranking_popup/loopScrollRect/nameLabel[0]"), Me().NickName().Value());
    player.Wait(1);
    player.Screenshot("tournament_ranking_popup");
    Dismiss();
    Open("rewardButton", "tournament_reward_info_popup");
    EXPECT_FALSE(player.Sees("receiveRewardObj"));

    // The season began at four in the morning.
    ComeBackAfter(63);
    // Sixty-three hours on from noon it is three in the morning, an hour short of the next round.
    // Results are being worked out, so the summary offers no way in.
    Open("tournamentButton", "tournament_summary_popup");
    player.Wait(1);
    player.Screenshot("tournament_summary_scoring");
    EXPECT_TRUE(player.Sees("tournament_summary_popup/inCalculateObj"));
    EXPECT_FALSE(player.Sees("tournament_summary_popup/readyButton"));

    // The sixty-fourth hour brings four o'clock and with it the semi-final. The reward's heading
    // names the round that was reached, not the one just finished.
    ComeBackAfter(1);
    EXPECT_EQ(CollectReward(), Format(FromUI("SUI000681"), RoundName(Round::SemiFinal)));
    Open("rewardButton", "tournament_reward_info_popup");
    player.Wait(1);
    player.Screenshot("tournament_reward_info_popup");
    EXPECT_EQ(player.FindAll("receiveRewardObj").size(), 1u);
    // The new round needs catches of its own, given while it runs and before the clock passes its
    // end.
    server.Prepare({"tournament_catch,30"});

    ComeBackAfter(48);
    EXPECT_EQ(CollectReward(), Format(FromUI("SUI000681"), RoundName(Round::Final)));
    // Qualifying and semi-final are both over by now.
    EXPECT_EQ(player.FindAll("endObj").size(), 2u);
    server.Prepare({"tournament_catch,1"});

    ComeBackAfter(24);
    // The final's heading names no further round, and the page then takes no more entries.
    EXPECT_EQ(CollectReward(), FromUI("SUI000687"));
    EXPECT_FALSE(player.CanTap("tournament_page/readyButton"));

    player.Restart();
    // Drops what the restart asked for, so that the check below covers this entry alone. Enter
    // expects the page itself and would also fail if the reward popup came a second time.
    server.TakeRequests();
    Enter();
    player.Wait(2);
    EXPECT_THAT(server.TakeRequests(), Not(Contains(TournamentGetRewardPacket::Id)));

    ComeBackAfter(24);
    Open("tournamentButton", "tournament_summary_popup");
    Open("rankButton", "tournament_ranking_popup");
    EXPECT_TRUE(player.Sees("myRankAreaObj"));
    player.Tap("tabToggles[0]");
    player.WaitFor("tournament_ranking_popup/loopScrollRect/'" + Me().NickName().Value() + "'");
    // This tab does without the separate area for the own rank; the player's name is looked for in
    // the list itself.
    EXPECT_FALSE(player.Sees("myRankAreaObj"));
}

TEST_F(TournamentJourney, ARoundInWhichNobodyHasCaughtAnythingSaysSo) {
    Start({"tournament_no_catches"});
    Enter();
    EXPECT_TRUE(player.Sees("emptyTopUserObj"));
    ExpectPlaceShown("myRankCell", 0);
    Open("rankingButton", "tournament_ranking_popup");
    player.WaitFor("tournament_ranking_popup/emptyListObj");
    EXPECT_EQ(player.Text("tournament_ranking_popup/emptyListObj"), FromUI("TOURNAMENT_NO_RANKERS"));
    // The notice must stand in place of rows, not over them.
    EXPECT_TRUE(player.FindAll("tournament_ranking_popup/loopScrollRect/nameLabel").empty());
    PhotographSettled("tournament_ranking_popup_empty");
}

TEST_F(TournamentJourney, ARefusedClaimShowsNothingAndAnEliminatedPlayerCannotFish) {
    Start({"tournament_catch,1", "tournament_state,SemiFinal"});
    // Set before entering, as the claim is sent on the way to the page. One catch was too few to
    // pass the qualifier, so the reward waiting here is the one for losing.
    server.RefuseNext(TournamentGetRewardPacket::Id, HarmlessError);
    player.Tap("tournamentButton");
    player.Tap("tournament_summary_popup/readyButton");
    // Gives a popup that should not come the time to show itself.
    player.Wait(3);
    player.WaitForView("tournament_page");
    EXPECT_FALSE(player.SeesText(FromSystemMessage("SSC000001")));
    EXPECT_EQ(player.Text("failureLabel"), RoundName(Round::SemiFinal) + " " + FromUI("SUI000678"));
    EXPECT_FALSE(player.CanTap("tournament_page/readyButton"));
    player.Screenshot("tournament_page_eliminated");

    Dismiss();
    // Only one claim was refused, so entering again from home hands the reward out after all.
    EXPECT_EQ(CollectReward("failureTitleLabel"), Format(FromUI("SUI000682"), RoundName(Round::QualiFying)));
}

TEST_F(TournamentJourney, APlayCostsATicketHasNoInjuryTimeAndIsRanked) {
    Start();
    GetReady();
    EXPECT_EQ(player.Text("rankDetail/rankLabel"), "-");
    // Read here to be found again on the panel during the fight.
    const std::string rival = player.Text("rivalCell[0]/nameLabel");
    const int tickets = Me().TournamentEnergy().Value();
    Open("startButton", "fighting_tournament_page");
    // The ticket is gone as soon as the fight opens, not when it ends.
    EXPECT_EQ(Me().TournamentEnergy().Value(), tickets - 1);

    angler.CatchFish();
    player.Tap("continueButton", 30);
    player.WaitFor("battleSummaryTween/fishRecordText");
    player.Wait(0.6f);
    player.Screenshot("tournament_fight_toast");
    EXPECT_TRUE(player.Sees("anglerCell/'" + rival + "'"));

    // Time away from the game counts against the round: with 100 seconds left, a pause of 40
    // leaves 60, give or take the second that may tick over in between.
    const int beforePause = Clock().RemainTime;
    Runtime::SetPaused(true);
    player.AdvanceClock(TimeSpan::FromSeconds(40));
    Runtime::SetPaused(false);
    EXPECT_NEAR(Clock().RemainTime, beforePause - 40, 1);

    angler.Cast();
    angler.Hook();
    player.WaitUntil([&] { return angler.IsFighting(); }, "the fight");
    // The time is cut short only once a fish is on the line, because that is the case in which
    // injury time could be granted. Here the round must be over at zero all the same.
    Clock().RemainTime = 1;
    angler.Reel([&] { return Clock().RemainTime == 0; });
    EXPECT_TRUE(Clock().TimeOver.Value());
    EXPECT_FALSE(player.Sees("injuryTimeObj"));

    player.WaitFor("exitButton");
    player.Screenshot("tournament_podium");
    Open("exitButton", "tournament_page");
    // Before the play this place was a bare "-".
    EXPECT_THAT(player.Text("myRankCell/rankLabel"), HasSubstr(FromUI("SUI000653")));
}

TEST_F(TournamentJourney, WithoutATicketOnlyAPurchaseStartsAPlay) {
    // Bought and free tickets are counted apart, so both have to be emptied.
    Start({"currency,TournamentEnergy,0", "currency,TournamentEnergyFree,0"});
    Enter();
    ExpectPlaceShown("myRankCell", 0);
    TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    tournament.PlayForFreeCount = 3;
    Open("tournament_page/readyButton", "tournament_ready_page");
    player.Tap("convertToggle");
    // Three of the day's ten free plays are used, which leaves 7.
    EXPECT_EQ(player.Text("usedAmountLabel"), "7");
    EXPECT_EQ(player.Text("limitAmountLabel"), "/10");
    player.Tap("startButton");
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000074"));

    // Once the day's free plays are used up, that is what the player is told first.
    tournament.PlayForFreeCount = 10;
    // The ready page is left and opened again so that it sets out its labels from the changed
    // count.
    Open("backButton", "tournament_page");
    Open("tournament_page/readyButton", "tournament_ready_page");
    // The page may open on either side of the toggle, so it is switched only if the free tickets
    // are not in view.
    if (!player.Sees("freeTicketArea")) player.Tap("convertToggle");
    // With all ten used, 10 - 10 gives 0, and the limit now stands in the same label.
    EXPECT_THAT(player.Text("usedAmountLabel"), HasSubstr("0/10"));
    EXPECT_FALSE(player.Sees("limitAmountLabel")) << "the limit has no text of its own";
    player.Tap("startButton");
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000075"));
    // Over to the paid side, where the start button makes the offer.
    player.Tap("convertToggle");
    EXPECT_FALSE(player.Sees("freeTicketArea"));

    // Closed without a purchase, the offer still leads on to the start, which the server refuses for want of a
    // ticket: the player stays on the page.
    server.TakeRequests();
    Open("startButton", "ticket_buy_popup");
    PhotographSettled("ticket_buy_popup");
    Dismiss();
    player.Wait(2);
    // Taking the requests also empties the record, so the check after the refused purchase cannot
    // be misled by this start.
    EXPECT_THAT(server.TakeRequests(), Contains(TournamentStartPacket::Id));
    EXPECT_EQ(player.TopView(), "tournament_ready_page");

    // A purchase that the server refuses leaves the offer open and starts nothing.
    Open("startButton", "ticket_buy_popup");
    server.RefuseNext(Packet::TournamentBuyTicketPacket::Id, HarmlessError);
    player.Tap("payButton");
    player.Wait(2);
    // The refusal may or may not put a message over the offer; it has to be out of the way before
    // the offer is used again.
    if (player.TopView() == "message_popup") Acknowledge();
    EXPECT_TRUE(player.Sees("ticket_buy_popup"));
    EXPECT_THAT(server.TakeRequests(), Not(Contains(TournamentStartPacket::Id)));
    // The refusal held for one request, so the same button now buys the ticket and goes straight
    // into the fight.
    Open("payButton", "fighting_tournament_page");
}

TEST_F(TournamentJourney, TheRankingOpensToARefreshOnTheHourAndCountsOnToTheNextOne) {
    Start();
    Enter();
    TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    EXPECT_FALSE(player.CanTap("refreshButton"));
    // The page was away over two of the hours at which the ranking may be asked for again.
    tournament.RefreshRemainTime = NetworkService::Now() - TimeSpan::FromMinutes(90);
    // With the mark 90 minutes back, the hours at which a refresh opens fall 90 and 30 minutes
    // ago, and the next one is 30 minutes ahead.
    player.WaitUntil([&] { return player.CanTap("refreshButton"); }, "the refresh to open");
    // The mark is written in Korean in every language.
    EXPECT_EQ(player.Text("remainRefreshLabel"), "갱신 00:00") << "the hour that ran out";
    player.Screenshot("tournament_page_refreshable");
    // A little over a second later the count runs to that next hour: 30 minutes less the time
    // passed reads 29 and some seconds. Counting on from the old mark by one hour only would still
    // leave it in the past.
    player.Wait(1.2f);
    EXPECT_THAT(player.Text("remainRefreshLabel"), testing::StartsWith("갱신 29:"));
    EXPECT_GT(*tournament.RefreshRemainTime, NetworkService::Now());

    server.TakeRequests();
    player.Tap("refreshButton");
    // The flag falls when the new ranking is in; the labels follow a moment later.
    player.WaitUntil([&] { return !tournament.Refreshable; }, "the new ranking");
    player.Wait(1.5f);
    EXPECT_THAT(server.TakeRequests(), Contains(Packet::TournamentStageDataPacket::Id));
    EXPECT_FALSE(player.CanTap("refreshButton"));
    EXPECT_THAT(player.Text("remainRefreshLabel"), Not(HasSubstr("갱신")));
}

TEST_F(TournamentJourney, TheLastMinutesTakeNoEntriesAndTheEndLeadsHome) {
    Start();
    // Puts the clock 200 seconds before the round's end, inside the stretch in which entries are
    // closed; the restart that follows loads the pages at that time.
    player.AdvanceClock(Resolve<TournamentViewModel>().ScheduleEndTime - NetworkService::Now() -
                        TimeSpan::FromSeconds(200));
    ComeBackAfter(0);
    GetReady();
    player.Tap("doNotStartButton");
    player.WaitFor(Quoted(FromSystemMessage("SSE000070")));
    Open("backButton", "tournament_page");

    // Passes the rest of the round with the page open, so the game itself has to notice the end.
    player.AdvanceClock(TimeSpan::FromSeconds(200));
    player.WaitForView("message_popup", 220);
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSC000074"));
    player.SettleAtHome();
    // The page that locked its buttons at the end is used again.
    Resolve<ShortcutService>().PushShortcut(MasterData::Shortcut::Tournament);
    // Reached by the shortcut without a restart, so buttons left locked from the first visit would
    // show up here.
    player.WaitForView("tournament_page");
    player.Wait(1);
    player.Screenshot("tournament_page_again");
    EXPECT_TRUE(player.CanTap("tournament_page/rankingButton"));
    EXPECT_TRUE(player.CanTap("tournament_page/rewardButton"));

    ComeBackAfter(1);
    Open("tournamentButton", "tournament_summary_popup");
    EXPECT_TRUE(player.Sees("exitButton")) << "one who did not fish the qualifier has no entry";
}

TEST_F(TournamentJourney, TheSummaryClosesAsItsRoundEndsWhateverStandsOverIt) {
    Start({"tournament_catch,30"});
    player.AdvanceClock(Resolve<TournamentViewModel>().ScheduleEndTime - NetworkService::Now() -
                        TimeSpan::FromSeconds(100));
    ComeBackAfter(0);
    // Builds a stack of views over the summary, with a full page on top, before the round runs
    // out.
    Open("tournamentButton", "tournament_summary_popup");
    Open("rankButton", "tournament_ranking_popup");
    Open("tournament_ranking_popup/loopScrollRect/detailButton[0]", "mission_notification_popup");
    Open("mission_notification_popup/confirmButton", "user_information_page");

    player.AdvanceClock(TimeSpan::FromSeconds(100));
    player.WaitForView("message_popup", 120);
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSC000074"));
    player.WaitForView("home_page");
    // A view left over from the stack would have come to the top by now.
    player.Wait(1);
    EXPECT_EQ(player.TopView(), "home_page");
    EXPECT_FALSE(player.Sees("tournament_summary_popup") || player.Sees("tournament_ranking_popup"));
}

TEST_F(TournamentJourney, AShortcutBringsTheOwnStandingAndTheRivals) {
    Start({"tournament_catch,2"});
    Resolve<ShortcutService>().PushShortcut(MasterData::Shortcut::Tournament);
    player.WaitForView("tournament_page");
    EXPECT_EQ(player.Text("myRankCell/nameLabel"), Me().NickName().Value());
    Open("tournament_page/readyButton", "tournament_ready_page");
    // Two catches are enough for a place, so the rank label carries the same text as after a play,
    // not "-".
    EXPECT_EQ(player.FindAll("DataObj").size(), 3u);
    EXPECT_THAT(player.Text("rankDetail/rankLabel"), HasSubstr(FromUI("SUI000653")));
    player.Screenshot("tournament_ready_page_ranked");
    const auto& rivals = Resolve<TournamentViewModel>().OtherUserModelList;
    // The cells must follow the model's order, cell 0 showing the first rival. Rivals without a
    // place go through the same check, by the "-".
    for (std::size_t i = 0; i < rivals.size(); ++i)
        ExpectPlaceShown("rivalCell[" + std::to_string(i) + "]", rivals[i]->Rank);
}

}  // namespace
}  // namespace Testing
