#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "MasterData/MatchTables.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "state/ModeGates.h"
#include "tests/journeys/match/MatchJourney.h"
#include "tests/server/battle/Contestant.h"

namespace Testing {
namespace {

TEST_F(MatchJourney, TheGateOpensWithTheFirstEpisodeOntoTheLobbyAndItsRankings) {
    player.StartAt(Page::Home, {"clear_rounds,4", "finish_tutorial_missions"});
    player.Tap("matchButton");
    EXPECT_EQ(Acknowledge(), Engine::Format(FromSystemMessage("SSC000051"), FromName("SNA_EPISODE_GULL_ROCK")));
    EXPECT_FALSE(player.Sees("match_ready_page"));

    server.Prepare({"clear_rounds,5", "rank_points,600"});
    player.Restart();
    EnterReady();
    player.Wait(1);
    player.Screenshot("match_ready_page");
    EXPECT_TRUE(player.Sees("supporterDetail/changeSupporterButton"));
    EXPECT_FALSE(player.Sees("supporterDetail/'" + FromUI("RESULT_SUPPORTERS") + "'")) << "the panel has no heading";
    {
        // With no heading, the change button runs across the foot under the three cards, not in a corner of a bare
        // band above them.
        const auto box = [&](const std::string& selector) {
            return player.Find("supporterDetail/" + selector)->GetComponent<Engine::RectTransform>()->ScreenRect();
        };
        const Engine::Rect change = box("changeSupporterButton"), first = box("supporterSlotCells[0]"),
                           last = box("supporterSlotCells[2]");
        EXPECT_LE(change.Top(), first.Bottom());
        EXPECT_LE(change.Left(), first.Left() + 1);
        EXPECT_GE(change.Right(), last.Right() - 1);
    }

    Open("matchRankDetail/rankButton", "match_ranking_page");
    player.Wait(1);
    player.Screenshot("match_ranking_page");
    player.Tap("tabToggles[1]");
    player.WaitFor("rankTopmostUserInfo/userNameLabel");
    player.Wait(1);
    player.Screenshot("match_ranking_page_overall");
    EXPECT_FALSE(player.Sees("alertRookieObj"));
    player.Tap("tabToggles[0]");
    Open("rewardInfoButton", "match_reward_info_popup");
    const auto shown = [&](const std::string& id, const std::string& words = "") {
        return std::ranges::count_if(
            player.FindAll("match_reward_info_popup/" + id), [&](const Engine::GameObject* object) {
                return words.empty() || object->GetComponent<Engine::Text>()->PlainText() == words;
            });
    };
    for (const int sheet : {0, 1, 2}) {
        player.Tap("match_reward_info_popup/tabToggles[" + std::to_string(sheet) + "]");
        player.Wait(1);
        player.Screenshot("match_reward_info_popup_" + std::to_string(sheet));
        const auto tiers = std::ranges::count_if(MasterData::Rank::Manager,
                                                 [](const MasterData::Rank* tier) { return tier->IsOpenRank; });
        switch (sheet) {
            case 0:  // the lowest tier shows the points at its top, every other the points at its floor
                EXPECT_EQ(shown("aboveBelowLabel", FromUI("SUI000276")), 1);
                EXPECT_EQ(shown("aboveBelowLabel", FromUI("SUI000275")), tiers - 1);
                EXPECT_EQ(shown("reqRankPointLabel", "199"), 1);
                break;
            case 1:  // everybody starts in the first tier; the second and the third have been reached
                EXPECT_EQ(shown("getRewardObj"), 2);
                break;
            case 2:  // rows of badge, name and rewards from the lowest tier on, and nothing above them
                EXPECT_EQ(player.Text("match_reward_info_popup/tierNameLabel[0]"),
                          FromName((*MasterData::Rank::Manager.begin())->NameTerm));
                EXPECT_FALSE(player.Sees("match_reward_info_popup/'" + FromUI("SUI000258") + "'"));
                break;
        }
    }
    Dismiss();
    Dismiss();
    player.WaitForView("match_ready_page");
}

TEST_F(MatchJourney, TheStartAsksForATicketFirstThenForRoomForThePrizeAndSendsNothingUntilThen) {
    Start();
    EnterReady();
    // With free tickets chosen, the day's free matches are counted before the tickets are.
    player.Tap("convertToggle");
    Me().UpdateCurrency(CurrencyType::BattleEnergyFree, 0);
    Match().PlayForFreeCount = MasterData::Constants::BATTLE_ENERGY_FREE_COUNT;
    player.Tap("match_ready_page/startButton");
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000078"));
    Match().PlayForFreeCount = 0;
    player.Tap("match_ready_page/startButton");
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000077"));
    player.Tap("convertToggle");

    // Every chest slot is taken: a match is played only when the player says so.
    server.Prepare(GamePlayer::Commands(4, "treasure_box,11200001"));
    player.Restart();
    EnterReady();
    const int tickets = Tickets();
    server.TakeRequests();
    player.Tap("match_ready_page/startButton");
    player.WaitForView("message_popup");
    EXPECT_EQ(player.Text("message_popup/explainLabel"), FromSystemMessage("SSE000010"));
    player.Tap("message_popup/cancelButton");
    player.WaitUntilGone("message_popup");
    player.Wait(1);
    EXPECT_THAT(server.TakeRequests(), Not(Contains(Packet::BattleStartPacket::Id)));

    // Said yes to, the start goes on; the search then finds no battle server and costs nothing.
    server.Set("server.battle_port", "1");
    player.Tap("match_ready_page/startButton");
    EXPECT_EQ(Acknowledge(), FromSystemMessage("SSE000010"));
    player.WaitForView("match_waiting_popup");
    EXPECT_THAT(server.TakeRequests(), Contains(Packet::BattleStartPacket::Id));
    EXPECT_EQ(Acknowledge(), FromUI("SUI000352"));
    player.WaitForView("match_ready_page");
    EXPECT_EQ(Tickets(), tickets);
}

TEST_F(MatchJourney, TheStartPriceWarnsByTheChosenKindOfTicket) {
    Start();
    EnterReady();
    const auto price = [&] {
        return player.WaitFor("startTicketAmountLabel")->GetComponent<Engine::Text>()->GetText();
    };
    const std::string short_ = CurrencyTool::ToColorString(1, 0), enough = CurrencyTool::ToColorString(1, 1);
    ASSERT_NE(short_, enough);
    Me().UpdateCurrency(CurrencyType::BattleEnergyFree, 0);
    player.Tap("convertToggle");
    EXPECT_EQ(price(), short_);
    // Paid tickets that come meanwhile pay for no free start.
    Me().UpdateCurrency(CurrencyType::BattleEnergy, Tickets() + 1);
    player.Step();
    EXPECT_EQ(price(), short_);
    player.Tap("convertToggle");
    EXPECT_EQ(price(), enough);
}

TEST_F(MatchJourney, ASearchOutlastsTheSeasonsEndAndForgetsTheLastResult) {
    Start();
    EnterReady();
    // As the match before left it.
    RankInfo before;
    before.rank.push_back({.user_sn = Me().UserSerialNumber, .rank = 2});
    Match().SetResultRankInfo(before);
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_waiting_popup");
    EXPECT_TRUE(Match().MatchResultInfo.rank.empty());

    // The season ends while the match forms: the page stays, and the match goes on.
    WallClock::Advance(Match().RemainTime() + TimeSpan::FromSeconds(1));
    ASSERT_TRUE(Match().IsCalculateMatchResult());
    player.Wait(3);
    EXPECT_FALSE(player.Sees("message_popup"));
    player.WaitForView("match_loading_page", 60);
}

TEST_F(MatchJourney, AMatchTakesOneTicketMovesPointsByPlaceAndFillsABoxSlot) {
    Start({"rank_points,20"});
    EnterReady();
    EXPECT_EQ(player.Text("matchRankDetail/rankPointLabel"), "20");
    const int tickets = Tickets(), slots = FilledSlots();
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_loading_page", 60);
    // The own card comes first, with captions that read the same in every language.
    const UserMatchModel& me = *Match().MyUserMatchModel;
    EXPECT_EQ(player.Text("matchUserCells/rankLabel"), "Rank " + (me.Rank == 0 ? "-" : std::to_string(me.Rank)));
    EXPECT_EQ(player.Text("matchUserCells/winLabel"), "Win " + std::to_string(me.WinCount));
    EXPECT_EQ(player.Text("matchUserCells/rankPointLabel"), "Point 20");
    player.WaitForView("fighting_match_page", 60);
    EXPECT_EQ(Tickets(), tickets - 1);
    // The opening panel names the goal fish and the condition, and nothing else.
    player.WaitFor("challenge/goalLabel");
    std::vector<std::string> words;
    for (const auto* text : player.Find("challenge")->GetComponentsInChildren<Engine::Text>()) {
        if (!text->GetText().empty()) words.push_back(text->GetText());
    }
    EXPECT_THAT(words,
                ::testing::UnorderedElementsAre(player.Text("challenge/fishNameLabel"), Match().GetConditionString()));
    player.Wait(0.7f);
    player.Screenshot("fighting_match_challenge");
    // The game asks again until a fish comes.
    server.Set("server.match_fishless_bites", "2");
    angler.CatchFish();
    player.Tap("continueButton", 30);
    player.WaitFor("battleSummaryTween/fishRecordText");
    player.Wait(0.6f);
    player.Screenshot("fighting_match_toast");
    FinishMatch();
    player.Screenshot("fighting_match_podium");

    const int place = MyPlace();
    ASSERT_GE(place, 1);
    const int points = std::max(0, 20 + MatchViewModel::RankPointResult.at(place - 1));
    EXPECT_THAT(player.Text("matchRewardDetail/rankPointLabel"), HasSubstr(std::to_string(points) + " "));
    player.Screenshot("match_reward_detail");
    const int sounds = Audio::PlayCount();
    player.Tap("matchRewardDetail/confirmButton");
    // The confirm is silent; the headline that tells of the filled slot has its own sound.
    EXPECT_THAT(Audio::PlayedSince(sounds), ::testing::ElementsAre("fx_ui_subtitle_wait"));
    player.WaitFor(Quoted(FromSystemMessage("SSC000067")));
    EXPECT_EQ(FilledSlots(), slots + 1);

    Open("exitButton", "match_ready_page");
    player.WaitUntil([&] { return player.Text("matchRankDetail/rankPointLabel") == std::to_string(points); },
                     "the new points");
    EXPECT_EQ(Tickets(), tickets - 1);
}

TEST_F(MatchJourney, WithTheMatchServerDownAMessageShowsAndNoTicketGoes) {
    Start();
    EnterReady();
    const int tickets = Tickets();
    // A stage that has just changed is no news to the player.
    server.RefuseNext(Packet::BattleStartPacket::Id, ToInt(Packet::SERVER_ERROR::CHANGED_BATTLE_STAGE_INDEX));
    player.Tap("match_ready_page/startButton");
    player.Wait(2);
    EXPECT_EQ(player.TopView(), "match_ready_page");

    server.Set("server.battle_port", "1");
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_waiting_popup");
    player.Screenshot("match_waiting_popup");
    // A refused connection is a failed join, told at once; the later "does not answer" never follows it.
    EXPECT_EQ(Acknowledge(), FromUI("SUI000352"));
    player.WaitForView("match_ready_page");
    EXPECT_FALSE(player.Sees("match_waiting_popup"));
    player.Wait(11);
    EXPECT_FALSE(player.Sees("message_popup"));
    EXPECT_EQ(Tickets(), tickets);
    player.Restart();
    EXPECT_EQ(Tickets(), tickets) << "the server kept its ticket too";
}

TEST_F(MatchJourney, AServerThatDropsMidFightEndsOnTheWayOut) {
    Start({"rank_points,20"});
    EnterReady();
    const int tickets = Tickets();
    PlayMatch();
    angler.Cast();
    server.Kill();
    player.WaitForView("alert_popup", 30);
    // Once the notice has faded in over the fight.
    player.Wait(1);
    player.Screenshot("fighting_match_lost");
    server.Start();
    player.Tap("alert_popup/okButton");
    FinishMatch();
    EXPECT_TRUE(player.SeesText(FromUI("MATCH_NO_RESULT")));
    player.Screenshot("fighting_match_lost_result");
    LeaveMatch();
    // The ticket went when the match formed; no result was settled, so the points stand.
    EXPECT_EQ(Tickets(), tickets - 1);
    player.Wait(1);
    EXPECT_EQ(player.Text("matchRankDetail/rankPointLabel"), "20");
}

TEST_F(MatchJourney, APeerWhoDropsMidFightRanksLastAndTheMatchEndsForTheRest) {
    // Bob waits in the queue until this game comes: the battles move with its frames alone.
    server.AdvanceBattles(0);
    Start({"rank_points,20"});
    EnterReady();
    const int tickets = Tickets();
    // Nicknames are one to a player.
    server.PrepareNewAccounts({"skip_tutorial"});
    Contestant bob(server, "Bob");
    // The realtime framework's clock moves with the frames.
    bob.EachWait = [&] { player.Step(); };
    bob.AskToStart();
    const int bobsTickets = bob.Stage().remain_cola;
    ASSERT_EQ(bob.Enter(), 0);
    player.Tap("match_ready_page/startButton");
    player.WaitUntil(
        [&] {
            bob.Hear();
            return bob.Group() != 0;
        },
        "the match to form", 60);
    // What a game says of itself, up to its readiness.
    bob.Introduce();
    bob.ToPeers.SetLoaded(bob.GroupLink, bob.Serial());
    bob.Ready();
    player.WaitForView("fighting_match_page", 60);
    player.WaitUntil([&] { return angler.CanCast(); }, "the fight to begin");
    bob.Leave(0);
    player.Wait(2);
    player.Screenshot("fighting_match_peer_left");
    // The fight goes on for those who stayed; a landed fish keeps this game off the last place, where nothing caught
    // ranks.
    angler.CatchFish();

    FinishMatch();
    player.Screenshot("fighting_match_peer_left_podium");
    const auto& ranking = Match().MatchResultInfo.rank;
    ASSERT_EQ(ranking.size(), 4u);
    EXPECT_EQ(ranking.back().user_sn, bob.Serial());
    const int place = MyPlace();
    ASSERT_GE(place, 1);
    EXPECT_LT(place, 4);
    const int points = std::max(0, 20 + MatchViewModel::RankPointResult.at(place - 1));
    LeaveMatch();
    EXPECT_EQ(Tickets(), tickets - 1);
    player.WaitUntil([&] { return player.Text("matchRankDetail/rankPointLabel") == std::to_string(points); },
                     "the new points");

    // Bob's ticket went too, and his last place is settled on his account.
    EXPECT_EQ(bob.Stage().remain_cola, bobsTickets - 1);
    const auto bobs = bob.Account.Send<Packet::BattleMyRankDataPacket>();
    EXPECT_EQ(bobs.play_count, 1);
    EXPECT_EQ(bobs.rp, 0);
    EXPECT_EQ(bob.Account.Send<Packet::BattleLastResultPacket>().rank.back().user_sn, bob.Serial());
}

class SilentPeers : public MatchJourney {
protected:
    /// Three players take the other seats and wait, silent, once the match has formed. With no computer-played
    /// angler in the match, nothing else is said in it.
    std::vector<std::unique_ptr<Contestant>> Form();
};

std::vector<std::unique_ptr<Contestant>> SilentPeers::Form() {
    server.AdvanceBattles(0);
    Start();
    EnterReady();
    server.PrepareNewAccounts({"skip_tutorial"});
    std::vector<std::unique_ptr<Contestant>> peers;
    for (const char* name : {"Bob", "Cleo", "Dina"}) {
        Contestant& peer = *peers.emplace_back(std::make_unique<Contestant>(server, name));
        peer.EachWait = [&] { player.Step(); };
        peer.AskToStart();
        EXPECT_EQ(peer.Enter(), 0);
    }
    player.Tap("match_ready_page/startButton");
    player.WaitUntil(
        [&] {
            for (const auto& peer : peers) peer->Hear();
            return std::ranges::all_of(peers, [](const auto& peer) { return peer->Group() != 0; });
        },
        "the match to form", 60);
    return peers;
}

TEST_F(SilentPeers, TheLoadingPageOpensTheFightThoughNoPeerEverSaysItHasLoaded) {
    const auto peers = Form();
    for (const auto& peer : peers) peer->Introduce();
    player.WaitForView("match_loading_page", 30);
    player.WaitForView("fighting_match_page", 12);
}

// The link is given its ten seconds, server or none; then the players who have not introduced themselves are taken
// as gone.
TEST_F(SilentPeers, AServerLostOnceTheMatchHasFormedLeavesTheLinkItsTenSeconds) {
    const auto peers = Form();
    player.WaitFor("match_waiting_popup/completeMatchingObj", 10);
    // The stage's goal fish stands beside the search, with its goal and its kind, as a model that may be turned.
    const MasterData::Fish* fish = MasterData::Fish::Manager.GetItemByIndex(Match().TargetFishIndex);
    EXPECT_EQ(player.Text("goalFishDetail/targetFishNameLabel"), FromName(fish->NameTerm));
    EXPECT_EQ(player.Text("goalFishDetail/goalLabel"), Match().GetConditionString());
    EXPECT_EQ(player.Text("goalFishDetail/featureLabel"), Lurewick::GameModeTool::ToFishTypeString(fish->Type));
    player.WaitUntil(
        [&] {
            const Engine::GameObject* model = player.Find("goalFishDetail/targetImage");
            return model && model->GetComponent<Engine::RawImage>()->IsEnabled();
        },
        "the goal fish's model");
    player.Screenshot("match_waiting_popup_formed");
    // Once the match's mission has been sent.
    player.Wait(1);
    server.Kill();
    player.Wait(7.5f);
    EXPECT_EQ(player.TopView(), "match_waiting_popup");
    player.WaitForView("match_loading_page", 3);
    server.Start();
}

// As silent peers do, a lost server leaves the loading page its wait; the fight then goes straight to its end.
TEST_F(MatchJourney, ALostServerLeavesTheLoadingPageItsTenSeconds) {
    Start();
    EnterReady();
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_loading_page", 60);
    // Gone before this game has said that it has loaded, so that no peer answers either.
    server.Kill();
    player.Wait(7.5f);
    EXPECT_EQ(player.TopView(), "match_loading_page");
    player.WaitForView("fighting_match_page", 4);
    server.Start();
    player.WaitFor("exitButton", 30);
    EXPECT_TRUE(player.SeesText(FromUI("MATCH_NO_RESULT")));
}

TEST_F(MatchJourney, AGameMinimisedUntilTheEndComesBackToItsResult) {
    Start();
    EnterReady();
    const int tickets = Tickets();
    // Away from a search for longer than it is held.
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_waiting_popup");
    player.Wait(0.4f);
    player.Screenshot("match_waiting_popup_searching");
    Runtime::SetPaused(true);
    player.AdvanceClock(TimeSpan::FromSeconds(11));
    Runtime::SetPaused(false);
    player.WaitForView("alert_popup");
    EXPECT_TRUE(player.SeesText(LocalizeHelper::FromEmbedded("MATCH_CANCELLED_AFTER_PAUSE")));
    player.Tap("alert_popup/okButton");
    player.WaitForView("match_ready_page");
    EXPECT_EQ(Tickets(), tickets);

    PlayMatch();
    angler.Cast();
    Runtime::SetPaused(true);
    server.AdvanceBattles((PlaySeconds + 10) * 1000);
    player.AdvanceClock(TimeSpan::FromSeconds(PlaySeconds + 10));
    Runtime::SetPaused(false);
    FinishMatch();
    player.Screenshot("fighting_match_after_pause");
    EXPECT_GE(MyPlace(), 1);
    LeaveMatch();
}

}  // namespace
}  // namespace Testing
