#include <set>

#include "MasterData/Catalogue.h"
#include "engine/core/Random.h"
#include "tests/MasterData/TablesFixture.h"

namespace Lurewick::MasterData {
namespace {

using namespace TableExtension;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Tables, ExperienceFindsTheHighestLevelThatItReaches) {
    Fill<Account>({{{"Index", "1"}, {"Level", "1"}},
                   {{"Index", "4"}, {"Level", "4"}, {"AccrueExp", "300"}},
                   {{"Index", "2"}, {"Level", "2"}, {"AccrueExp", "100"}},
                   {{"Index", "3"}, {"Level", "3"}, {"AccrueExp", "100"}}});
    struct Case {
        std::int64_t total, level, within;
    };
    for (auto [total, level, within] : {Case{0, 1, 0}, {99, 1, 99}, {100, 3, 0}, {1LL << 32, 4, (1LL << 32) - 300}}) {
        EXPECT_EQ(GetItemByExp(Account::Manager, total)->Level, level) << total;
        EXPECT_EQ(GetAccrueExp(Account::Manager, total), within) << total;
    }
    EXPECT_EQ(GetItemByExp(Account::Manager, -1), nullptr);
    EXPECT_THROW(GetAccrueExp(Account::Manager, -1), std::logic_error);
    EXPECT_THROW(GetItemByLevel(Account::Manager, 5), std::logic_error);
}

TEST_F(Tables, BandsAreTriedInFileOrder) {
    Fill<FishScale>({{{"Index", "1"}, {"StandardLength", "1"}},
                     {{"Index", "2"}, {"StandardLength", "0.5"}},
                     {{"Index", "3"}, {"StandardLength", "2"}}});
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 0.3f)->Index, 1);
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 1)->Index, 3) << "a length's bound is not included";
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 2), nullptr);

    Fill<BattleFishStatus>({{{"Index", "2"}, {"FishType", "Large"}, {"LimitSkillValue", "1000"}},
                            {{"Index", "3"}, {"FishType", "Large"}, {"LimitSkillValue", "2000"}}});
    const auto status = [](float skill) {
        return GetItemByLimitSkillValue(BattleFishStatus::Manager, FishType::Large, skill)->Index;
    };
    EXPECT_EQ(status(1000), 2) << "a skill value's bound is included";
    EXPECT_EQ(status(1000.5f), 3);
    EXPECT_THROW(status(2001), std::out_of_range);
    Fill<BattleFishStatus>({{{"Index", "1"}, {"FishType", "Small"}}});
    EXPECT_EQ(status(2001), 1);
}

TEST_F(Tables, AFriendsStepIsTheLastThatTheIntimacyReaches) {
    Fill<Friend>({{{"Index", "1"}, {"Level", "1"}, {"TotalExp", "10"}},
                  {{"Index", "2"}, {"Level", "2"}, {"TotalExp", "30"}},
                  {{"Index", "3"}, {"Level", "3"}, {"TotalExp", "30"}}});
    EXPECT_EQ(GetFriendStep(Friend::Manager, 9), nullptr) << "below the first step there is none";
    for (auto [intimacy, level] : {std::pair{10, 1}, {29, 1}, {30, 3}, {1000, 3}})
        EXPECT_EQ(GetFriendStep(Friend::Manager, intimacy)->Level, level) << intimacy;
}

TEST_F(Tables, GroupsComeInFileOrder) {
    Fill<Reward>(
        {{{"Index", "9"}, {"GroupId", "1"}}, {{"Index", "5"}, {"GroupId", "2"}}, {{"Index", "3"}, {"GroupId", "1"}}});
    EXPECT_THAT(Indexes(GetItemsByGroupId(Reward::Manager, 1)), ElementsAre(9, 3));
    EXPECT_EQ(GetItemByGroupId(Reward::Manager, 1)->Index, 9);
    EXPECT_THAT(GetItemsByGroupId(Reward::Manager, 7), IsEmpty());
    EXPECT_THROW(GetItemByGroupId(Reward::Manager, 7), std::out_of_range);

    Fill<Management>({{{"Index", "3"}, {"IsUse", "1"}, {"ManegementGroup", "GameTip"}},
                      {{"Index", "2"}, {"IsUse", "true"}, {"ManegementGroup", "GameTip"}},
                      {{"Index", "1"}, {"IsUse", "1"}, {"ManegementGroup", "Energy"}}});
    EXPECT_THAT(Indexes(GetItemByManagementGroup(Management::Manager, ManagementGroup::GameTip)), ElementsAre(3));

    Fill<AttendanceCount>({{{"Index", "1"}, {"Group", "1"}, {"AttendDays", "-1"}},
                           {{"Index", "2"}, {"Group", "2"}, {"AttendDays", "1"}},
                           {{"Index", "3"}, {"Group", "2"}, {"AttendDays", "-1"}}});
    Fill<EventList>({{{"Index", "1"}, {"Group", "2"}}, {{"Index", "2"}, {"Group", "3"}}});
    EXPECT_EQ(GetLastReward(EventList::Manager.GetItemByIndex(1))->Index, 3);
    EXPECT_EQ(GetLastReward(EventList::Manager.GetItemByIndex(2)), nullptr);
}

TEST_F(Tables, LookupsOfTheOnlyRowRefuseAmbiguity) {
    Fill<GoldBadgeReward>(
        {{{"Index", "1"}, {"Episode", "1"}}, {{"Index", "2"}, {"Episode", "2"}}, {{"Index", "3"}, {"Episode", "2"}}});
    EXPECT_EQ(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 1)->Index, 1);
    EXPECT_THROW(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 2), std::logic_error);
    EXPECT_EQ(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 3), nullptr);

    Fill<Gear>({{{"Index", "7"}, {"Lv", "1"}}});
    EXPECT_EQ(GetItemByLevel(Gear::Manager, 7, 1)->Index, 7);
    EXPECT_THROW(GetItemByLevel(Gear::Manager, 7, 2), std::logic_error);
}

TEST_F(Tables, HolesInTheDataGiveNothingRatherThanACrash) {
    Fill<EventGroup>({{{"Index", "1"}, {"Value", "0.5|2"}}});
    const EventGroup* event = EventGroup::Manager.GetItemByIndex(1);
    EXPECT_EQ(GetValueByFishType(event, FishType::Medium), 2.0f);
    EXPECT_EQ(GetValueByFishType(event, FishType::Large), std::nullopt);
    EXPECT_EQ(GetValueByFishType(event, FishType::None), std::nullopt);

    Fill<AiStatus>({{{"Index", "1"}, {"GroupId", "1"}, {"SupporterType", "Mc1"}},
                    {{"Index", "2"}, {"GroupId", "2"}, {"SupporterType", "Mc3"}}});
    EXPECT_EQ(GetItemBySupporterGroup(AiStatus::Manager, SupporterType::Mc1, 1)->Index, 1);
    EXPECT_EQ(GetItemBySupporterGroup(AiStatus::Manager, SupporterType::Mc1, 2), nullptr);
    EXPECT_EQ(GetItemByTournamentState(TournamentStage::Manager, TournamentState::Final), nullptr);

    Fill<Achievements>({{{"Index", "1"}, {"GroupId", "1"}, {"NextAchievementsId", "2"}},
                        {{"Index", "2"}, {"GroupId", "1"}, {"NextAchievementsId", "3"}},
                        {{"Index", "3"}, {"GroupId", "2"}, {"NextAchievementsId", "99"}}});
    const auto next = [](int index) {
        return GetNextMission(Achievements::Manager, Achievements::Manager.GetItemByIndex(index));
    };
    EXPECT_EQ(next(1)->Index, 2);
    EXPECT_EQ(next(2), nullptr) << "row 3 belongs to another group";
    EXPECT_EQ(next(3), nullptr);
    EXPECT_THROW(IsUsable(nullptr), std::invalid_argument);
}

TEST_F(Tables, ABoxNeverDrawsItsMaximumCount) {
    Fill<TreasureBox>({{{"Index", "1"}, {"Min", "1"}, {"Max", "3"}}});
    Engine::Random::Seed(1);
    std::set<int> counts;
    for (int draw = 0; draw < 100; ++draw) counts.insert(GetItemAndRoofCount(TreasureBox::Manager, 1).second);
    EXPECT_THAT(counts, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Lurewick::MasterData
