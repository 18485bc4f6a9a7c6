#include "MasterData/EpisodeTables.h"
#include "engine/core/Lists.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using Packet::Common::EpisodeData;

/// A fresh copy of the first episode, on its real rows and rewards, owning nothing yet.
BroadcastEpisodeModel FirstEpisode() {
    const BroadcastEpisodeModelPtr episode = Resolve<EpisodeViewModel>().GetEpisode(1);
    const auto rounds = Lists::Map(episode->Rounds, [](const BroadcastRoundModelPtr& round) {
        return std::make_shared<BroadcastRoundModel>(round->Data);
    });
    const auto stars = Lists::Map(episode->StarRewardData, [](const auto& claim) { return claim.star_index; });
    return BroadcastEpisodeModel(rounds, episode->GoldBadgeRewardData.gold_badge_index, stars);
}

int Requirement(int starRewardIndex) { return StarReward::Manager.GetItemByIndex(starRewardIndex)->RequiredStarCounts; }

/// Owns this many stars in the episode, from its first round on, and every badge but the last round's.
void Own(BroadcastEpisodeModel& episode, int stars, bool lastBadge) {
    for (const BroadcastRoundModelPtr& round : episode.Rounds) {
        const int here = std::clamp(stars, 0, 3);
        stars -= here;
        round->SetFromServer({.get_star_1 = here > 0,
                              .get_star_2 = here > 1,
                              .get_star_3 = here > 2,
                              .get_badge = lastBadge || round != episode.Rounds.back()});
    }
}

TEST_F(StateTest, ARoundOpensByItsStarsAndAnEpisodesRewardsByWhatItsRoundsOwn) {
    Start();
    BroadcastEpisodeModel episode = FirstEpisode();
    ASSERT_GE(episode.StarRewardData.size(), 2u);
    BroadcastRoundModel& first = *episode.Rounds.front();

    // The badge alone neither clears nor opens a round; three stars without it are no perfect clear.
    first.SetFromServer({.get_badge = true});
    EXPECT_FALSE(first.IsUnlock);
    EXPECT_FALSE(first.IsCleared());
    first.SetFromServer({.get_star_1 = true, .get_star_2 = true, .get_star_3 = true});
    EXPECT_TRUE(first.IsUnlock);
    EXPECT_FALSE(first.IsPerfectCleared());

    // The gold badge wants every round's badge, whatever its row's count says.
    Own(episode, 0, false);
    EXPECT_EQ(episode.GoldenBadgeCount(), std::ssize(episode.Rounds) - 1);
    EXPECT_FALSE(episode.ReceivableGoldBadge());
    Own(episode, 0, true);
    EXPECT_TRUE(episode.ReceivableGoldBadge());
    episode.GetGoldBadgeReward();
    EXPECT_FALSE(episode.ReceivableGoldBadge());

    // A star reward is receivable once the total reaches it, whether or not one before it waits unclaimed too.
    const int firstStars = Requirement(episode.StarRewardData[0].star_index);
    const int secondStars = Requirement(episode.StarRewardData[1].star_index);
    ASSERT_LT(firstStars, secondStars);
    Own(episode, firstStars - 1, true);
    EXPECT_FALSE(episode.ReceivableStarBadge());
    Own(episode, firstStars, true);
    EXPECT_TRUE(episode.Receivable());
    episode.GetStarBadgeReward(episode.StarRewardData[0].star_index);
    EXPECT_FALSE(episode.ReceivableStarBadge());
    Own(episode, secondStars, true);
    EXPECT_EQ(episode.StarCount(), secondStars);
    EXPECT_TRUE(episode.ReceivableStarBadge());
    EXPECT_FALSE(episode.AllReceiveReward());

    EXPECT_THROW(episode.GetStarBadgeReward(-1), std::out_of_range);
}

}  // namespace
}  // namespace Testing
