/*
 * Plays fishing rounds against a running server and checks that its answers agree with the
 * account's balances. A single round goes begin, hook, land, complete; a continuity run is started
 * once, progresses with the server's clock and is then completed. Ask serves where a request must
 * go through, Try where the refusal itself is the result. Balances are read before and after a
 * step, so a reward that is reported but not paid, or paid but not reported, fails.
 */
#include "MasterData/EpisodeTables.h"
#include "MasterData/RewardTables.h"
#include "net/packet/records/AdvertisingPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using ServerRound = ServerTest;

TEST_F(ServerRound, WhatTheAnswersReportIsWhatTheAccountGainsInBothFormEncodings) {
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(FirstRound);
    player.Prepare("level,30");
    // Each encoding gets three rounds on the same account. Earlier rounds have already changed the
    // balances, so before and gearBefore are read anew in each pass.
    for (const bool multipart : {false, true, false, true, false, true}) {
        player.form = multipart ? Angler::Form::Multipart : Angler::Form::AsTheGame;
        const UserData before = player.Data();
        const size_t gearBefore = player.OwnedGear().size();
        EXPECT_EQ(player.Ask<EpisodeBeginPacket>({{}, FirstRound}).remain_energy,
                  before.user_energy - round->RequriredEnergyAmount);

        // Sums what the landings report, to be held against the fixed totals of the completion and
        // against the account itself.
        int gold = 0;
        int exp = 0;
        for (int cast = 0; cast < 6; ++cast) {
            EXPECT_THAT(player.Ask<EpisodeGetFishPacket>({{}, 0.1f}).fish_size.size(), testing::AnyOf(1, 2, 3));
            const auto landed = player.Ask<EpisodeSuccessPacket>();
            gold += landed.get_gold;
            exp += landed.get_exp;
        }
        const auto res = player.Ask<EpisodeCompletePacket>({{}, true, true, false, false, false, 1});
        EXPECT_EQ(std::pair(res.fixed_gold, res.fixed_exp), std::pair(gold, exp));
        EXPECT_EQ(Reward::Manager.GetItemByIndex(res.roulette_reward_index)->GroupId, round->RepeatRewardIndex);

        // Completion rewards come on top of the fish: if the casts paid 60 gold and the lists hold
        // 20 more, the account must have gained 80. Experience has no such extra and must equal
        // the fish alone.
        std::vector<RewardCurrencyData> gains = res.reward_currency;
        if (res.roulette_reward_currency) gains.push_back(*res.roulette_reward_currency);
        const UserData after = player.Data();
        EXPECT_EQ(after.user_exp - before.user_exp, exp);
        EXPECT_EQ(after.user_gold - before.user_gold, gold + AmountOf(gains, CurrencyType::Gold));
        EXPECT_EQ(after.user_pearl - before.user_pearl, AmountOf(gains, CurrencyType::WhitePearl));
        EXPECT_EQ(after.user_friendship_gift_box - before.user_friendship_gift_box, res.reward_friendship_gift_count);
        EXPECT_EQ(player.OwnedGear().size() - gearBefore,
                  res.reward_gear.size() + res.roulette_reward_gear.has_value());
    }
}

TEST_F(ServerRound, NothingIsPaidOutOfOrderOrTwice) {
    EXPECT_NE(player.Try<EpisodeGetFishPacket>(), SUCCEED);
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    EXPECT_NE(player.Try<EpisodeSuccessPacket>(), SUCCEED) << "nothing is hooked";
    // The completion is accepted without a fish, with all its flags true, but must neither spin
    // the roulette nor leave a record. It also ends the round, so the next part begins another.
    const auto empty = player.Ask<EpisodeCompletePacket>({{}, true, true, true, true, true, 1});
    EXPECT_EQ(empty.roulette_reward_index, 0);
    EXPECT_THAT(player.Ask<EpisodeDataPacket>().episode_datas, testing::IsEmpty()) << "stars without a landing";

    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    player.LandFish();
    // LandFish has used up the bite, so a second success without a new hook is refused.
    EXPECT_NE(player.Try<EpisodeSuccessPacket>(), SUCCEED);
    player.Ask<EpisodeCompletePacket>();
    EXPECT_NE(player.Try<EpisodeCompletePacket>(), SUCCEED);

    // Sets the balance to 1, less than the round costs. The exact code is compared here, because a
    // refusal for another reason would say nothing about energy.
    player.Prepare("currency,Energy,1");
    EXPECT_EQ(player.Try<EpisodeBeginPacket>({{}, FirstRound}), NOT_ENOUHG_ENERGY_COUNT);
}

TEST_F(ServerRound, StarsAccumulateAndOpenTheNextRound) {
    EXPECT_NE(player.Try<EpisodeBeginPacket>({{}, FirstRound + 1}), SUCCEED);
    // The second result sends false for flags that the first had set, so the marks below hold only
    // if the server joins results instead of keeping the last. Only the third flag is false in
    // both, and only get_star_2 may be missing.
    for (const EpisodeCompletePacket::Req& result :
         {EpisodeCompletePacket::Req{{}, true, true, false, false, true, 1},
          EpisodeCompletePacket::Req{{}, false, false, false, true, false, 3}}) {
        player.Ask<EpisodeBeginPacket>({{}, FirstRound});
        player.LandFish();
        player.Ask<EpisodeCompletePacket>(result);
    }
    const EpisodeData marks = player.Ask<EpisodeDataPacket>().episode_datas.at(0);
    EXPECT_TRUE(marks.get_star_1 && !marks.get_star_2 && marks.get_star_3 && marks.get_badge);
    EXPECT_EQ(player.Try<EpisodeBeginPacket>({{}, FirstRound + 1}), SUCCEED);
    // The second round has been begun but not completed, so the third stays shut.
    EXPECT_NE(player.Try<EpisodeBeginPacket>({{}, FirstRound + 2}), SUCCEED);
}

TEST_F(ServerRound, EveryStarAndBadgeRewardIsEarnedFirstAndClaimedOnce) {
    std::vector<GetStarBadgeRewardPacket::Req> claims;
    for (const StarReward* row : StarReward::Manager)
        claims.push_back({{}, row->Episode, row->Index, StarBadgeType::Star});
    for (const GoldBadgeReward* row : GoldBadgeReward::Manager)
        claims.push_back({{}, row->Episode, row->Index, StarBadgeType::GoldBadge});
    // Has to run before clear_rounds, while nothing is earned yet. The claims come from the
    // tables, so a new reward row is covered without a change here.
    for (const auto& claim : claims) EXPECT_NE(player.Try<GetStarBadgeRewardPacket>(claim), SUCCEED);

    player.Prepare("clear_rounds,999");
    for (const auto& claim : claims) {
        const auto res = player.Ask<GetStarBadgeRewardPacket>(claim);
        // A reward may arrive as currency, gear, post or supporter; one of them is enough, but an
        // empty success is not.
        EXPECT_TRUE(res.reward_currency.size() + res.reward_gear.size() + res.reward_post.size() > 0 ||
                    res.reward_suppoter);
        EXPECT_NE(player.Try<GetStarBadgeRewardPacket>(claim), SUCCEED);
    }
    const auto claimed = player.Ask<EpisodeDataPacket>().reward_data.value();
    EXPECT_EQ(claimed.star.size() + claimed.gold_badge.size(), claims.size());
}

TEST_F(ServerRound, AContinuityRunPaysItsFinishedFishAndRefundsTheRest) {
    EXPECT_NE(player.Try<EpisodeContinuityStartPacket>({{}, FirstRound, 10}), SUCCEED);
    server.Prepare({"clear_rounds,1", "level,30", "currency,Energy,500"});
    const int cost = RepeatFishing::Manager.GetItemByIndex(FirstRound)->RequriredEnergyAmount;
    // The energy for all ten fish is taken at the start: at a cost of 5 each, 500 becomes 450.
    EXPECT_EQ(player.Ask<EpisodeContinuityStartPacket>({{}, FirstRound, 10}).remain_energy, 500 - 10 * cost);
    EXPECT_EQ(player.Try<EpisodeBeginPacket>({{}, FirstRound}), ALREADY_CONTINUITY);

    // A fish takes 180 seconds, so after 570 three are finished and the fourth is 30 seconds
    // along. Asking for three succeeds and for four is too early.
    Wait(3 * 180 + 30);
    EXPECT_EQ(player.Try<EpisodeContinuityDataPacket>({{}, 0, 4}), CONTINUITY_COUNT_ENOUHG_TIME);
    // Starting at 8, this count reaches far beyond the ten fish, and start plus count does not fit
    // an int. The answer must still be the range error.
    EXPECT_EQ(player.Try<EpisodeContinuityDataPacket>({{}, 8, INT32_MAX}), CONTINUITY_COUNT_OVER_DATA);
    const auto three = player.Ask<EpisodeContinuityDataPacket>({{}, 0, 3});
    server.Kill();
    server.Start();
    // Start 2 and count 1 read the third fish alone. It must match entry 2 of the earlier answer,
    // although the server process was replaced in between.
    EXPECT_EQ(Engine::ToJson(player.Ask<EpisodeContinuityDataPacket>({{}, 2, 1}).continuity_fishing_rewards.at(0)),
              Engine::ToJson(three.continuity_fishing_rewards.at(2)));

    // Read after the results were fetched, so the stop itself must add the whole sum.
    const int gold = player.Gold();
    const auto stopped = player.Ask<EpisodeContinuityCompletePacket>({{}, false});
    EXPECT_EQ(stopped.reward_gold, three.reward_gold);
    EXPECT_EQ(player.Gold(), gold + stopped.reward_gold);
    // Seven of the ten fish were not caught and their energy returns: at a cost of 5, 450 goes
    // back up to 485.
    EXPECT_EQ(stopped.remain_energy, 500 - 3 * cost);
    EXPECT_EQ(stopped.remain_count, 3);
    EXPECT_EQ(player.Ask<EpisodeDataPacket>().continuity_index, 0);
}

TEST_F(ServerRound, AdvertisementsAndPearlsFinishARunWithinTheDaysAllowance) {
    const Advertisements* ad =
        Advertisements::Manager.First([](auto* row) { return row->AdType == AdType::ContinueFishing; });
    server.Prepare({"clear_rounds,1", "currency,Energy,500", "currency,WhitePearl,1000"});
    player.Ask<EpisodeContinuityStartPacket>({{}, FirstRound, 40});
    player.Ask<AdvertisingViewPacket>({{}, ad->Index});
    EXPECT_EQ(player.Try<AdvertisingViewPacket>({{}, ad->Index}), NOT_AD_COOLTIME);
    EXPECT_EQ(player.Ask<EpisodeDataPacket>().ad_count, 1);

    const auto res = player.Ask<EpisodeContinuityCompletePacket>({{}, true});
    // One fish is finished for each 3 units of the advertisement's Time, rounded down, and each
    // one left costs 10 pearls. A Time of 30 would finish 10 of 40, leaving 30 to buy for 300 and
    // 700 pearls over.
    EXPECT_EQ(res.remain_pearl, 1000 - 10 * (40 - ad->Time / 3));
    EXPECT_EQ(res.remain_count, 40);
    // The forty fish just finished count against the day, so another forty are refused until the
    // clock has moved on by one.
    EXPECT_EQ(player.Try<EpisodeContinuityStartPacket>({{}, FirstRound, 40}), CONTINUITY_MAX_COUNT_TODAY);
    WaitDays(1);
    EXPECT_EQ(player.Try<EpisodeContinuityStartPacket>({{}, FirstRound, 40}), SUCCEED);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
