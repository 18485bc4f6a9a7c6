// A player who fishes well but buys nothing and uses no shortcut, against the tables as they ship.

#include "tests/journeys/whole/WholeJourney.h"
#include "tests/support/OnDemandTest.h"

namespace Testing {
namespace {

constexpr int FirstEpisode = 1;
/// Attempts at one round before the tables count as too hard for a fair player.
constexpr int MostTries = 6;

class Balance : public WholeJourney {
protected:
    /// Plays the round again and again, to the end of its clock, until it gives its gold badge.
    void WinTheBadge(int number) {
        const BroadcastRoundModelPtr round = Campaign().GetEpisode(FirstEpisode)->Rounds.at(number - 1);
        for (int tries = 1; !round->HasBadge; ++tries) {
            ASSERT_LE(tries, MostTries) << "round " << number << " gave no gold badge in " << MostTries << " tries\n"
                                        << _story;
            EnterRound(number);
            const Tally tally = PlayOut();
            _story += Format("round {0}, try {1}: {2} landed, {3} lost, place {4}, stars {5}, badge {6}\n", number,
                             tries, tally.landed, tally.lost, Resolve<FightingViewModel>().Analytics.Ranking,
                             round->StarCount(), static_cast<int>(round->HasBadge));
            BackToTheRounds();
        }
    }

    void ExpectBadges(int count) {
        std::cout << _story;
        player.Restart();
        OpenCampaign();
        EXPECT_EQ(Campaign().GetEpisode(FirstEpisode)->GoldenBadgeCount(), count) << "as the server has it";
    }

    std::string _story;
};

class EachRound : public Balance, public ::testing::WithParamInterface<int> {};

// The rounds before come perfectly cleared, but without the experience, gold and gear that playing them would have
// brought: a weaker player than one who got there.
TEST_P(EachRound, AFairPlayerWinsItsGoldBadge) {
    const int round = GetParam();
    player.PhotographsViews = false;
    Start(round == 1 ? GamePlayer::Commands{} : GamePlayer::Commands{"clear_rounds," + std::to_string(round - 1)});
    WinTheBadge(round);
    ExpectBadges(round);
}

INSTANTIATE_TEST_SUITE_P(Balance, EachRound, ::testing::Range(1, EpisodeViewModel::NumberOfRound + 1));

// The same in one go, from a new account; too long for the sanitizers, so it is there only when LUREWICK_LONG_RUNS is
// set (docs/measurements.md).
class InOneGo : public Balance {
    void TestBody() override {
        player.PhotographsViews = false;
        Start();
        for (int round = 1; round <= EpisodeViewModel::NumberOfRound; ++round) WinTheBadge(round);
        ExpectBadges(EpisodeViewModel::NumberOfRound);
        EXPECT_TRUE(Campaign().IsAllClearedEpisode(FirstEpisode));
    }
};
[[maybe_unused]] const bool InOneGoAdded = AddTestWhenSet<InOneGo>(
    "LUREWICK_LONG_RUNS", "Balance", "AFairPlayerClearsTheFirstEpisodeWithEveryGoldBadge", __FILE__, __LINE__);

}  // namespace
}  // namespace Testing
