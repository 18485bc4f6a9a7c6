/*
 * Plays the client's realtime match session against a test server, with a scripted second
 * contestant, and checks what the session makes of joins, profiles, catches, departures and a lost
 * server. The fixture records the session's events in plain members that the tests read
 * afterwards. The usual path is FormMatchWithBob, then BeginFight, then Finish, each waiting for
 * the state that the next one starts from. HearBob stands between something Bob sends and the
 * checks on it.
 */
#include "state/match/MatchViewModel.h"
#include "state/match/RealtimeMatchController.h"
#include "tests/server/battle/Contestant.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using namespace ::testing;
using State = RealtimeMatchController::State;

/// The game's session, driven as the match screens drive it, with Bob as a second real player.
class MatchSession : public StateTest {
protected:
    MatchSession() {
        server.AdvanceBattles(0);
        Start({"clear_rounds,5"});
        server.PrepareNewAccounts({"skip_tutorial"});
        bob.emplace(server, "Bob");
        // Bob's waits step the player's game too, so neither side stands still while the other is
        // waiting.
        bob->EachWait = [this] { player.Step(); };
        Succeed(Match().RequestBattleStageData(true));
        Succeed(Match().RequestMyRankDataPacket());

        const Owner run = Runtime::Token();
        // A join that succeeds goes straight on to enter the match; one that fails is only
        // recorded.
        Session().JoinCompleteHandler.Subscribe(run, [this](bool success) {
            joins.push_back(success);
            if (success) Session().RequestEnterMatch();
        });
        Session().DisconnectedUserHandler.Subscribe(run, [this](int64_t userSn) { leavers.push_back(userSn); });
        // This subscription is kept because one test disposes of it, to leave catches without a
        // listener.
        countCatches =
            Session().FishSuccessHandler.Subscribe(run, [this](const PeerCatch& fish) { ++catches[fish.userSn]; });
        Session().TimeSyncHandler.Subscribe(run, [this](int seconds) { remaining = seconds; });
        Session().ServerLostHandler.Subscribe(run, [this] { ++losses; });
    }

    static RealtimeMatchController& Session() { return RealtimeMatchController::Instance(); }
    static MatchViewModel& Match() { return Resolve<MatchViewModel>(); }

    void Reach(State state) {
        player.WaitUntil([&] { return Session().GetState() == state; }, "the session's next state", 60);
    }
    void AskToStart() {
        Match().RemoveOtherUserData();
        // The assignment sets IsPay and passes the same true on, so the view model and the request
        // agree.
        const auto start = Match().RequestBattleStart(Match().IsPay = true);
        player.WaitUntil([&] { return start.IsDone(); }, "the start request");
    }
    void Queue() {
        AskToStart();
        Succeed(Match().RequestBattleServerCheck(false));
        Reach(State::MatchingWait);
    }

    /// Up to the profiles of the two computer-played opponents.
    void FormMatchWithBob() {
        bob->AskToStart();
        ASSERT_EQ(bob->Enter(), 0);
        Queue();
        Reach(State::MatchingComplete);
        bob->Settle();
        Session().RequestMatchComplete();
        Session().SendAddUserData();
        // Bob has not introduced himself yet, so these two are the computer-played pair alone. A
        // third record comes only with his profile or with a placeholder for him.
        player.WaitUntil([&] { return Session().GetUserDataCount() == 2; }, "the opponents' profiles");
    }
    /// Until the session has heard all that Bob has said.
    void HearBob() {
        // The wait begins before Bob speaks, so his message can't slip past it. Once this last
        // message is heard, the ones he sent before it have been dealt with, which is what gives
        // meaning to a check that nothing happened.
        const auto heard = Session().UserGoalFishHandler.FirstAsync();
        bob->ToPeers.SetGoalFish(bob->GroupLink, bob->Serial());
        player.WaitUntil([&] { return heard.IsDone(); }, "Bob's last word");
    }
    void BeginFight() {
        Session().ForceStartP2PLinkComplete();
        Session().FightingReady();
        Session().RequestReadyComplete();
        // Bob may have left or been cut off by now, and only a connected contestant can report
        // ready.
        if (bob->Client->IsConnected()) bob->Ready();
        Reach(State::Fighting);
    }
    void Finish() {
        server.AdvanceBattles(190'000);
        Reach(State::Result);
        // Four rows are due even in the tests in which Bob has left.
        EXPECT_EQ(Session().resultList.size(), 4u);
    }
    static const MatchUserData& Record(int64_t userSn) {
        const auto& records = Session().GetUserDataList();
        // An unknown serial gives the index one past the end, so at() throws and the end iterator
        // is never read.
        return records.at(std::ranges::find(records, userSn, &MatchUserData::userSn) - records.begin());
    }

    std::optional<Contestant> bob;
    std::vector<bool> joins;
    std::vector<int64_t> leavers;
    Subscription countCatches;
    std::map<int64_t, int> catches;
    // Minus one means that no time was heard yet, which keeps it apart from the zero expected
    // after a lost match.
    int remaining = -1;
    int losses = 0;
};

TEST_F(MatchSession, PlaysAWholeMatchAndAnotherRightAfterIt) {
    FormMatchWithBob();
    bob->Profile.skillValue = 1;
    bob->Introduce();
    HearBob();
    EXPECT_EQ(Session().GetState(), State::MatchingComplete) << "a full match links only when forced";
    EXPECT_EQ(Match().OtherUserCompetitionModelList.size(), 3u);
    EXPECT_EQ(Session().GetMinSkillValueFromUserData(), 1);
    bob->Settle();
    EXPECT_EQ(Engine::ToJson(bob->Profiles.at(Me().UserSerialNumber)), Engine::ToJson(Session().myData));

    Session().SendLoadComplete();
    bob->ToPeers.SetLoaded(bob->GroupLink, bob->Serial());
    player.WaitUntil([&] { return Session().GetUserLoadedCount() == 3; }, "everybody to load");
    BeginFight();

    server.Prepare({"goal_fish_only"}, Me().UserSerialNumber);
    const auto bite = Session().BiteFishHandler.FirstAsync();
    Session().RequestFishSpawn();
    player.WaitUntil([&] { return bite.IsDone(); }, "a bite");
    Session().RequestFishCatchResult(true);
    Session().SendSuccessFish();
    bob->Fish(true);
    HearBob();
    EXPECT_EQ(Record(bob->Serial()).fishCount, bob->Landed[bob->Serial()]);
    Finish();
    bob->Settle();
    EXPECT_EQ(Engine::ToJson(RankInfo{Session().resultList}), bob->Result);
    // Without a catch of the player's own, the comparison of the rows below could pass on zeros
    // alone.
    EXPECT_GT(bob->Landed[Me().UserSerialNumber], 0);
    for (const auto& row : Session().resultList) EXPECT_EQ(row.catch_count, bob->Landed[row.user_sn]);

    // While the last link is still saying goodbye, and by name.
    const int port = bob->Account.Send<Packet::BattleServerCheckPacket>().battle_port;
    AskToStart();
    Session().Disconnect();
    Session().SetServerInfo("localhost", 0, port);
    Succeed(Match().RequestBattleServerCheck(false));
    Reach(State::MatchingComplete);
    EXPECT_THAT(joins, ElementsAre(true, true));
    EXPECT_EQ(losses, 0);
}

TEST_F(MatchSession, NothingThatAPeerSaysEndsTheMatchOrAddsAPlayer) {
    FormMatchWithBob();
    const LinkID group = bob->GroupLink;
    // Each forgery starts from this copy, so a profile is wrong in one field at a time and a
    // refusal can't be owed to an earlier change.
    const MatchUserData honest = bob->Profile;
    const std::vector<std::function<void(MatchUserData&)>> forgeries{
        [](auto& profile) { profile.userSn = 999; },
        [](auto& profile) { profile.mcIndex = 1; },
        [](auto& profile) { profile.avatarPartsList = {{AvatarPartsType::Hair, -5}}; },
    };
    for (const auto& forge : forgeries) {
        forge(bob->Profile);
        bob->Introduce();
        bob->Profile = honest;
    }
    bob->ToPeers.AddUserData(group, "{");
    for (const char* fish : {"", "null", R"({"fish_datas":[]})", R"({"fish_datas":[{"fish_index":1}]})"})
        bob->ToPeers.SetSuccessFishData(group, bob->Serial(), fish);
    // With Bob's profile refused, the first record is a computer-played opponent, so here Bob
    // claims points in another player's name.
    const int64_t other = Session().GetUserDataList().front().userSn;
    bob->ToPeers.SetSkillPoint(group, other, 77);

    // Everything above must have arrived before the counts are read, or they would pass simply
    // because nothing had come in yet.
    HearBob();
    EXPECT_EQ(Session().GetUserDataCount(), 2);
    EXPECT_EQ(Match().OtherUserCompetitionModelList.size(), 2u);
    EXPECT_THAT(catches, IsEmpty());
    EXPECT_EQ(Record(other).skillPoint, 0);

    // What only the server says, the server never passes on: it cuts Bob off.
    Zentrel::Realtime::RealtimeEngine::ProxyS2C asEngine;
    bob->Client->BindProxy(asEngine);
    asEngine.RequestSelfClosingToClient(group);
    player.WaitUntil([&] { return !leavers.empty(); }, "Bob to be cut off");
    EXPECT_EQ(Session().GetState(), State::MatchingComplete);
    EXPECT_TRUE(Session().IsMatchingComplete());
}

TEST_F(MatchSession, CatchesThatNobodyShowsYetWaitAsOneForThePanel) {
    FormMatchWithBob();
    bob->Introduce();
    HearBob();
    BeginFight();
    server.Prepare({"goal_fish_only"}, bob->Serial());
    // From here a catch has no subscriber, so the session has to keep it in BiteFishListHistory.
    countCatches.Dispose();
    bob->Fish(true);
    bob->Fish(true);
    HearBob();
    const auto kept = Engine::FromJson<SpwanFishInfo>(Session().BiteFishListHistory.at(bob->Serial()));
    EXPECT_EQ(std::ssize(kept.fish_datas), bob->Landed[bob->Serial()]);
    // Two or more fish in one entry show that the second catch was added to the first and did not
    // replace it.
    EXPECT_GE(kept.fish_datas.size(), 2u);
    EXPECT_EQ(kept.fish_datas.front().fish_index, Match().TargetFishIndex);
    Finish();
}

TEST_F(MatchSession, APeerWhoLeavesBeforeItsProfileGetsOnePlaceholder) {
    FormMatchWithBob();
    bob->Leave(0);
    player.WaitUntil([&] { return !leavers.empty(); }, "Bob to be missed");
    // The session learns a peer's serial from its profile, so one who leaves before sending it is
    // reported as 0.
    EXPECT_THAT(leavers, ElementsAre(0));
    BeginFight();
    // The two computer-played opponents and one placeholder: the departure and the forced link
    // together must not add two. The placeholder goes by the host member id, both as its serial
    // and within its name.
    EXPECT_EQ(Session().GetUserDataCount(), 3);
    EXPECT_EQ(Match().OtherUserCompetitionModelList.size(), 3u);
    EXPECT_THAT(Record(bob->Profile.hostMemberId).nickName, HasSubstr(std::to_string(bob->Profile.hostMemberId)));
    Finish();
}

TEST_F(MatchSession, APeerWhoIsCutOffWhileLoadingCountsAsLoaded) {
    FormMatchWithBob();
    bob->Introduce();
    HearBob();
    Session().ForceStartP2PLinkComplete();
    bob->Leave(0);
    player.WaitUntil([&] { return !leavers.empty(); }, "Bob to be missed");
    EXPECT_THAT(leavers, ElementsAre(bob->Serial()));
    // Bob never said that he had loaded. Counting him as loaded keeps the others from waiting for
    // him.
    EXPECT_TRUE(Record(bob->Serial()).isLoaded);
    EXPECT_EQ(Session().GetConnectedUserCount(), 2);
    // Bob's profile came after the two computer-played ones, so his model is the last.
    EXPECT_FALSE(Match().OtherUserCompetitionModelList.back()->IsServerConnected);
    BeginFight();
    Finish();
}

TEST_F(MatchSession, ASilentPeerBecomesAPlaceholderUnderItsOwnName) {
    FormMatchWithBob();
    Session().ForceStartP2PLinkComplete();
    EXPECT_EQ(Record(bob->Serial()).nickName, "Bob");
    bob->Introduce();
    HearBob();
    EXPECT_FALSE(Record(bob->Serial()).isConnected) << "a late profile is ignored";
    // These are the steps of BeginFight without a second forced link and without Bob's ready, so
    // the fight has to start though he never reports it.
    Session().FightingReady();
    Session().RequestReadyComplete();
    Reach(State::Fighting);
    Finish();
}

TEST_F(MatchSession, ALostServerFailsASearchAndEndsAFormedMatch) {
    Queue();
    server.Kill();
    Reach(State::Failed);
    // The first entry is the join that led to the queue; the server lost during the search adds
    // the failure.
    EXPECT_THAT(joins, ElementsAre(true, false));
    EXPECT_FALSE(Match().IsEndMatchOnBackGround);

    server.Start();
    FormMatchWithBob();
    BeginFight();
    server.Kill();
    Reach(State::None);
    EXPECT_TRUE(Match().IsEndMatchOnBackGround);
    EXPECT_FALSE(Session().IsMatchingComplete());
    EXPECT_EQ(remaining, 0);
    // Only the second loss counts here, since the first one struck a search and showed as a failed
    // join.
    EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace Testing
