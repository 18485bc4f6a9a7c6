/*
 * Checks that mission counts rise in the client at once, reach the server in a later request, and
 * survive a restart. Progress gathers the missions on show into a map by row, which the tests
 * compare with expected values or with the same map after a new login. The requests that the
 * server has received are drained where a test needs to count only the later ones.
 */
#include "engine/core/Lists.h"
#include "model/mission/MissionViewModel.h"
#include "tests/model/StateTest.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;

constexpr int UpdateRequest = Packet::MissionUpdatePacket::Id;

// Looked up at each call, so a test that restarts reads the view model that is bound by then.
MissionViewModel& Missions() { return Resolve<MissionViewModel>(); }

/// The count and status of every mission on show, by its row.
std::map<int, std::pair<int, MissionStatus>> Progress() {
    std::map<int, std::pair<int, MissionStatus>> progress;
    const auto add = [&](const auto& models) {
        for (const auto& model : models) {
            // A mission without a row has no index to be filed under, so it is left out. Should
            // two lists hold the same row, the later one wins.
            if (model->Row) progress[model->Row->Index] = {model->NowProgressValue.Value(), model->Status};
        }
    };
    add(Missions().GetDailyMissionModels());
    add(Missions().GetCurrentStoryMissionQuery());
    add(Missions().GetCurrentAccidentalMissionModels());
    add(Missions().GetCurrentAchievementsModels());
    return progress;
}

TEST_F(StateTest, MissionsAdvanceAtOnceGoOutInOneRequestAndAreTheSameAfterALogin) {
    constexpr int CatchThree = 40100001, CatchTen = 40500301;
    Start({"finish_tutorial_missions"});
    Succeed(Missions().RequestAcceptMissionData(Missions().GetCurrentStoryMissionQuery().at(0)));
    // Drops the requests made so far, so the check below sees only those for the progress.
    server.TakeRequests();

    // Four catches go one past the first mission's goal: it stops at 3 and is complete, while the
    // mission for ten stands at 4.
    for (int fish = 0; fish < 4; ++fish) Missions().AddMissionProgress(MissionType::CatchFish, 1);
    EXPECT_EQ(Progress().at(CatchThree), std::pair(3, MissionStatus::Complete));
    EXPECT_EQ(Progress().at(CatchTen), std::pair(4, MissionStatus::Progress));
    EXPECT_TRUE(Notices().MissionNoticeModelTotalState());

    Await(Missions().RequestAllMissionUpdateAsync());
    // Nothing has changed since the first call, so this one must send nothing; otherwise the list
    // below would hold two requests.
    Await(Missions().RequestAllMissionUpdateAsync());
    EXPECT_THAT(server.TakeRequests(), ElementsAre(UpdateRequest));

    const auto before = Progress();
    player.Restart();
    EXPECT_EQ(Progress(), before);

    Succeed(Missions().RequestRewardMissionData(CatchThree, MissionCategory::Story));
    // The next story mission starts at 0: the surplus fourth catch is not carried over.
    EXPECT_EQ(Progress().at(CatchThree + 1), std::pair(0, MissionStatus::Ready));
}

TEST_F(StateTest, AnOffersCountIsNotLostBehindThatOfAnAbandonedOne) {
    Start({"finish_tutorial_missions", "offer_mission,40400001", "offer_mission,40400002"});
    const auto offers = Missions().GetCurrentAccidentalMissionModels();
    const auto advance = [&](const AccidentalMissionModelPtr& offer, int count) {
        Succeed(Missions().RequestAcceptMissionData(offer));
        Missions().AddMissionProgress(offer->Row->MissionType, count);
        return offer->Row->Index;
    };

    // The first offer's count of 1 has not been requested to go out when the offer is abandoned.
    // The second offer's 2 must still arrive.
    Succeed(Missions().RequestMissionAbandon(advance(offers[0], 1)));
    // The local list is a copy, so offers[1] stays the second offer after this removal.
    Missions().DeleteAccidentalMission(offers[0]);
    const int second = advance(offers[1], 2);
    Await(Missions().RequestAllMissionUpdateAsync());

    player.Restart();
    EXPECT_EQ(Progress().at(second), std::pair(2, MissionStatus::Progress));
}

TEST_F(StateTest, MissionsOfNewerTablesAreLeftOutAndOffersFillOnlyTheSlots) {
    constexpr int Second = 40400001, Fifth = 40400002;
    Start({"finish_tutorial_missions", "unknown_missions,40400001,40400002"});
    const auto offers = Missions().GetCurrentAccidentalMissionModels();
    // An offer without a row shows as 0, which keeps its slot visible in the comparison.
    const auto shown = [](const AccidentalMissionModelPtr& offer) { return offer->Row ? offer->Row->Index : 0; };
    // Four slots are filled, three of them by offers without a row. The mission 40400002 gets
    // none, so Progress does not list it either.
    EXPECT_THAT(Lists::Map(offers, shown), ElementsAre(0, Second, 0, 0));
    EXPECT_FALSE(Progress().contains(Fifth));
    EXPECT_FALSE(Missions().GetDailyMissionModels().empty());
}

}  // namespace
}  // namespace Testing
