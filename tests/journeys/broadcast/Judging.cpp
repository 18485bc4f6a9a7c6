#include "engine/core/Lists.h"
#include "fighting/simulation/FightingViewModel.h"
#include "modes/broadcast/EpisodeViewModel.h"
#include "tests/model/StateTest.h"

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
    void Land(const Landing& landing, int goalCatches) {
        Succeed(Campaign().RequestCampaignStageMakeFish(CastingDecisionResult::Normal));
        const EpisodeRound* row = Campaign().SelectedRoundModel->Data;
        Fight().BiteFishInfo = std::make_shared<Fighting::BiteFishInfo>(
            Fighting::BiteFishInfo{.Length = landing.length,
                                   .IsGoalFish = landing.fish == row->GoalFishIndex,
                                   .fishes = {FishSizeData{landing.fish, landing.length, landing.weight}}});
        Succeed(Campaign().RequestEpisodeRoundSuccess(goalCatches));
    }
    void Complete(int ranking) {
        Fight().Analytics.Ranking = ranking;
        Succeed(Campaign().RequestEpisodeComplete(ranking == 1, ranking));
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

}  // namespace
}  // namespace Testing
