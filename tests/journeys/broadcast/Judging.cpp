#include "engine/core/Lists.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using Packet::Common::FishSizeData;
using ::testing::ElementsAre;

/// A round played against the real server, with the landings made up here: the game judges stars and the badge.
class JudgingTest : public StateTest {
protected:
    struct Landing {
        int fish = 0;
        float length = 0;
        float weight = 0;
    };

    static EpisodeViewModel& Campaign() { return Resolve<EpisodeViewModel>(); }
    static FightingViewModel& Fight() { return Resolve<FightingViewModel>(); }

    void Begin(int round) {
        Campaign().SetRound(round);
        Fight().Analytics.Clear();
        Succeed(Campaign().RequestCampaignStageBegin());
    }
    /// The server hooks a fish of its own; the game is told of this one.
    Packet::EpisodeSuccessPacket::Res Land(const Landing& landing, int goalCatches) {
        Succeed(Campaign().RequestCampaignStageMakeFish(CastingDecisionResult::Normal));
        const EpisodeRound* row = Campaign().SelectedRoundModel->Data;
        Fight().BiteFishInfo = std::make_shared<Fighting::BiteFishInfo>(
            Fighting::BiteFishInfo{.Length = landing.length,
                                   .IsGoalFish = landing.fish == row->GoalFishIndex,
                                   .fishes = {FishSizeData{landing.fish, landing.length, landing.weight}}});
        return Succeed(Campaign().RequestEpisodeRoundSuccess(goalCatches));
    }
    Packet::EpisodeCompletePacket::Res Complete(int ranking) {
        Fight().Analytics.Ranking = ranking;
        return Succeed(Campaign().RequestEpisodeComplete(ranking == 1, ranking));
    }
    static std::vector<bool> Stars() {
        const auto& won = Campaign().Analytics.HasStars;
        return std::vector<bool>(won.begin(), won.end());
    }
    static std::vector<int> Announced() {
        return Lists::Map(Campaign().Analytics.NoticeStarConditionList,
                          [](const auto& star) { return star.StarIndex; });
    }
};

// Round 4 of the first episode: the badge wants a goal fish of 0.59 m and first place; the stars two landings,
// two goal fish and a fish of 0.63 m.
TEST_F(JudgingTest, StarsTargetAndBadgeOfARound) {
    constexpr int Round = 10201014, Goal = 10400105, Other = 10400101, Finale = 10201015;
    Start({"clear_rounds,3"});
    ASSERT_EQ(Campaign().SelectedRoundModel->Data->Index, Round);
    Begin(Round);

    struct Step {
        Landing landing;
        int goalCatches;
        std::vector<bool> stars;
        bool now, target;
    };
    const std::vector<Step> steps{
        // Long enough for the badge, but not the goal fish.
        {{Other, 0.60f, 0.5f}, 0, {false, false, false}, false, false},
        {{Goal, 0.60f, 0.5f}, 1, {true, false, false}, true, true},
        // A short one keeps the target, and the count wins the second star.
        {{Goal, 0.30f, 0.2f}, 2, {true, true, false}, false, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        Land(step.landing, step.goalCatches);
        EXPECT_EQ(Stars(), step.stars) << "landing " << i;
        EXPECT_EQ(Campaign().Analytics.IsNowTargetAchieve, step.now) << "landing " << i;
        EXPECT_EQ(Campaign().Analytics.TargetAchieve, step.target) << "landing " << i;
    }
    EXPECT_THAT(Announced(), ElementsAre(0, 1)) << "each star once, in the order won";
    EXPECT_EQ(Fight().Analytics.NumberOfGoalFishCatch, 2);

    // Second place: the target alone wins no badge. The first clear opens the finale.
    Complete(2);
    EXPECT_FALSE(Campaign().Analytics.HasBadge);
    EXPECT_TRUE(Campaign().Analytics.FirstTime.IsClearRound);
    EXPECT_EQ(Campaign().Analytics.FirstTime.StarCount, 2);
    EXPECT_TRUE(Campaign().GetRound(Finale)->IsUnlock);
    EXPECT_EQ(Campaign().NextRoundModel()->Data->Episode, 2);

    // A replay won in first place adds the badge and the length star, keeps the others, and opens nothing.
    Begin(Round);
    EXPECT_EQ(Stars(), std::vector<bool>(3, false)) << "a new round starts bare";
    Land({Goal, 0.64f, 0.5f}, 1);
    EXPECT_EQ(Stars(), (std::vector<bool>{false, false, true}));
    Complete(1);
    const EpisodeAnalytics& replay = Campaign().Analytics;
    EXPECT_TRUE(replay.HasBadge && replay.FirstTime.HasBadge);
    EXPECT_FALSE(replay.FirstTime.IsClearRound);
    EXPECT_EQ(replay.FirstTime.StarCount, 1);
    EXPECT_TRUE(Campaign().GetRound(Round)->IsPerfectCleared());
    EXPECT_FALSE(Campaign().NextRoundModel()->IsUnlock) << "the next episode stays shut";

    // What the game sent is what the server keeps.
    player.Restart();
    EXPECT_TRUE(Campaign().GetRound(Round)->IsPerfectCleared());
    EXPECT_EQ(Campaign().SelectedRoundModel->Data->Index, Finale);
}

// The finale wins its badge with any one star, in any place, and its first clear opens a new episode.
TEST_F(JudgingTest, AnyStarWinsTheFinalesBadge) {
    constexpr int Finale = 10201015, Goal = 10400107;
    Start({"clear_rounds,4"});
    Begin(Finale);
    Land({Goal, 0.30f, 1.0f}, 1);
    EXPECT_EQ(Stars(), (std::vector<bool>{true, false, false}));
    Complete(4);
    EXPECT_TRUE(Campaign().Analytics.HasBadge);

    const BroadcastRoundModelPtr opened = Campaign().PlayableLastRoundModel();
    EXPECT_EQ(opened->Data->Episode, 2);
    EXPECT_EQ(opened->Data->Round, 1);
    EXPECT_TRUE(Campaign().GetEpisode(2)->IsNew);
    EXPECT_FALSE(Campaign().GetEpisode(1)->IsNew);
}

// The landings' gold adds up, the completion's fixed gold replaces it, and the player gets what the server pays.
TEST_F(JudgingTest, TheRoundsRewardsAddUp) {
    constexpr int Round = 10201014, Goal = 10400105;
    Start({"clear_rounds,3"});
    const int gold = Me().GetCurrencyAmount(CurrencyType::Gold);
    const int giftBoxes = Me().GetCurrencyAmount(CurrencyType::FriendshipGiftBox);
    const int gear = Items().GetCurrentEuqipInvenSlot();
    Begin(Round);
    int landed = 0;
    for (const float length : {0.3f, 0.4f, 0.5f}) {
        const auto report = Land({Goal, length, 0.5f}, 1);
        landed += report.get_gold;
        EXPECT_EQ(Campaign().RewardBox.Gold, report.get_gold);
        EXPECT_EQ(Campaign().RewardBox.AccumulatedGold, landed);
    }
    EXPECT_GT(landed, 0);
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::Gold), gold) << "nothing is paid before the end";

    const auto paid = Complete(1);
    const EpisodeFightingRewards& box = Campaign().RewardBox;
    EXPECT_EQ(paid.fixed_gold, landed);
    EXPECT_EQ(box.AccumulatedGold, paid.fixed_gold);
    EXPECT_EQ(box.AccumulatedExp, paid.fixed_exp);
    EXPECT_EQ(box.RewardItems.size(),
              paid.reward_currency.size() + paid.reward_gear.size() + (paid.reward_friendship_gift_count != 0));
    EXPECT_EQ(box.RouletteRewardIndex, paid.roulette_reward_index);

    int goldPaid = paid.fixed_gold, giftBoxesPaid = paid.reward_friendship_gift_count;
    auto currencies = paid.reward_currency;
    if (paid.roulette_reward_index != 0 && paid.roulette_reward_currency)
        currencies.push_back(*paid.roulette_reward_currency);
    for (const auto& currency : currencies) {
        if (currency.currency_type == CurrencyType::Gold) goldPaid += currency.currency_count;
        if (currency.currency_type == CurrencyType::FriendshipGiftBox) giftBoxesPaid += currency.currency_count;
    }
    const int gearPaid =
        static_cast<int>(paid.reward_gear.size()) + (paid.roulette_reward_index != 0 && paid.roulette_reward_gear);
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::Gold), gold + goldPaid);
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::FriendshipGiftBox), giftBoxes + giftBoxesPaid);
    EXPECT_EQ(Items().GetCurrentEuqipInvenSlot(), gear + gearPaid);

    player.Restart();
    EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::Gold), gold + goldPaid) << "the server keeps the same sum";
    EXPECT_EQ(Items().GetCurrentEuqipInvenSlot(), gear + gearPaid);
}

// A run's fish finish by the clock; one check asks for the newest nine at most, and the older ones stay asked for.
TEST_F(JudgingTest, ContinuityFetchesTheNewestNineFish) {
    constexpr int Round = 10201011, Count = 30;
    constexpr float FishSeconds = EpisodeViewModel::ContinuityProgressDefaultSeconds;
    using State = ContinuityFishingState;
    Start({"clear_rounds,5", "currency,Energy,500"});
    Succeed(Campaign().RequestContinuityFishingStart(Round, Count));
    const auto& run = Campaign().ContinuityFishingModel;
    const auto& fish = Campaign().ContinuityFishingRoundModels;
    ASSERT_EQ(fish.size(), static_cast<size_t>(Count));
    EXPECT_EQ(fish[0]->FishingState, State::Progress);
    EXPECT_EQ(fish[1]->FishingState, State::Wait);
    EXPECT_NEAR(Campaign().RemainRoundProgressSeconds(), FishSeconds, 1);
    EXPECT_NEAR(Campaign().RemainTotalProgressSeconds(), Count * FishSeconds, 1);

    const auto check = [&] {
        const Task<bool> task = Campaign().CheckCompleteRound();
        player.WaitUntil([&] { return task.IsDone(); }, "the run's check");
        return task.Result();
    };
    player.AdvanceClock(TimeSpan::FromSeconds(2.5 * FishSeconds));
    server.TakeRequests();
    EXPECT_TRUE(check());
    EXPECT_EQ(run.NowCount, 2);
    EXPECT_EQ(fish[1]->FishingState, State::GetReward);
    EXPECT_EQ(fish[2]->FishingState, State::Progress);
    EXPECT_FALSE(check()) << "nothing new has finished";
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), Packet::EpisodeContinuityDataPacket::Id), 1);

    player.AdvanceClock(TimeSpan::FromSeconds(Count * FishSeconds));
    EXPECT_TRUE(check());
    EXPECT_EQ(run.NowCount, Count);
    EXPECT_TRUE(Campaign().IsCompleteContinuityFishing());
    const auto states = Lists::Map(fish, [](const auto& one) { return one->FishingState; });
    EXPECT_EQ(std::ranges::count(states, State::GetReward), 2 + 9);
    EXPECT_EQ(std::ranges::count(states | std::views::drop(2) | std::views::take(Count - 11), State::WaitForResponse),
              Count - 11);
    const auto listed = Lists::Map(Campaign().GetContinuityFishingModel(), [](const auto& one) { return one->Number; });
    EXPECT_THAT(listed, ElementsAre(30, 29, 28, 27, 26, 25, 24, 23, 22));
    EXPECT_EQ(run.GainedRewards.size(), 11u);

    // Two adverts of ten minutes take twenty from what is left; here nothing is left to take.
    Campaign().SetReduceByAdsSeconds(10);
    Campaign().SetReduceByAdsSeconds(10);
    EXPECT_FLOAT_EQ(run.ReducedAdsSeconds, 1200);
    EXPECT_EQ(Campaign().RemainTotalProgressSeconds(), 0);
}

}  // namespace
}  // namespace Testing
