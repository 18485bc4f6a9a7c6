/*
 * Fills single tables with a few handmade rows and checks which of them the TableExtension lookups
 * return. Rows are listed with their indexes out of order, so that file order, index order and
 * level order give different answers. The cases also fix how each lookup reports that nothing
 * fits: a null pointer, an empty list, an empty optional or an exception, which differs between
 * functions with similar names. Rows live in static managers that the lookups take as an argument,
 * so a Fill has to come before the lookups that rely on it.
 */
#include <set>

#include "MasterData/Catalogue.h"
#include "engine/core/Random.h"
#include "tests/MasterData/TablesFixture.h"

namespace Lurewick::MasterData {
namespace {

using namespace TableExtension;
using testing::ElementsAre;
using testing::IsEmpty;

// The rows are neither in level order nor unique in their experience: levels 2 and 3 both start at
// 100, and the higher one wins. Level 1 names no AccrueExp and is reached at 0.
TEST_F(Tables, ExperienceFindsTheHighestLevelThatItReaches) {
    Fill<Account>({{{"Index", "1"}, {"Level", "1"}},
                   {{"Index", "4"}, {"Level", "4"}, {"AccrueExp", "300"}},
                   {{"Index", "2"}, {"Level", "2"}, {"AccrueExp", "100"}},
                   {{"Index", "3"}, {"Level", "3"}, {"AccrueExp", "100"}}});
    struct Case {
        std::int64_t total, level, within;
    };
    // The second number is the level and the third what is left above its start: 99 stays in level
    // 1 with 99 left, and 100 reaches level 3 with 0 left. The last total does not fit in 32 bits,
    // so a lookup that narrowed it would fail here.
    for (auto [total, level, within] : {Case{0, 1, 0}, {99, 1, 99}, {100, 3, 0}, {1LL << 32, 4, (1LL << 32) - 300}}) {
        EXPECT_EQ(GetItemByExp(Account::Manager, total)->Level, level) << total;
        EXPECT_EQ(GetAccrueExp(Account::Manager, total), within) << total;
    }
    // Below the first level one lookup answers null, while the one that has to subtract that
    // level's start throws. Asking for a level that has no row throws as well.
    EXPECT_EQ(GetItemByExp(Account::Manager, -1), nullptr);
    EXPECT_THROW(GetAccrueExp(Account::Manager, -1), std::logic_error);
    EXPECT_THROW(GetItemByLevel(Account::Manager, 5), std::logic_error);
}

// The first row whose bound fits is taken, not the closest one: a length of 0.3 is below both 1
// and 0.5 and gets row 1, which stands first.
TEST_F(Tables, BandsAreTriedInFileOrder) {
    Fill<FishScale>({{{"Index", "1"}, {"StandardLength", "1"}},
                     {{"Index", "2"}, {"StandardLength", "0.5"}},
                     {{"Index", "3"}, {"StandardLength", "2"}}});
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 0.3f)->Index, 1);
    // Row 1 ends at exactly 1 and row 2 at 0.5, so neither takes a length of 1, and it falls
    // through to row 3.
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 1)->Index, 3) << "a length's bound is not included";
    EXPECT_EQ(GetItemByLength(FishScale::Manager, 2), nullptr);

    Fill<BattleFishStatus>({{{"Index", "2"}, {"FishType", "Large"}, {"LimitSkillValue", "1000"}},
                            {{"Index", "3"}, {"FishType", "Large"}, {"LimitSkillValue", "2000"}}});
    // The result is dereferenced without a check, which works because a skill beyond the Large
    // rows throws instead of giving null.
    const auto status = [](float skill) {
        return GetItemByLimitSkillValue(BattleFishStatus::Manager, FishType::Large, skill)->Index;
    };
    EXPECT_EQ(status(1000), 2) << "a skill value's bound is included";
    EXPECT_EQ(status(1000.5f), 3);
    EXPECT_THROW(status(2001), std::out_of_range);
    // With a Small row that names no limit filled in, the same request for Large at 2001 finds
    // that row, where the two Large rows alone ended in an exception.
    Fill<BattleFishStatus>({{{"Index", "1"}, {"FishType", "Small"}}});
    EXPECT_EQ(status(2001), 1);
}

// Steps 2 and 3 need the same 30 points, so an intimacy of 30 goes to the later one, while 29
// still belongs to step 1.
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
    // Row 9 comes before row 3 because its line does; the row of group 2 between them is passed
    // over.
    EXPECT_THAT(Indexes(GetItemsByGroupId(Reward::Manager, 1)), ElementsAre(9, 3));
    EXPECT_EQ(GetItemByGroupId(Reward::Manager, 1)->Index, 9);
    // A group without rows is an empty list here, but an exception for the lookup that promises a
    // single row.
    EXPECT_THAT(GetItemsByGroupId(Reward::Manager, 7), IsEmpty());
    EXPECT_THROW(GetItemByGroupId(Reward::Manager, 7), std::out_of_range);

    // Row 2 is in the right group but its IsUse cell says true, which reads as false because a
    // flag is set by 1. Row 1 is in use but belongs to another group.
    Fill<Management>({{{"Index", "3"}, {"IsUse", "1"}, {"ManegementGroup", "GameTip"}},
                      {{"Index", "2"}, {"IsUse", "true"}, {"ManegementGroup", "GameTip"}},
                      {{"Index", "1"}, {"IsUse", "1"}, {"ManegementGroup", "Energy"}}});
    EXPECT_THAT(Indexes(GetItemByManagementGroup(Management::Manager, ManagementGroup::GameTip)), ElementsAre(3));

    // AttendDays of -1 marks a group's final reward. The event of group 2 therefore gets row 3,
    // past row 1 of another group and row 2 of an ordinary day; group 3 has no rows and gives
    // null.
    Fill<AttendanceCount>({{{"Index", "1"}, {"Group", "1"}, {"AttendDays", "-1"}},
                           {{"Index", "2"}, {"Group", "2"}, {"AttendDays", "1"}},
                           {{"Index", "3"}, {"Group", "2"}, {"AttendDays", "-1"}}});
    Fill<EventList>({{{"Index", "1"}, {"Group", "2"}}, {{"Index", "2"}, {"Group", "3"}}});
    EXPECT_EQ(GetLastReward(EventList::Manager.GetItemByIndex(1))->Index, 3);
    EXPECT_EQ(GetLastReward(EventList::Manager.GetItemByIndex(2)), nullptr);
}

// A second match is an error here instead of being settled by file order: episode 1 has one row,
// episode 2 has two and throws, and episode 3 has none and gives null.
TEST_F(Tables, LookupsOfTheOnlyRowRefuseAmbiguity) {
    Fill<GoldBadgeReward>(
        {{{"Index", "1"}, {"Episode", "1"}}, {{"Index", "2"}, {"Episode", "2"}}, {{"Index", "3"}, {"Episode", "2"}}});
    EXPECT_EQ(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 1)->Index, 1);
    EXPECT_THROW(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 2), std::logic_error);
    EXPECT_EQ(GetItemByEpisodeIndex(GoldBadgeReward::Manager, 3), nullptr);

    // Index and level have to agree: row 7 exists, yet asking for it at level 2 throws.
    Fill<Gear>({{{"Index", "7"}, {"Lv", "1"}}});
    EXPECT_EQ(GetItemByLevel(Gear::Manager, 7, 1)->Index, 7);
    EXPECT_THROW(GetItemByLevel(Gear::Manager, 7, 2), std::logic_error);
}

TEST_F(Tables, HolesInTheDataGiveNothingRatherThanACrash) {
    // The list has a value for each fish type from Small on, so Medium, number 2, takes the second
    // value, 2. Large lies past the end and None before the start, and both give an empty
    // optional.
    Fill<EventGroup>({{{"Index", "1"}, {"Value", "0.5|2"}}});
    const EventGroup* event = EventGroup::Manager.GetItemByIndex(1);
    EXPECT_EQ(GetValueByFishType(event, FishType::Medium), 2.0f);
    EXPECT_EQ(GetValueByFishType(event, FishType::Large), std::nullopt);
    EXPECT_EQ(GetValueByFishType(event, FishType::None), std::nullopt);

    // Type and group have to match in the same row: Mc1 and group 2 both occur, but not together.
    Fill<AiStatus>({{{"Index", "1"}, {"GroupId", "1"}, {"SupporterType", "Mc1"}},
                    {{"Index", "2"}, {"GroupId", "2"}, {"SupporterType", "Mc3"}}});
    EXPECT_EQ(GetItemBySupporterGroup(AiStatus::Manager, SupporterType::Mc1, 1)->Index, 1);
    EXPECT_EQ(GetItemBySupporterGroup(AiStatus::Manager, SupporterType::Mc1, 2), nullptr);
    EXPECT_EQ(GetItemByTournamentState(TournamentStage::Manager, TournamentState::Final), nullptr);

    // Row 1 leads to row 2 of its own group, row 2 to a row of another group, and row 3 to an
    // index that does not exist. The last two end the chain with null.
    Fill<Achievements>({{{"Index", "1"}, {"GroupId", "1"}, {"NextAchievementsId", "2"}},
                        {{"Index", "2"}, {"GroupId", "1"}, {"NextAchievementsId", "3"}},
                        {{"Index", "3"}, {"GroupId", "2"}, {"NextAchievementsId", "99"}}});
    const auto next = [](int index) {
        return GetNextMission(Achievements::Manager, Achievements::Manager.GetItemByIndex(index));
    };
    EXPECT_EQ(next(1)->Index, 2);
    EXPECT_EQ(next(2), nullptr) << "row 3 belongs to another group";
    EXPECT_EQ(next(3), nullptr);
    // A null row is refused with an exception, so callers have to check a lookup's result before
    // passing it on.
    EXPECT_THROW(IsUsable(nullptr), std::invalid_argument);
}

TEST_F(Tables, ASearchForOneRowTakesTheEarliestLineAndAListKeepsTheFileOrder) {
    // Index 3 is on the first line, so a search that went by index would return row 1 instead.
    Fill<Skill>({{{"Index", "3"}, {"SkillType", "Wave"}, {"Group", "Alpha"}},
                 {{"Index", "1"}, {"SkillType", "Wave"}},
                 {{"Index", "2"}, {"SkillType", "Vortex"}}});
    EXPECT_EQ(GetSkill(Skill::Manager, SkillType::Wave)->Index, 3);
    EXPECT_EQ(GetSkill(Skill::Manager, SkillType::PowerOn), nullptr);

    Fill<Training>({{{"Index", "9"}, {"Type", "Luck"}, {"Lv", "3"}},
                    {{"Index", "4"}, {"Type", "Luck"}, {"Lv", "3"}},
                    {{"Index", "5"}, {"Type", "Charm"}, {"Lv", "3"}}});
    EXPECT_EQ(GetItemByTypeLevel(Training::Manager, TrainingType::Luck, 3)->Index, 9);
    EXPECT_EQ(GetItemByTypeLevel(Training::Manager, TrainingType::Luck, 40), nullptr);

    Fill<Currency>({{{"Index", "8"}, {"Type", "Gold"}}, {{"Index", "7"}, {"Type", "Gold"}}});
    EXPECT_EQ(GetItemByType(Currency::Manager, CurrencyType::Gold)->Index, 8);
    EXPECT_EQ(GetItemByType(Currency::Manager, CurrencyType::PassPoint), nullptr);

    // Rows 20 and 21 agree in type and level, so the earlier line decides. The list by category
    // mixes types, leaves out level 3 and the Pro row, and keeps 30 ahead of 10.
    Fill<Supporter>({{{"Index", "30"}, {"Category", "Mc"}, {"Type", "Mc3"}, {"Lv", "1"}},
                     {{"Index", "20"}, {"Category", "Mc"}, {"Type", "Mc1"}, {"Lv", "3"}},
                     {{"Index", "21"}, {"Category", "Mc"}, {"Type", "Mc1"}, {"Lv", "3"}},
                     {{"Index", "10"}, {"Category", "Mc"}, {"Type", "Mc1"}, {"Lv", "1"}},
                     {{"Index", "40"}, {"Category", "Pro"}, {"Type", "Pro1"}, {"Lv", "1"}}});
    EXPECT_EQ(GetItemByTypeLevel(Supporter::Manager, SupporterType::Mc1, 3)->Index, 20);
    EXPECT_EQ(GetItemByTypeLevel(Supporter::Manager, SupporterType::Mc2, 1), nullptr);
    EXPECT_THAT(Indexes(GetItemsByCategoryLevel(Supporter::Manager, SupporterCategory::Mc, 1)), ElementsAre(30, 10));
    EXPECT_THAT(GetItemsByCategoryLevel(Supporter::Manager, SupporterCategory::Pd, 1), IsEmpty());

    // Both rows match in supporter and script type, and the one on the first line, index 2, is
    // returned.
    Fill<ScriptSupporter>({{{"Index", "2"}, {"Type", "Mc1"}, {"ScriptType", "Reject"}},
                           {{"Index", "1"}, {"Type", "Mc1"}, {"ScriptType", "Reject"}}});
    EXPECT_EQ(GetItemByType(ScriptSupporter::Manager, SupporterType::Mc1, ScriptType::Reject)->Index, 2);
    EXPECT_EQ(GetItemByType(ScriptSupporter::Manager, SupporterType::Mc1, ScriptType::Gift), nullptr);

    Fill<TournamentStage>(
        {{{"Index", "5"}, {"TournamentType", "SemiFinal"}}, {{"Index", "4"}, {"TournamentType", "SemiFinal"}}});
    EXPECT_EQ(GetItemByTournamentState(TournamentStage::Manager, TournamentState::SemiFinal)->Index, 5);

    Fill<Shop>({{{"Index", "12"}, {"PurchaseLimitConditionType", "ContinuousProduct"}},
                {{"Index", "11"}, {"PurchaseLimitConditionType", "AccountLimit"}},
                {{"Index", "10"}, {"PurchaseLimitConditionType", "ContinuousProduct"}}});
    using enum PurchaseLimitConditionType;
    // The single lookup and the list below share a condition: the first gives row 12 alone, the
    // second gives rows 12 and 10 without the AccountLimit row between them.
    EXPECT_EQ(GetItemByPurchaseLimitConditionType(Shop::Manager, ContinuousProduct)->Index, 12);
    EXPECT_EQ(GetItemByPurchaseLimitConditionType(Shop::Manager, WeeklyLimit), nullptr);
    EXPECT_THAT(Indexes(GetItemsByPurchaseLimitConditionType(Shop::Manager, ContinuousProduct)), ElementsAre(12, 10));

    // Row 2 has the right condition but another supporter, so the list skips it.
    Fill<AiActivation>({{{"Index", "3"}, {"SupporterType", "Mc1"}, {"ActiveCondition", "Attacked"}},
                        {{"Index", "2"}, {"SupporterType", "Mc2"}, {"ActiveCondition", "Attacked"}},
                        {{"Index", "1"}, {"SupporterType", "Mc1"}, {"ActiveCondition", "Attacked"}}});
    EXPECT_THAT(
        Indexes(GetItemsBySupporterCondition(AiActivation::Manager, SupporterType::Mc1, ActiveCondition::Attacked)),
        ElementsAre(3, 1));

    // Rewards of an episode in the file's order, whatever they need; its rounds of every kind.
    Fill<StarReward>({{{"Index", "2"}, {"Episode", "1"}, {"RequiredStarCounts", "9"}},
                      {{"Index", "1"}, {"Episode", "1"}, {"RequiredStarCounts", "3"}}});
    EXPECT_THAT(Indexes(GetItemByEpisodeIndex(StarReward::Manager, 1)), ElementsAre(2, 1));
    Fill<EpisodeRound>({{{"Index", "7"}, {"Type", "Episode"}, {"Episode", "1"}},
                        {{"Index", "3"}, {"Type", "Tournament"}, {"Episode", "1"}}});
    EXPECT_THAT(Indexes(GetItemByEpisodeNumber(EpisodeRound::Manager, 1)), ElementsAre(7, 3));
    EXPECT_THAT(GetItemByEpisodeNumber(EpisodeRound::Manager, 2), IsEmpty());

    Fill<Package>(
        {{{"Index", "6"}, {"GroupId", "4"}}, {{"Index", "2"}, {"GroupId", "5"}}, {{"Index", "1"}, {"GroupId", "4"}}});
    EXPECT_THAT(Indexes(GetPackageItemsByGroupId(Package::Manager, 4)), ElementsAre(6, 1));
    EXPECT_THAT(GetPackageItemsByGroupId(Package::Manager, 9), IsEmpty());

    // No Reward row has been filled in here, so each of the three requested places gets item 0 and
    // amount 0, and both lists keep the requested length. A negative length is refused.
    EXPECT_EQ(GetRewardItemsAndAmountsFromRewardIndex(Reward::Manager, 1, 3),
              std::pair(std::vector{0, 0, 0}, std::vector{0, 0, 0}));
    EXPECT_THROW(GetRewardItemsAndAmountsFromRewardIndex(Reward::Manager, 1, -1), std::out_of_range);
}

// The upper bound is exclusive: Min 1 and Max 3 give counts of 1 or 2. Treating it as inclusive
// would add a 3 to the set.
TEST_F(Tables, ABoxNeverDrawsItsMaximumCount) {
    Fill<TreasureBox>({{{"Index", "1"}, {"Min", "1"}, {"Max", "3"}}});
    // A fixed seed makes the draws repeatable, so the test cannot pass on one run and fail on the
    // next.
    Engine::Random::Seed(1);
    std::set<int> counts;
    // The set drops repeats, and a hundred draws leave ample room for both counts to turn up.
    for (int draw = 0; draw < 100; ++draw) counts.insert(GetItemAndRoofCount(TreasureBox::Manager, 1).second);
    EXPECT_THAT(counts, ElementsAre(1, 2));
}

}  // namespace
}  // namespace Lurewick::MasterData
