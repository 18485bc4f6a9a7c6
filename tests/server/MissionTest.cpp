#include "MasterData/MissionTables.h"
#include "net/packet/records/MissionPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

class ServerMissions : public ServerTest {
protected:
    SERVER_ERROR Claim(int mission, bool isAd = false) { return player.Try<MissionRewardPacket>({{}, mission, isAd}); }
    MissionDataPacket::Res Missions() { return player.Ask<MissionDataPacket>(); }
};

TEST_F(ServerMissions, TheStoryIsAcceptedCountedAndClaimedInOrder) {
    EXPECT_FALSE(Missions().story_mission_data);
    EXPECT_EQ(player.Try<MissionAcceptPacket>({{}, StoryMission::Manager.Values()[1]->Index}), CAN_NOT_MISSION_ACCEPT);
    for (const StoryMission* row : StoryMission::Manager) {
        player.Ask<MissionAcceptPacket>({{}, row->Index});
        player.Ask<MissionUpdatePacket>({{}, {}, {{row->Index, row->ConditionValue1 - 1}}});
        EXPECT_EQ(Claim(row->Index), CAN_NOT_MISSION_REWARD);
        player.Ask<MissionUpdatePacket>({{}, {}, {{row->Index, 1}}});
        EXPECT_EQ(Claim(row->Index), SUCCEED);
        EXPECT_EQ(Claim(row->Index), CAN_NOT_MISSION_REWARD);
    }
    EXPECT_TRUE(Missions().story_mission_data->is_reward);
}

TEST_F(ServerMissions, AnAchievementsCountCarriesToItsNextStep) {
    const Achievements* first =
        Achievements::Manager.First([](auto* row) { return row->MissionType == MissionType::CatchFish; });
    const auto report = [&](int count) { player.Ask<MissionUpdatePacket>({{}, {}, {}, {{first->Index, count}}}); };
    report(first->ConditionValue1 + 2);
    report(-5);
    EXPECT_EQ(Claim(first->NextAchievementsId), NOT_FIND_MISSION_DATA);
    EXPECT_EQ(Claim(first->Index), SUCCEED);
    report(1);
    EXPECT_THAT(Missions().achievements_mission_datas,
                testing::Contains(
                    testing::FieldsAre(first->NextAchievementsId, first->ConditionValue1 + 3, false, testing::_)));
}

TEST_F(ServerMissions, ClaimingDailiesAdvancesWhatTheServerCounts) {
    const DailyMission* allClear = nullptr;
    std::map<MissionType, int> told;
    for (const MissionData& mission : Missions().daily_mission_datas) {
        const DailyMission* row = DailyMission::Manager.GetItemByIndex(mission.mission_index);
        if (row->MissionType == MissionType::DailyMissionAllClear) {
            allClear = row;
            continue;
        }
        player.Ask<MissionUpdatePacket>({{}, {{row->Index, row->ConditionValue1}}});
        for (const int index : player.Ask<MissionRewardPacket>({{}, row->Index}).update_index) {
            const auto* daily = DailyMission::Manager.TryGet(index);
            ++told[daily ? daily->MissionType : Achievements::Manager.GetItemByIndex(index)->MissionType];
        }
    }
    ASSERT_TRUE(allClear);
    EXPECT_EQ(told[MissionType::DailyMissionAllClear], allClear->ConditionValue1);
    EXPECT_EQ(told[MissionType::DailyMissionClearCounts], allClear->ConditionValue1);
    EXPECT_EQ(Claim(allClear->Index), SUCCEED);
}

TEST_F(ServerMissions, ADailyFromAnEarlierDayIsNotFoundEvenWhenItsSetComesRoundAgain) {
    const int index = Missions().daily_mission_datas.at(0).mission_index;
    player.Prepare("mission_update,{}", index);
    for (int day = 0; day < 7; ++day) {
        WaitDays(1);
        EXPECT_EQ(Claim(index), NOT_FIND_MISSION_DATA);
    }
    EXPECT_THAT(Missions().daily_mission_datas, testing::Each(testing::Field(&MissionData::mission_count, 0)));
}

TEST_F(ServerMissions, AccidentalOffersComeAfterTheTutorialMissionsAndOnlyOneRuns) {
    const auto fish = [&] {
        for (int cast = 0; cast < 30; ++cast) player.LandFish();
        return Missions().accidental_mission_datas;
    };
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    EXPECT_THAT(fish(), testing::IsEmpty());
    for (const TutorialMission* row : TutorialMission::Manager) {
        player.Ask<MissionAcceptPacket>({{}, row->Index});
        player.Ask<MissionUpdatePacket>({{}, {}, {}, {}, {}, {{row->Index, row->ConditionValue1}}});
        EXPECT_EQ(Claim(row->Index), SUCCEED);
    }
    const auto offers = fish();
    ASSERT_THAT(offers.size(), testing::AnyOf(2, 3, 4));

    player.Ask<MissionAcceptPacket>({{}, offers[0].mission_index});
    EXPECT_EQ(player.Try<MissionAcceptPacket>({{}, offers[1].mission_index}), CAN_NOT_MISSION_ACCEPT);
    EXPECT_EQ(Claim(offers[1].mission_index), CAN_NOT_MISSION_REWARD);
    EXPECT_GT(player.Ask<MissionRewardPacket>({{}, offers[1].mission_index, true}).ad_next_date, server.Now());
    EXPECT_EQ(Claim(offers[0].mission_index, true), NOT_AD_COOLTIME);

    WaitDays(1);
    EXPECT_EQ(Missions().accidental_mission_datas.size(), 1u) << "only the accepted one does not expire";
    player.Ask<MissionAbandonPacket>({{}, offers[0].mission_index});
    EXPECT_THAT(Missions().accidental_mission_datas, testing::IsEmpty());
}

}  // namespace
}  // namespace Lurewick::ServerTesting
