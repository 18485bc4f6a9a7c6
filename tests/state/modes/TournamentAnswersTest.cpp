#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarThumbnailGenerator.h"
#include "state/tournament/TournamentViewModel.h"
#include "tests/online/ViewModelFixture.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using namespace Packet;
using Common::TournamentRankData;

/// The tournament's view model, taking answers that no season of the real server gives.
class TournamentAnswers : public ViewModelFixture {
protected:
    static TournamentRankData Ranked(int64_t userSn, int rank) {
        return {.user_sn = userSn, .user_nickname = "Angler " + std::to_string(userSn), .rank = rank};
    }
    static std::vector<int64_t> Serials(const auto& models) {
        return Lists::Map(models, [](const auto& model) { return model->UserSn; });
    }

    TournamentViewModel& tournament = Resolve<TournamentViewModel>();
};

// The top list leaves out those without a rank and keeps the server's order among equals; enough of them that an
// unstable sort would show.
TEST_F(TournamentAnswers, TheTopListSkipsTheUnrankedKeepsTheOrderOfEqualsAndARefreshOfZeroIsAnHourAway) {
    TournamentStageDataPacket::Res season{.season_sn = 4,
                                          .schedule_end_dt = NetworkService::Now().AddHours(5),
                                          .state = TournamentState::SemiFinal,
                                          .user_state = TournamentUserEntryState::SemiFinal};
    std::vector<int64_t> firsts, seconds, thirds;
    for (int64_t userSn = 100; userSn < 140; ++userSn) {
        // Every fifth has no rank yet; the others share three ranks, sent in no order of rank.
        const int rank = userSn % 5 == 0 ? (userSn % 2 == 0 ? 0 : -1) : static_cast<int>(3 - userSn % 3);
        season.tournament_ranker.push_back(Ranked(userSn, rank));
        if (rank > 0) (rank == 1 ? firsts : rank == 2 ? seconds : thirds).push_back(userSn);
    }
    tournament.IsForceCalcState = true;
    WillAnswer(season);
    Answer(tournament.RequestTournamentStageData());

    std::vector<int64_t> expected = firsts;
    Lists::Append(expected, seconds);
    Lists::Append(expected, thirds);
    EXPECT_EQ(Serials(tournament.TournamentTopUserModels), expected);
    EXPECT_EQ(tournament.RefreshRemainTime, NetworkService::Now().AddHours(1));
    EXPECT_FALSE(tournament.Refreshable);
    EXPECT_FALSE(tournament.IsForceCalcState);
    EXPECT_EQ(std::tuple(tournament.TournamentSeason, tournament.TournamentState, tournament.UserTournamentState),
              std::tuple(4, TournamentState::SemiFinal, TournamentUserEntryState::SemiFinal));
    EXPECT_TRUE(TimeCheckHelper::HasTimeCheckEvent(TournamentViewModel::TimeCheckKey));

    // A time that the server gives is taken as it is; a season without rankers has none.
    season.rank_refresh_time = NetworkService::Now().AddMinutes(20);
    season.tournament_ranker = {};
    WillAnswer(season);
    Answer(tournament.RequestTournamentStageData());
    EXPECT_EQ(tournament.RefreshRemainTime, NetworkService::Now().AddMinutes(20));
    EXPECT_TRUE(tournament.TournamentTopUserModels.empty());
}

// Of five rivals the three best ranked fish in the round, and each of the five has a picture drawn.
TEST_F(TournamentAnswers, TheThreeBestRankedRivalsComeAlongAndAPurchaseMakesFiveTickets) {
    PlayerViewModel& me = Resolve<PlayerViewModel>();
    TournamentUserDataPacket::Res mine{
        .ticket_count = 2,
        .ticket_free_count = 1,
        .ticket_free_play_count = 3,
        .my_rank = 7,
        .fish_length = 1.5f,
        .fish_weight = 3,
        .count = 4,
        .buy_count = 1,
        .tournament_rival_info = {Ranked(21, 9), Ranked(22, 4), Ranked(23, 6), Ranked(24, 5), Ranked(25, 8)},
        .rating = 12};
    WillAnswer(mine);
    Answer(tournament.RequestTournamentUserData(false));

    EXPECT_EQ(Serials(tournament.OtherUserModelList), (std::vector<int64_t>{22, 24, 23}));
    for (const int64_t rival : {21, 22, 23, 24, 25})
        EXPECT_TRUE(AvatarThumbnailGenerator::IsExistsThumbnail(rival)) << rival;
    const TournamentPlayUserModel& record = *tournament.MyTournamentPlayUserModel;
    EXPECT_EQ(std::tuple(record.Rank, record.FishCount, record.FishTotalLength, record.FishTotalWeight,
                         record.TournamentRankingPercent),
              std::tuple(7, 4, 1.5f, 3.0f, 12.0f));
    EXPECT_EQ(std::tuple(me.TournamentEnergy().Value(), me.TournamentEnergyFree().Value(), tournament.PlayForFreeCount,
                         tournament.TicketBuyCountForFp),
              std::tuple(2, 1, 3, 1));

    // Bought with friendship points: five paid tickets, whatever there were, and one more such purchase today.
    WillAnswer(TournamentBuyTicketPacket::Res{.remain_pearl = 40, .remain_friendship_point = 150});
    Answer(tournament.RequestBuyTicket(false));
    EXPECT_EQ(std::tuple(me.TournamentEnergy().Value(), me.Pearl().Value(), me.FriendshipPoint().Value(),
                         tournament.TicketBuyCountForFp),
              std::tuple(5, 40, 150, 2));
}

}  // namespace
}  // namespace Lurewick
