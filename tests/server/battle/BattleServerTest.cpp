/*
 * Runs whole matches between several clients and a real server, and checks both what the clients
 * hear and what their accounts are paid. A player asks to start, enters the queue, is put into a
 * group of four, reports ready, fishes, and receives the ranking when time is up. Pass moves the
 * battle clock and lets Ann and Bob catch up, so fights of minutes need no real waiting. Several
 * tests send forged or broken messages and then check that the other players never saw them.
 */
#include <fmt/format.h>

#include "engine/core/Text.h"
#include "tests/server/battle/Contestant.h"

namespace Testing {
namespace {

using namespace Lurewick;
using namespace Lurewick::Packet;
using namespace ::testing;

// Just over ten seconds, in milliseconds: enough for a queue of fewer than four to be filled up
// with the cast.
constexpr int QueueWait = 10'100;
// Ten seconds more than the 180 that a fight lasts, so the ranking is out afterwards.
constexpr int WholeFight = 190'000;

class Battles : public Test {
protected:
    /// Ann and Bob, and two of the cast.
    void FormMatch() {
        for (Contestant* player : {&ann, &bob}) {
            player->AskToStart();
            ASSERT_EQ(player->Enter(), 0);
        }
        Pass(QueueWait);
    }

    // Settles on both sides of the clock step: first so that what was already sent counts at the
    // old time, then so that what the step caused has arrived before the test looks. Only Ann and
    // Bob are settled, and whoever is disconnected is passed over. Other contestants have to be
    // awaited by the test itself.
    void Pass(int milliseconds) {
        for (const bool hasPassed : {false, true}) {
            if (hasPassed) server.AdvanceBattles(milliseconds);
            for (Contestant* player : {&ann, &bob}) {
                if (player->Client->IsConnected()) player->Settle();
            }
        }
    }

    // Reads the final message that the player received, so it is of use only after the match has
    // ended.
    static std::vector<Quillon::FinghtingResultData> Ranking(const Contestant& player) {
        return Engine::FromJson<RankInfo>(player.Result).rank;
    }

    ServerProcess server{{.clock = Engine::DateTime(2031, 3, 3, 12)}};
    // Opened runs while Ann's argument is evaluated, so the preparation is done before either
    // player is built. Bob comes later and needs only the server.
    Contestant ann{Opened(server), "Ann"};
    Contestant bob{server, "Bob"};

private:
    static ServerProcess& Opened(ServerProcess& server) {
        server.PrepareNewAccounts({"skip_tutorial"});
        server.AdvanceBattles(0);
        return server;
    }
};

TEST_F(Battles, TwoPlayersAndTwoOfTheCastFinishWithOneRankingThatIsStoredAndPaid) {
    const int tickets = ann.Stage().remain_cola;
    FormMatch();
    EXPECT_EQ(ann.MembersAtForming, 4u);
    ASSERT_EQ(ann.Players.size(), 4u);
    // The match costs one ticket, taken by the time it has formed.
    EXPECT_EQ(ann.Stage().remain_cola, tickets - 1);

    for (Contestant* player : {&ann, &bob}) {
        player->Introduce();
        player->ToPeers.SetLoaded(player->GroupLink, player->Serial());
    }
    Pass(2000);
    // Three, not four: a player's own profile and loaded mark do not come back to their sender.
    ASSERT_EQ(ann.Profiles.size(), 3u);
    EXPECT_EQ(ann.Loaded.size(), 3u);
    // The first entry has to be one of the cast. Bob's map lacks Bob himself, so the lookup by
    // at() below would throw for him.
    const MatchUserData& opponent = ann.Profiles.begin()->second;
    EXPECT_THAT(opponent.avatarPartsList, Not(IsEmpty()));
    EXPECT_NEAR(opponent.skillValue, 2000, 301);
    EXPECT_EQ(Engine::ToJson(opponent), Engine::ToJson(bob.Profiles.at(opponent.userSn)));

    ann.Ready();
    Pass(1000);
    EXPECT_FALSE(ann.PlaySeconds) << "Bob is not ready";
    bob.Ready();
    Pass(100);
    EXPECT_EQ(ann.PlaySeconds, 180);
    ann.Fish(true);
    ann.ToServer.FishCatchResultRequest(LinkID::Server, ann.Group(), true);  // The same fish again.
    bob.Fish(false);
    Pass(WholeFight);

    EXPECT_EQ(ann.Result, bob.Result);
    EXPECT_TRUE(std::ranges::is_sorted(ann.RemainingSeconds, std::greater()));
    // Sorting allows repeated seconds and the set drops them, so this asks for 181 different
    // values, as many as 180 down to 0 has with both ends counted.
    EXPECT_EQ(std::set(ann.RemainingSeconds.begin(), ann.RemainingSeconds.end()).size(), 181u);
    EXPECT_THAT(ann.States[opponent.userSn], IsSupersetOf({2, 3, 4, 5, 6, 7}));
    EXPECT_THAT(ann.SkillUsers, Contains(opponent.userSn));
    const auto ranking = Ranking(ann);
    for (const auto& row : ranking) {
        // Equal results share a place, and an angler without a fish is last.
        const auto score = [](const auto& one) { return std::pair(one.fish_length, one.fish_weight); };
        // A place is one more than the number of better results, with length compared before
        // weight. Two equal best results, a smaller one and an angler without a fish get 1, 1, 3
        // and 4.
        const auto better =
            std::ranges::count_if(ranking, [&](const auto& other) { return score(other) > score(row); });
        EXPECT_EQ(row.rank, row.catch_count == 0 ? std::ssize(ranking) : better + 1) << row.user_nickname;
        // Bob's own tally of the landings he heard of is the measure. Ann's repeated request would
        // make the two differ if it counted.
        EXPECT_EQ(row.catch_count, bob.Landed[row.user_sn]) << row.user_nickname;
        if (row.user_sn != ann.Serial()) continue;
        // Points by place: second place reads index 1 and gets 3, fourth gets 0. This is the
        // account's first match, so its total equals this one payment.
        EXPECT_EQ(ann.Account.Send<BattleMyRankDataPacket>().rp, (std::array{5, 3, 1, 0}.at(row.rank - 1)));
    }
    EXPECT_TRUE(std::ranges::is_sorted(ranking, std::greater(), &Quillon::FinghtingResultData::fish_length));
    // The stored result, wrapped as the final message was, must give the very same text.
    EXPECT_EQ(Engine::ToJson(RankInfo{bob.Account.Send<BattleLastResultPacket>().rank}), bob.Result);
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(Battles, AMatchThatNobodyScoresInLeavesEveryoneLastAndPaysNoPlace) {
    // Set before the match forms. Two seconds leave nobody time for a catch, so the 10 seconds
    // passed below go well beyond the end.
    server.Set("server.match_seconds", "2");
    FormMatch();
    ann.Ready();
    bob.Ready();
    Pass(100);
    Pass(10'000);

    const auto ranking = Ranking(ann);
    ASSERT_EQ(ranking.size(), 4u);
    for (const auto& row : ranking) {
        EXPECT_EQ(row.catch_count, 0) << row.user_nickname;
        // Everyone is equal here, yet they share the last place and not the first, so nobody is
        // paid or credited with a win.
        EXPECT_EQ(row.rank, 4) << row.user_nickname;
    }
    EXPECT_EQ(ann.Account.Send<BattleMyRankDataPacket>().rp, 0);
    EXPECT_EQ(ann.Account.Send<BattleMyRankDataPacket>().win_count, 0);
}

/// Places run in the ranking's order: one who left stands behind everyone who stayed, also behind one who stayed and
/// caught nothing, and so is last too, fish or not.
TEST_F(Battles, NobodyWhoLeftRanksAheadOfSomebodyWhoStayed) {
    server.Set("server.match_seconds", "2");
    // Four players fill the match without the cast or the queue wait, so the test decides who
    // catches something.
    Contestant cat(server, "Cat"), dan(server, "Dan");
    for (Contestant* player : {&ann, &bob, &cat, &dan}) {
        player->AskToStart();
        ASSERT_EQ(player->Enter(), 0);
    }
    Pass(100);
    for (Contestant* player : {&ann, &bob, &cat, &dan}) player->Ready();
    Pass(100);
    ann.Fish(true);
    cat.Fish(true);
    cat.Leave(5000);
    dan.Leave(5000);
    Pass(10'000);

    const auto ranking = Ranking(ann);
    ASSERT_EQ(ranking.size(), 4u);
    std::map<int64_t, int> places;
    for (const auto& row : ranking) places[row.user_sn] = row.rank;
    EXPECT_EQ(places[ann.Serial()], 1);
    // The three differ: Bob stayed without a fish, Cat left with one and Dan left without. All are
    // placed 4, so the ranks in order read 1, 4, 4, 4.
    for (const Contestant* player : {&bob, &cat, &dan})
        EXPECT_EQ(places[player->Serial()], 4) << player->Profile.nickName;
    EXPECT_TRUE(std::ranges::is_sorted(ranking, {}, &Quillon::FinghtingResultData::rank));
    EXPECT_EQ(cat.Account.Send<BattleMyRankDataPacket>().rp, 0);
}

TEST_F(Battles, EntryNeedsAStartRequestTheRightNameAndOneSeatAndCostsNothingUntilTheMatchForms) {
    EXPECT_NE(ann.Enter(), 0);
    ann.Leave(5000);
    ann.AskToStart();
    const int tickets = ann.Stage().remain_cola;
    // Bob now gives Ann's serial but still his own nickname, and the mismatch alone must refuse
    // him. Further down the name matches too, and then her seat in the queue is what stops him.
    bob.Account.serial = ann.Serial();
    EXPECT_NE(bob.Enter(), 0) << "under his own name";
    bob.Leave(5000);
    EXPECT_EQ(ann.Enter(), 0);
    bob.Profile.nickName = "Ann";
    EXPECT_NE(bob.Enter(), 0) << "she is queueing already";

    // She leaves before the match can form, so the wait that follows must not cost her a ticket.
    ann.Leave(5000);
    Pass(QueueWait);
    EXPECT_EQ(ann.Stage().remain_cola, tickets);
}

TEST_F(Battles, OnlyTheGameThatWasHandedAKeyGetsInAndOnlyOnceAndSoon) {
    ann.AskToStart();
    const int tickets = ann.Stage().remain_cola;
    // Bob has Ann's serial and nickname from the rankings, and a key of his own.
    ASSERT_EQ(bob.Connect(bob.AskForKey()), 0);
    // Serial and nickname are both right here. What refuses Bob is that his link was opened with a
    // key handed to him, not to Ann.
    EXPECT_NE(bob.EnterAs(ann.Serial(), "Ann"), 0);
    bob.Leave(5000);

    const std::string used = ann.AskForKey();
    ASSERT_EQ(ann.Connect(used), 0);
    ann.Leave(5000);
    const std::string late = ann.AskForKey();
    // One second past half a minute, by which time the unused key has expired.
    server.AdvanceClock(Engine::TimeSpan::FromSeconds(31));
    // An empty key, a made-up one, one that has already opened a link and one that is too old all
    // get the same status, and no link stays open.
    for (const std::string& key : {std::string(), std::string("0123456789abcdef"), used, late}) {
        EXPECT_EQ(ann.Connect(key), Zentrel::Realtime::RtStatusCodes::InvalidSessionKey) << "'" << key << "'";
        EXPECT_TRUE(ann.Client->IsNotConnected());
    }

    // The failed connections have not used up her permit to start. It lasts a minute, longer than
    // a key, so the 31 seconds did not end it either.
    ASSERT_EQ(ann.Enter(), 0) << "her own entry is still open";
    Pass(QueueWait);
    EXPECT_THAT(ann.Players, Contains(Field(&UserNickname::user_sn, ann.Serial())));
    EXPECT_THAT(ann.Players, Not(Contains(Field(&UserNickname::user_sn, bob.Serial()))));
    EXPECT_EQ(ann.Stage().remain_cola, tickets - 1);
    EXPECT_EQ(bob.Account.Send<BattleMyRankDataPacket>().play_count, 0);
}

TEST_F(Battles, APermitToStartIsGoodForAMinute) {
    ann.AskToStart();
    server.AdvanceClock(Engine::TimeSpan::FromSeconds(61));
    // Once the minute is over, the entry is answered with the code for missing tickets. Asking to
    // start again is enough to get in.
    EXPECT_EQ(ann.Enter(), Engine::ToInt(SERVER_ERROR::NOT_ENOUHG_COLA));
    ann.Leave(5000);
    ann.AskToStart();
    EXPECT_EQ(ann.Enter(), 0);
}

TEST_F(Battles, APeerThatRelaysWhatOnlyTheServerSaysIsCutOffAndTheMatchPlaysOn) {
    Contestant cat(server, "Cat"), dan(server, "Dan");
    for (Contestant* player : {&ann, &bob, &cat, &dan}) {
        player->AskToStart();
        ASSERT_EQ(player->Enter(), 0);
    }
    Pass(100);
    ASSERT_NE(ann.Group(), 0);
    // These proxies send messages that belong to the server or the engine. Bound to a player's
    // client, they send them over that player's link to the group.
    Quillon::ProxyS2C bobAsServer, catAsServer;
    Zentrel::Realtime::RealtimeEngine::ProxyS2C danAsEngine;
    bob.Client->BindProxy(bobAsServer);
    cat.Client->BindProxy(catAsServer);
    dan.Client->BindProxy(danAsEngine);
    bobAsServer.FightingEndResponse(bob.GroupLink, R"({"rank":[{"user_sn":1,"rank":1}]})");
    catAsServer.FishSpwanResponse(cat.GroupLink, R"({"fish_datas":[{"fish_index":1,"fish_weight":500}]})");
    danAsEngine.GroupMemberLeft(dan.GroupLink, 99, dan.Group(), 1);
    // Waits for all three links to drop before looking at Ann, so that the checks on what she
    // received do not run too early.
    for (Contestant* forger : {&bob, &cat, &dan}) forger->Await([&] { return forger->Client->IsNotConnected(); });
    ann.Settle();
    EXPECT_THAT(ann.Result, IsEmpty());
    EXPECT_THAT(ann.LastBite, IsEmpty());
    // Only the three real departures are listed. The member 99 that Dan announced as gone is not
    // among them, so his message never reached Ann.
    EXPECT_THAT(ann.Left, UnorderedElementsAre(LinkID{bob.Profile.hostMemberId}, LinkID{cat.Profile.hostMemberId},
                                               LinkID{dan.Profile.hostMemberId}));

    // Nobody else is connected, so her word alone starts the fight. The ranking still has four
    // rows, as those who were cut off keep theirs.
    ann.Ready();
    Pass(100);
    EXPECT_EQ(ann.PlaySeconds, 180);
    ann.Fish(true);
    Pass(WholeFight);
    ASSERT_EQ(Ranking(ann).size(), 4u);
    EXPECT_EQ(Ranking(ann).front().user_sn, ann.Serial());
    EXPECT_EQ(ann.Account.Send<BattleMyRankDataPacket>().rp, 5);
}

TEST_F(Battles, APeerRecordGoesOnOnlyUnderItsSendersSerialAndWithTheFishThatTheServerGaveIt) {
    FormMatch();
    ann.Ready();
    bob.Ready();
    Pass(100);
    const int target = ann.Stage().target_fish_index;
    // Names the right kind of fish, but with a size that Bob makes up himself.
    const std::string huge =
        fmt::format(R"({{"fish_datas":[{{"fish_index":{},"fish_length":300,"fish_weight":500}}]}})", target);
    MatchUserData asAnn = bob.Profile;
    asAnn.userSn = ann.Serial();
    bob.ToPeers.AddUserData(bob.GroupLink, Engine::ToJson(asAnn));
    bob.ToPeers.AddUserData(bob.GroupLink, "{");
    bob.ToPeers.SetGoalFish(bob.GroupLink, ann.Serial());
    bob.ToPeers.SetFightingState(bob.GroupLink, ann.Serial(), 7);
    bob.ToPeers.SetSuccessFishData(bob.GroupLink, ann.Serial(), huge);
    bob.ToPeers.SetSuccessFishData(bob.GroupLink, bob.Serial(), huge);
    // Finds one of the cast, by a serial that is neither Ann's nor Bob's. Bob may not speak for an
    // angler that the server plays either.
    const int64_t angler = std::ranges::find_if(ann.Players, [&](const UserNickname& player) {
                               return player.user_sn != ann.Serial() && player.user_sn != bob.Serial();
                           })->user_sn;
    bob.ToPeers.SetLoaded(bob.GroupLink, angler);
    bob.Fish(true);
    // The same fish again.
    bob.ToPeers.SetSuccessFishData(bob.GroupLink, bob.Serial(), bob.LastBite);
    // An honest message, sent last on purpose. A link delivers in order, so once this one reaches
    // Ann, the earlier ones have been dealt with and their absence means something.
    bob.ToPeers.SetGoalFish(bob.GroupLink, bob.Serial());
    ann.Await([&] { return ann.GoalFish.contains(bob.Serial()); });

    EXPECT_FALSE(ann.GoalFish.contains(ann.Serial()));
    EXPECT_FALSE(ann.Profiles.contains(ann.Serial()));
    EXPECT_FALSE(ann.States.contains(ann.Serial()));
    EXPECT_FALSE(ann.Loaded.contains(angler));
    EXPECT_EQ(ann.Landed[ann.Serial()], 0);
    ASSERT_GT(bob.Landed[bob.Serial()], 0);
    EXPECT_EQ(ann.Landed[bob.Serial()], bob.Landed[bob.Serial()]) << "his one landed bite, once";
    // These messages are dropped without costing Bob his link, unlike the ones that pose as the
    // server.
    EXPECT_TRUE(bob.Client->IsConnected());

    Pass(WholeFight);
    const auto ranking = Ranking(ann);
    const auto own = std::ranges::find(ranking, ann.Serial(), &Quillon::FinghtingResultData::user_sn);
    ASSERT_NE(own, ranking.end());
    EXPECT_EQ(own->catch_count, 0);
    EXPECT_EQ(ann.Account.Send<BattleMyRankDataPacket>().rp, (std::array{5, 3, 1, 0}.at(own->rank - 1)));
}

// The server reads the sender's serial where the game reads it; a reader that keeps the last of two equal keys would
// take Ann's.
TEST_F(Battles, AProfileThatNamesAKeyTwiceGoesNoFurtherHoweverTheKeyIsSpelt) {
    FormMatch();
    const std::string honest = Engine::ToJson(bob.Profile);
    // Replaces the closing brace with one more key: for the serial 7 and the key b, {"a":1}
    // becomes {"a":1,"b":7}.
    const auto withAlso = [&](std::string_view key) {
        return fmt::format(R"({},"{}":{}}})", honest.substr(0, honest.size() - 1), key, ann.Serial());
    };
    std::string withinList = honest;
    const std::string parts = R"("avatarPartsList":[)";
    // Puts an object that repeats a key at the front of the list. No comma follows it, so the text
    // is well-formed only while Bob's list is empty.
    withinList.insert(withinList.find(parts) + parts.size(), R"({"color_index":1,"color_index":2})");
    const std::pair<const char*, std::string> forged[] = {{"the same key again", withAlso("userSn")},
                                                          {"the key spelt with an escape", withAlso(R"(\u0075serSn)")},
                                                          {"a key twice within a list", withinList}};
    for (const auto& [route, text] : forged) bob.ToPeers.AddUserData(bob.GroupLink, text);
    // The honest profile goes last and serves as the marker: when Ann has it, the forged ones
    // would have come before it.
    bob.Introduce();
    ann.Await([&] { return std::ranges::count(ann.ProfileTexts, honest) > 0; });

    for (const auto& [route, text] : forged) EXPECT_THAT(ann.ProfileTexts, Not(Contains(text))) << route;
    // The profile is passed on character for character, exactly once.
    EXPECT_THAT(ann.ProfileTexts, ElementsAre(honest));
    EXPECT_EQ(ann.Profiles.at(bob.Serial()).nickName, "Bob");
    EXPECT_TRUE(bob.Client->IsConnected());
}

TEST_F(Battles, ASilentPlayerDelaysTheFightOnlyBrieflyAndMayJoinLate) {
    FormMatch();
    ann.Ready();
    Pass(14'000);
    EXPECT_FALSE(ann.PlaySeconds);
    Pass(25'000);
    EXPECT_EQ(ann.PlaySeconds, 180);
    bob.Ready();
    // The clock has moved 39 seconds since Ann was ready, and 20 seconds of the fight are gone, so
    // it began after about 19. Bob joins with the time that is left, not with a full 180.
    EXPECT_EQ(bob.PlaySeconds, 160);
}

TEST_F(Battles, APlayerWhoIsNamedAsUnloadedIsNotWaitedFor) {
    FormMatch();
    // Ann's ready message lists Bob's serial as one that did not load. He never reports ready, yet
    // the fight starts within 100 milliseconds instead of after the grace period.
    ann.Ready("7," + std::to_string(bob.Serial()));
    Pass(100);
    EXPECT_EQ(ann.PlaySeconds, 180);
}

TEST_F(Battles, WhoeverLeavesIsAnnouncedAndRanksLastAndAnEmptyMatchIsSettledAtOnce) {
    FormMatch();
    ann.Ready();
    bob.Ready();
    Pass(100);
    bob.Fish(true);
    bob.Leave(0);
    ann.Await([&] { return !ann.Left.empty(); });
    EXPECT_THAT(ann.Left, ElementsAre(LinkID{bob.Profile.hostMemberId}));
    Pass(WholeFight);
    EXPECT_EQ(Ranking(ann).back().user_sn, bob.Serial());

    bob.AskToStart();
    ASSERT_EQ(bob.Enter(), 0);
    Pass(QueueWait);
    // Bob is the only player among three of the cast. No battle time passes after he leaves, so
    // the result read next exists only if the match was settled at once.
    bob.Leave(5000);
    const auto last = bob.Account.Send<BattleLastResultPacket>().rank;
    EXPECT_EQ(last.back().user_sn, bob.Serial());
    // No catch, although he fished in the match before, so this is the new result and not the old
    // one.
    EXPECT_EQ(last.back().catch_count, 0);
}

TEST_F(Battles, FourPlayersNeedNoWaitAndNothingIsRelayedOutOfAGroup) {
    Contestant cat(server, "Cat"), dan(server, "Dan"), eve(server, "Eve");
    for (Contestant* player : {&ann, &bob, &cat, &dan, &eve}) {
        player->AskToStart();
        ASSERT_EQ(player->Enter(), 0);
    }
    // A tenth of a second is enough for the first four. Eve, who entered fifth, stays in the
    // queue.
    Pass(100);
    EXPECT_THAT(ann.Players, Each(Field(&UserNickname::nick_name, AnyOf("Ann", "Bob", "Cat", "Dan"))));
    EXPECT_EQ(ann.Players.size(), 4u);
    // Eve addresses Ann directly by her member number, without sharing a group with her. She
    // settles before Ann does, so a message passed on would have arrived by the time of the check.
    eve.ToPeers.SetLoaded(LinkID{ann.Profile.hostMemberId}, eve.Serial());
    eve.Settle();
    ann.Settle();
    EXPECT_THAT(ann.Loaded, IsEmpty());
    EXPECT_THAT(eve.Players, IsEmpty());
}

TEST_F(Battles, NonsenseEndsOnlyItsSendersLinkAndAnotherProtocolIsRejected) {
    using namespace Zentrel::Realtime;
    FormMatch();
    const Zentrel::Bytes relayToTooMany{30, 0xFE, 0xFF, 0xFF, 0x7F};
    // Goes around the typed proxies and hands raw bytes to the link. Bob loses his connection,
    // while Ann only sees one member leave.
    bob.Client->SendByRpcProxy(RtSendOnlySegments(Zentrel::ByteSpan(relayToTooMany)), {}, {});
    bob.Await([&] { return bob.Client->IsNotConnected(); });
    ann.Settle();
    EXPECT_EQ(ann.Left.size(), 1u);

    const auto frames = std::make_shared<Client::FrameRunner>();
    const auto newer = Client::RtClient::Create(frames, {{.ProtocolVersion = {2, 0, 0}}});
    int code = 0;
    newer->ClientEventCallbacks.ConnectedToServer = [&](const RtStatus& status, auto&) { code = status.StatusCode; };
    newer->Connect("127.0.0.1", ann.Account.Send<BattleServerCheckPacket>().battle_port);
    // The extra client makes progress only when its frames are updated, so Ann's waiting loop
    // drives it. This has to be set before the wait begins.
    ann.EachWait = [&] { frames->Update(0, 0); };
    // The code stays 0 until the callback has run. Checking it tells a refused link from one that
    // has not been answered yet.
    ann.Await([&] { return code != 0 && newer->IsNotConnected(); });
    EXPECT_EQ(code, RtStatusCodes::ProtocolVersionMismatched);
}

}  // namespace
}  // namespace Testing
