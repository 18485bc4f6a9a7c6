/*
 * Checks the tournament and the cooperation mode by playing them through account requests.
 * Tournament tests move through its states either by advancing the clock to the end of the current
 * one or by a preparation command, and read the player's standing and reward from the stage
 * answer. Cooperation tests begin a play, have fish dealt and landed, and complete it with a
 * claimed score. What a player did in one state decides what the next allows, so the steps cannot
 * be reordered freely.
 */
#include "MasterData/CooperationTables.h"
#include "MasterData/MatchTables.h"
#include "net/packet/records/CooperationPackets.h"
#include "net/packet/records/TournamentPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using Entry = TournamentUserEntryState;

class ServerModes : public ServerTest {
protected:
    ServerModes() { server.Prepare({"clear_rounds,5", "goal_fish_only"}); }

    TournamentStageDataPacket::Res Stage() { return player.Ask<TournamentStageDataPacket>(); }
    // The end date is asked for anew, so each call jumps from wherever the clock stands to the end
    // of the current state.
    void WaitForNextState() { server.AdvanceClock(Stage().schedule_end_dt - server.Now()); }

    // Each landing needs its own dealt fish, so the two requests alternate, and the complete
    // request closes the play.
    void PlayTournament(Angler& angler, int landings) {
        angler.Ask<TournamentStartPacket>({{}, true});
        for (int landing = 0; landing < landings; ++landing) {
            angler.Ask<TournamentGetFishPacket>({{}, 0.1f});
            angler.Ask<TournamentSuccessPacket>();
        }
        angler.Ask<TournamentCompletePacket>();
    }

    const CooperateMode* round = CooperateMode::Manager.Values().at(0);
};

TEST_F(ServerModes, TheTournamentGoesThroughItsSevenStatesAndStartsAgain) {
    using enum TournamentState;
    for (const TournamentState state :
         {QualiFying, QualiFyingCalc, SemiFinal, SemiFinalCalc, Final, FinalCalc, FinalResult}) {
        const auto stage = Stage();
        EXPECT_EQ(std::pair(stage.season_sn, stage.state), std::pair(1, state));
        EXPECT_EQ(stage.tournament_ranker.size(), 3u);
        // Compares two truths: a start must succeed in QualiFying and must fail in the other six
        // states. This player lands nothing, so SemiFinal and Final are closed too.
        EXPECT_EQ(player.Try<TournamentStartPacket>({{}, true}) == SUCCEED, state == QualiFying);
        WaitForNextState();
    }
    // A new season begins with a clean entry and with no reward left to fetch.
    EXPECT_EQ(std::tuple(Stage().season_sn, Stage().user_state, Stage().reward_index),
              std::tuple(2, Entry::QualiFying, 0));
}

TEST_F(ServerModes, TheBestPlayCountsAndTheCutDecidesWhoGoesOn) {
    Angler weak(server, "device-2");
    EXPECT_EQ(weak.Try<TournamentStartPacket>({{}, true}), TOURNAMENT_NOT_ENRTY);
    weak.Prepare("clear_rounds,5");
    // Gives the second angler a result of one fish without playing, enough to be ranked but behind
    // the cut.
    weak.Prepare("tournament_catch,1");
    PlayTournament(player, 15);
    // A poor second play must not replace the first: the count checked below is still at least 15.
    PlayTournament(player, 1);
    const auto mine = player.Ask<TournamentUserDataPacket>();
    EXPECT_EQ(std::tuple(mine.my_rank, mine.ticket_count, mine.tournament_rival_info.size()), std::tuple(1, 3, 3u));
    EXPECT_GE(mine.count, 15);
    EXPECT_LE(mine.rating, 5);
    // The first row's percentage is the cut. A rating above it means elimination, which the
    // SemiFinal state then confirms.
    EXPECT_GT(weak.Ask<TournamentUserDataPacket>().rating, TournamentRank::Manager.Values().at(0)->RankingPercent);

    player.Prepare("tournament_state,SemiFinal");
    EXPECT_EQ(Stage().user_state, Entry::SemiFinal);
    EXPECT_EQ(weak.Ask<TournamentStageDataPacket>().user_state, Entry::SemiFinalFail);
    EXPECT_EQ(weak.Try<TournamentStartPacket>({{}, true}), TOURNAMENT_ENRTY_FAIL);
    player.Prepare("tournament_state,Final");
    // Having passed the first cut is not enough; the player took no part in the semi-final and so
    // drops out.
    EXPECT_EQ(Stage().user_state, Entry::FinalFail) << "for not having fished the semi-final";
}

TEST_F(ServerModes, AChampionsRewardsWaitAndGoByMailOnce) {
    for (const char* next : {"SemiFinal", "Final"}) {
        PlayTournament(player, 15);
        player.Prepare("tournament_state,{}", next);
        // Passing a round earns a row whose RankMin is -1, unlike the champion's row below, whose
        // RankMin is 1.
        EXPECT_EQ(TournamentRankReward::Manager.GetItemByIndex(Stage().reward_index)->RankMin, -1);
        player.Ask<TournamentGetRewardPacket>();
    }
    player.Prepare("tournament_catch,15");
    // Long enough to leave the final behind. The prize has not been fetched by then and must still
    // be on offer.
    WaitDays(20);
    const TournamentRankReward* prize = TournamentRankReward::Manager.GetItemByIndex(Stage().reward_index);
    EXPECT_EQ(prize->RankMin, 1);
    player.Ask<TournamentGetRewardPacket>();
    EXPECT_NE(player.Try<TournamentGetRewardPacket>(), SUCCEED);
    EXPECT_EQ(player.Mail(PostType::InRankTournamentReward).size(), BundleOf(prize->RewardId).size());
}

TEST_F(ServerModes, CooperationHasFivePlaysADayAndThenCostsPearls) {
    const auto stages = player.Ask<CooperateDataPacket>().stage_datas;
    // The stages come in the reverse of the table's order, so the front one is the last row, which
    // asks for more gold badges than this player has.
    EXPECT_EQ(stages.front(), CooperateMode::Manager.Values().back()->Index);
    EXPECT_NE(player.Try<CooperateBeginPacket>({{}, stages.front()}), SUCCEED) << "too few gold badges";
    // The player's own serial is no friend's, so the play is refused and no ticket goes: the loop
    // below still starts from five.
    EXPECT_EQ(player.Try<CooperateBeginPacket>({{}, round->Index, {player.serial}}), NOT_FRIEND);
    for (int left = 4; left >= 0; --left)
        EXPECT_EQ(player.Ask<CooperateBeginPacket>({{}, round->Index}).ticket_count, left);
    EXPECT_NE(player.Try<CooperateBeginPacket>({{}, round->Index}), SUCCEED);

    server.Prepare({"currency,Energy,0", "currency,WhitePearl,250"});
    // The play costs 200 pearls, 250 down to 50, and goes through with the energy at zero.
    EXPECT_EQ(player.Ask<CooperateBeginPacket>({{}, round->Index, {}, true}).remain_pearl, 50);
    WaitDays(1);
    EXPECT_EQ(player.Ask<CooperateDataPacket>().ticket_count, 5);
}

TEST_F(ServerModes, CooperationPaysForTheStepsThatTheDealtFishCanReach) {
    const int64_t companion = player.Ask<CooperateDataPacket>().friend_user_info_datas.at(0).friend_sn;
    player.Ask<CooperateBeginPacket>({{}, round->Index, {companion}});
    // A claim of 9999 with no fish dealt earns nothing. It still ends the play, which is why
    // another begins below.
    const auto boast = player.Ask<CooperateCompletePacket>({{}, player.serial, 9999, 1});
    EXPECT_TRUE(boast.reward_currency.empty() && boast.mvp_reward_index == 0);

    player.Ask<CooperateBeginPacket>({{}, round->Index, {companion}});
    // The serial next to the companion's was not invited to this play, so no fish are dealt for
    // it.
    EXPECT_EQ(player.Try<CooperateFriendGetFishPacket>({{}, 0.1f, companion + 1}), NOT_FRIEND);
    EXPECT_THAT(player.Ask<CooperateFriendGetFishPacket>({{}, 0.1f, companion}).friend_fish_datas,
                testing::Not(testing::IsEmpty()));
    // Ten landings put the step at index 1 within reach. The claim below names exactly that goal,
    // and so the rewards and the friend's experience are those at index 1.
    for (int landing = 0; landing < 10; ++landing) {
        player.Ask<CooperateGetFishPacket>({{}, 0.1f});
        player.Ask<CooperateSuccessPacket>();
    }
    const auto res = player.Ask<CooperateCompletePacket>({{}, player.serial, round->GoalValue[1], 1});
    EXPECT_EQ(res.reward_currency.size() + res.reward_gear.size(), BundleOf(round->RewardId[1]).size());
    EXPECT_NE(res.mvp_reward_index, 0);
    EXPECT_THAT(res.friend_get_exp, testing::ElementsAre(testing::FieldsAre(companion, round->RewardFriendExp[1])));
    EXPECT_EQ(player.Ask<CooperateDataPacket>().friend_user_info_datas.at(0).intimacy, round->RewardFriendExp[1]);
    // The play was closed by the first completion, so a second claim finds none to pay for.
    EXPECT_NE(player.Try<CooperateCompletePacket>({{}, player.serial, 9999, 1}), SUCCEED);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
