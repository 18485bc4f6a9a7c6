/*
 * Checks the rules around battles through account requests alone: entry, tickets, points, boxes
 * and seasons. No battle is fought here; a match is started and its place is then set by a
 * preparation command, after which the tests read the points, boxes and mail that follow. Time
 * passes by moving the server's clock, so the order of waits and requests matters in each test.
 */
#include "MasterData/MatchTables.h"
#include "net/packet/records/MatchPackets.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

class ServerMatches : public ServerTest {
protected:
    BattleStageDataPacket::Res Stage() { return player.Ask<BattleStageDataPacket>(); }
    // Asks for the stage afresh each time, so that a start after a change of day carries the index
    // of that day.
    SERVER_ERROR Start(bool isPaid = true) { return player.Try<BattleStartPacket>({{}, Stage().bs_index, isPaid}); }

    // The start comes first, so that the result has a match to belong to; the points are read back
    // after it.
    int PointsAfter(int place) {
        EXPECT_EQ(Start(), SUCCEED);
        player.Prepare("match_result,{}", place);
        return player.Ask<BattleMyRankDataPacket>().rp;
    }
};

TEST_F(ServerMatches, EntryNeedsTheFirstEpisodeTodaysStageAndATicketWhichItDoesNotYetTake) {
    EXPECT_NE(Start(), SUCCEED);
    player.Prepare("clear_rounds,5");
    EXPECT_EQ(Start(false), NOT_ENOUHG_COLA);
    EXPECT_EQ(Start(), SUCCEED);
    const auto yesterday = Stage();
    // Still five after a successful start: the ticket is not taken on entry.
    EXPECT_EQ(yesterday.remain_cola, 5);
    WaitDays(1);
    EXPECT_EQ(player.Try<BattleStartPacket>({{}, yesterday.bs_index, true}), CHANGED_BATTLE_STAGE_INDEX);
    for (int day = 0; day < BattleStage::Manager.Count(); ++day, WaitDays(1)) EXPECT_NE(Stage().target_fish_index, 0);
}

TEST_F(ServerMatches, FiveMatchesMovePointsByPlaceFillTheBoxesAndEarnTheRepeatReward) {
    player.Prepare("clear_rounds,5");
    // The points go 0, 5, 8, 9, 7: first, second and third place give 5, 3 and 1, and fourth takes
    // 2, but not below zero, as this first match shows.
    EXPECT_EQ(PointsAfter(4), 0);
    EXPECT_EQ(PointsAfter(1), 5);
    EXPECT_EQ(PointsAfter(2), 8);
    EXPECT_EQ(PointsAfter(3), 9);
    EXPECT_EQ(player.Try<BattlePackageBoxRewardPacket>(), NOT_ENOUHG_BATTLE_PLAY_COUNT);
    EXPECT_EQ(PointsAfter(4), 7);
    EXPECT_EQ(player.Ask<BattleLastResultPacket>().rank.at(0).rank, 4);
    // Five finished matches have used up the five tickets.
    EXPECT_EQ(Start(), NOT_ENOUHG_COLA);

    const auto boxes = player.Ask<BattleBoxDataPacket>();
    EXPECT_EQ(boxes.box_data.at(1).box_index, Rank::Manager.GetItemByIndex(1)->BattleRewardTreasureBoxIndex[0]);
    EXPECT_EQ(boxes.repeat_count, 5);
    EXPECT_GT(player.Ask<BattlePackageBoxRewardPacket>().reward_count, 0);
    EXPECT_EQ(player.Ask<BattleBoxDataPacket>().repeat_count, 0);
}

TEST_F(ServerMatches, TicketsComeSettledAndAPurchaseFillsThem) {
    server.Prepare({"currency,BattleEnergy,0", "currency,FriendshipPoint,250"});
    // Two hours and ten minutes make two tickets, one an hour, and leave 600 seconds counted
    // towards the third, which is what cola_make_date has to show.
    Wait(2 * 3600 + 600);
    const auto stage = Stage();
    EXPECT_EQ(stage.remain_cola, 2);
    EXPECT_NEAR((server.Now() - stage.cola_make_date).TotalSeconds(), 600, 60);

    const int pearls = player.Pearls();
    const auto bought = player.Ask<BuyColaPacket>({{}, false});
    // The pearls are untouched and the friendship points fall from 250 to 50, so the price is 200.
    EXPECT_EQ(std::pair(bought.remain_pearl, bought.remain_friendship_point), std::pair(pearls, 50));
    EXPECT_EQ(std::pair(Stage().remain_cola, Stage().cola_buy_count), std::pair(5, 1));
    EXPECT_NE(player.Try<BuyColaPacket>({{}, true}), SUCCEED);
}

TEST_F(ServerMatches, ANewTierPaysOnceAndTheSeasonRollsOverEightHoursAfterItsEnd) {
    const Rank* top = Rank::Manager.Values().back();
    player.Prepare("clear_rounds,5");
    EXPECT_EQ(player.Ask<BattleMyRankDataPacket>().rank, 0);
    // With the steps of 5 up and 2 down seen above, the points go from Min - 4 to Min + 1, down to
    // Min - 1 and up to Min + 4. The tier is thus reached twice, yet the mail must hold one set of
    // rewards.
    player.Prepare("rank_points,{}", top->Min - 4);
    for (const int place : {1, 4, 1}) PointsAfter(place);
    EXPECT_EQ(player.Mail(PostType::RankOnceReachReward).size(), top->OneTimeRankRewardIndex.size());
    const auto ranking = player.Ask<BattleRankDataPacket>();
    EXPECT_EQ(ranking.first_user_sn, player.serial);
    EXPECT_TRUE(std::ranges::is_sorted(ranking.all_rank, std::greater(), &BattleRankData::rp));
    EXPECT_GT(ranking.all_rank.size(), 10u);
    EXPECT_EQ(ranking.tier_rank.size(), 1u);

    const DateTime end = player.Ask<BattleMyRankDataPacket>().season_end_date;
    // 7.9 hours after the end, starts are refused while the season's rewards are already in the
    // mail. The 360 seconds waited below are the missing 0.1 hour and bring the new season.
    server.AdvanceClock(end.AddHours(7.9) - server.Now());
    EXPECT_EQ(Start(), BATTLE_SEASON_END);
    EXPECT_EQ(player.Mail(PostType::BattleSeasonReward).size(), BundleOf(top->DailyRewardPackageIndex[0]).size());
    Wait(360);
    const auto next = player.Ask<BattleMyRankDataPacket>();
    EXPECT_GT(next.season_end_date, end);
    EXPECT_EQ(std::tuple(next.rank, next.play_count, next.rp),
              std::tuple(0, 0, InitRankPoint::Manager.Values().back()->AfterRankPoints));
    EXPECT_EQ(Start(), SUCCEED);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
