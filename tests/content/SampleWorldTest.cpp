/*
 * Checks the loaded data tables against the rules that code reading them relies on: rows looked up
 * by a fixed number exist, enum values have their rows, ladders climb without gaps, and lists that
 * belong together have matching lengths. The fixture loads the tables, and the tests then only
 * read them through the static managers, so they can run in any order. Small helpers turn an enum,
 * a set of tables or a ladder into one check per row, and most failures name the row at fault.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

#include "MasterData/Catalogue.h"
#include "MasterData/Constants.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Localization.h"
#include "engine/core/Text.h"

// What the game takes for granted about its tables, beyond that their references resolve.
namespace Lurewick::MasterData {
namespace {

using namespace TableExtension;
using Engine::EnumName;
using Engine::ToInt;
using testing::Each;
using testing::Gt;
using testing::SizeIs;

// Shared by gear upgrades, supporters and recipes, and also the length of each block of skill
// indexes below.
constexpr int TopLevel = 10;
constexpr int RoundsPerEpisode = 5;

// The tests read the managers directly, so the tables have to be loaded before a test body starts;
// deriving from this fixture sees to that.
class SampleWorld : public testing::Test {
protected:
    SampleWorld() { TsvTableData::EnsureLoaded(); }
};

// Drops the enumerator whose number is zero, whatever it is called. An enum that gives zero a real
// meaning would lose that value here, so such enums have to be walked with `EnumValues` instead.
template <class E>
std::vector<E> ValuesButNone() {
    auto values = Engine::EnumValues<E>();
    std::erase(values, E{});
    return values;
}

// Row type and enum are both deduced from the member pointer. Counting, instead of looking for a
// first match, makes a duplicate row fail just as a missing one does.
template <class Row, class E>
void ExpectOneRowForEach(E Row::* column) {
    for (E value : ValuesButNone<E>())
        EXPECT_EQ(std::ranges::count(Row::Manager, value, column), 1)
            << EnumName(Row::Manager.Name()) << " " << EnumName(value);
}

// One set is shared by all the tables passed in, so a number fails whether it repeats within a
// table or across two of them. The message names the table where the repeat was met, not the one
// that had the number first.
void ExpectDistinctIndexes(const auto&... managers) {
    std::set<int> seen;
    const auto add = [&](const auto& manager) {
        for (const auto* row : manager)
            EXPECT_TRUE(seen.insert(row->Index).second) << EnumName(manager.Name()) << " " << row->Index;
    };
    (add(managers), ...);
}

TEST_F(SampleWorld, HoldsTheRowsThatTheCodeNames) {
    for (int gift : {10500111, 10500121, 10500131, 10500141, 1040510000})
        EXPECT_NO_THROW(GetItemByLevel(Gear::Manager, gift, 1));
    EXPECT_EQ(Gear::Manager.GetItemByIndex(10500111)->Type, FishType::Small);
    // This is the first row in table order, not a lookup by key, so moving the lines of the table
    // can break it.
    EXPECT_EQ(EpisodeRound::Manager.Values().at(0)->Index, 10201011);
    EXPECT_EQ(Supporter::Manager.GetItemByIndex(10310101)->Category, SupporterCategory::Mc);
    EXPECT_TRUE(Supporter::Manager.ContainsKey(10350002));
    EXPECT_EQ(GetItemByPurchaseLimitConditionType(Shop::Manager, PurchaseLimitConditionType::ContinuousProduct),
              Shop::Manager.GetItemByIndex(11100314));
    EXPECT_TRUE(BattleFishStatus::Manager.ContainsKey(1));
    EXPECT_TRUE(Gametip::Manager.ContainsKey(1));
    // Each start opens a run of ten consecutive indexes; the first covers 203000051 to 203000060.
    for (int first : {203000051, 203000151, 203000251, 203000351}) {
        for (int index = first; index < first + TopLevel; ++index)
            EXPECT_TRUE(Skill::Manager.ContainsKey(index)) << index;
    }
    // The row's key must equal the number of the enumerator, so that a tier can be cast to its
    // index.
    for (RankType tier : ValuesButNone<RankType>())
        EXPECT_EQ(Rank::Manager.GetItemByIndex(ToInt(tier))->RankType, tier);
    for (OptionType type : ValuesButNone<OptionType>()) {
        EXPECT_TRUE(OptionDescription::Manager.ContainsKey(ToInt(type))) << EnumName(type);
        // Several options may share a type, so one or more is enough here, unlike the exact counts
        // below.
        EXPECT_GT(std::ranges::count(Option::Manager, type, &Option::Type), 0) << EnumName(type);
    }
    ExpectOneRowForEach(&Currency::Type);
    ExpectOneRowForEach(&Mail::PostType);
    ExpectOneRowForEach(&Notice::NoticeType);
    ExpectOneRowForEach(&AutoAlarm::AlarmType);
    ExpectOneRowForEach(&EventList::EventType);
    ExpectOneRowForEach(&Advertisements::AdType);
    using enum MissionType;
    for (MissionType type :
         {ChangeNickname, CompleteTraining, SupporterUpgrade, ShopFreeGearBoxOpen, BattlePlay, UpgradeItem})
        EXPECT_EQ(std::ranges::count(TutorialMission::Manager, type, &TutorialMission::MissionType), 1)
            << EnumName(type);
}

TEST_F(SampleWorld, AnIndexAloneNamesAnItemOrAMission) {
    // Items and missions are checked as two separate groups. An item and a mission may therefore
    // share a number, but two items or two missions may not.
    ExpectDistinctIndexes(Currency::Manager, Gear::Manager, Consumable::Manager, FoodMaterial::Manager,
                          Supporter::Manager);
    ExpectDistinctIndexes(StoryMission::Manager, TutorialMission::Manager, DailyMission::Manager,
                          AccidentalMission::Manager, Achievements::Manager, FriendMission::Manager,
                          PassMission::Manager);
    // Zero ends the chain. As any other link must point to a higher index, following the links
    // cannot loop.
    for (const StoryMission* row : StoryMission::Manager)
        EXPECT_TRUE(row->NextMission == 0 || row->NextMission > row->Index) << row->Index;
    for (const Achievements* tier : Achievements::Manager) {
        if (tier->NextAchievementsId == 0) continue;
        const Achievements* next = GetNextMission(Achievements::Manager, tier);
        // The pointer is tested first, so a broken link fails without being read. Both the index
        // and the goal must rise from one tier to the next.
        EXPECT_TRUE(next && next->Index > tier->Index && next->ConditionValue1 > tier->ConditionValue1) << tier->Index;
    }
}

TEST_F(SampleWorld, TheCampaignIsWholeAndWinnable) {
    auto rounds = EpisodeRound::Manager.FindAll([](auto* row) { return row->Type == WorldType::Episode; });
    // The checks below derive episode and round from the position in the list, so the rounds must
    // be in index order first.
    std::ranges::sort(rounds, {}, &EpisodeRound::Index);
    ASSERT_EQ(rounds.size() % RoundsPerEpisode, 0u);
    int season = 1;
    for (int position = 0; const EpisodeRound* round : rounds) {
        SCOPED_TRACE(round->Index);
        // Position 7 belongs to episode 7 / 5 + 1 = 2 and is round 7 % 5 + 1 = 3. The position
        // advances in the round check, so the episode check has to stay ahead of it.
        EXPECT_EQ(round->Episode, position / RoundsPerEpisode + 1);
        EXPECT_EQ(round->Round, position++ % RoundsPerEpisode + 1);
        // The season may change only by one step and only at the first round of an episode. The
        // increment inside the expectation is what moves the tracker on, so it must be evaluated
        // exactly once.
        if (round->Season != season) EXPECT_TRUE(round->Season == ++season && round->Round == 1);
        for (auto stars : {round->StarRequire.size(), round->StarValue.size(), round->StarRequireTerm.size()})
            EXPECT_EQ(stars, 3u);
        EXPECT_GE(round->FishIndexList.size(), 5u);
        EXPECT_THAT(round->FishRarityList, SizeIs(round->FishIndexList.size()));
        // The last round of each episode is exempt and may ask for something else.
        if (round->Round < RoundsPerEpisode)
            EXPECT_THAT(round->GoldBadgeRequire,
                        testing::AnyOf(GoldBadgeRequire::GoalFishLength, GoldBadgeRequire::GoalFishCounts));
        EXPECT_TRUE(RepeatFishing::Manager.ContainsKey(round->Index));
        EXPECT_TRUE(GetItemByEpisodeIndex(GoldBadgeReward::Manager, round->Episode));
        EXPECT_FALSE(GetItemByEpisodeIndex(StarReward::Manager, round->Episode).empty());
        EXPECT_TRUE(FishCollection::Manager.Find(
            [&](auto* page) { return page->SeasonId == round->Season && page->EpisodeId == round->Episode; }));
        // Any level 1 supporter of the `Mc` category may be met as a rival, so each needs a status
        // row for this round's AI group and at least one row for being attacked.
        for (const Supporter* rival : GetItemsByCategoryLevel(Supporter::Manager, SupporterCategory::Mc, 1)) {
            EXPECT_TRUE(GetItemBySupporterGroup(AiStatus::Manager, rival->Type, round->AiGroupId));
            EXPECT_FALSE(
                GetItemsBySupporterCondition(AiActivation::Manager, rival->Type, ActiveCondition::Attacked).empty());
        }
    }
}

TEST_F(SampleWorld, EveryRodCanFightEveryFish) {
    constexpr int StartingDistance = 45;
    constexpr int RoomToRun = 10;
    // If the shortest line is long enough for a fish, every other line is too, so one comparison
    // per fish covers all pairs.
    const float shortestLine = std::ranges::min(Gear::Manager, {}, &Gear::LineLength)->LineLength;
    for (const Fish* fish : Fish::Manager) {
        EXPECT_GE(fish->Hp, Constants::MAX_DAMAGE_RATIO_SMALL) << fish->Index << " would cap every hit at nothing";
        // A fish of level 20 needs a line of at least 20 + 45 + 10 = 75.
        EXPECT_GE(shortestLine, fish->Level + StartingDistance + RoomToRun) << fish->Index;
    }
    for (const EventGroup* event : EventGroup::Manager) EXPECT_THAT(event->Value, SizeIs(4)) << event->Index;
    for (const Gear* gear : Gear::Manager) {
        SCOPED_TRACE(gear->Index);
        // Upgrade materials carry neither the options nor the next grade that the checks below ask
        // for.
        if (gear->Category == ItemCategory::UpgradeMaterial) continue;
        // `Basic` gear is exempt from the options but still has to pass the grade check that
        // follows.
        if (gear->Category != ItemCategory::Basic)
            EXPECT_THAT(gear->OptionIndex, testing::AllOf(SizeIs(3), Each(Gt(0))));
        // Gear below grade 6 must lead to gear exactly one grade higher, so a grade 3 item points
        // to one of grade 4 and repeated upgrades end at 6 or above.
        if (gear->Grade < 6)
            EXPECT_EQ(Gear::Manager.GetItemByIndex(gear->NextGradeUpItemIndex)->Grade, gear->Grade + 1);
    }
}

TEST_F(SampleWorld, LaddersHaveEveryStep) {
    for (int level = 1, total = 0; const Account* row : Account::Manager) {
        EXPECT_EQ(row->Level, level++);
        // `exchange` hands back the sum of the rows before this one and stores the sum including
        // it. With `NextExp` of 100 and then 150, the first three rows must show 0, 100 and 250.
        EXPECT_EQ(row->AccrueExp, std::exchange(total, total + row->NextExp));
    }
    for (TrainingType stat : ValuesButNone<TrainingType>()) {
        // The loop stops one short of the maximum, so no row is demanded for the top level itself.
        for (int level = 1; level < Constants::TRANINING_MAX_LEVEL; ++level)
            EXPECT_TRUE(GetItemByTypeLevel(Training::Manager, stat, level));
    }
    for (const Gear* gear : Gear::Manager) {
        SCOPED_TRACE(gear->Index);
        // Upgrade rows can be reached by the gear's group or by its grade. Both ways must give the
        // same experience limit at each step, or the answer would depend on which one a reader
        // used.
        const auto byGroup =
            Upgrade::Manager.FindAll([&](auto* row) { return row->GroupIndex == gear->UpgradeGroupIndex; });
        const auto byGrade = Upgrade::Manager.FindAll([&](auto* row) { return row->Grade == gear->Grade; });
        // An assertion, because the loop indexes this list without a bounds check. The list by
        // grade may be longer and is read with `at`, which throws if it is too short.
        ASSERT_THAT(byGroup, SizeIs(TopLevel));
        for (int step = 0; step < TopLevel; ++step) {
            EXPECT_EQ(byGroup[step]->Lv, step + 1);
            EXPECT_EQ(byGroup[step]->LimitTotalExp, byGrade.at(step)->LimitTotalExp);
        }
        // The top step has nothing further to climb to, which the table marks with a limit of
        // zero.
        EXPECT_EQ(byGroup.back()->LimitTotalExp, 0);
    }
    for (SupporterCategory category : {SupporterCategory::Mc, SupporterCategory::Pro}) {
        for (int level = 1; level <= TopLevel; ++level) {
            const auto* step = UpgradeSupporter::Manager.Single(
                [&](auto* row) { return row->Category == category && row->Lv == level; });
            // For this category the index doubles as the level, so a level can be used directly as
            // the key.
            if (category == SupporterCategory::Mc) EXPECT_EQ(step->Index, level);
            for (const Supporter* first : GetItemsByCategoryLevel(Supporter::Manager, category, 1)) {
                const Supporter* row = GetItemByTypeLevel(Supporter::Manager, first->Type, level);
                // The row is dereferenced just below, so a missing level has to end the test here.
                ASSERT_TRUE(row) << EnumName(first->Type) << " " << level;
                EXPECT_THAT(row->OptionIndex, testing::AllOf(SizeIs(3), Each(Gt(0)))) << row->Index;
                EXPECT_TRUE(Skill::Manager.ContainsKey(row->SkillIndex)) << row->Index;
            }
        }
    }
}

// The fight takes a supporter's stats from its first row, so every level must show the same ones.
TEST_F(SampleWorld, ASupportersStatsAreTheSameAtEveryLevel) {
    for (SupporterCategory category : {SupporterCategory::Mc, SupporterCategory::Pro}) {
        for (const Supporter* first : GetItemsByCategoryLevel(Supporter::Manager, category, 1)) {
            SCOPED_TRACE(EnumName(first->Type));
            // Level 1 is the row being compared against, so the comparison begins at 2.
            for (int level = 2; level <= TopLevel; ++level) {
                EXPECT_EQ(GetItemByTypeLevel(Supporter::Manager, first->Type, level)->StatIndex, first->StatIndex)
                    << level;
            }
        }
    }
}

TEST_F(SampleWorld, ConsumablesNameWhatTheyHold) {
    // The meaning of `Value` depends on the type: for most of the cases listed the first entry is
    // the key or group, but `Essence` and `Manito` keep theirs in the second. Both are read with
    // `at`, so a list that is too short throws and fails the test.
    const auto exists = [](const Consumable* item) {
        const int first = item->Value.at(0);
        switch (item->Type) {
            case ConsumableType::BuffItem: return BuffList::Manager.ContainsKey(first);
            case ConsumableType::GachaControl: return GachaControl::Manager.ContainsKey(first);
            case ConsumableType::GearBox:
            // Boxes are matched by group, which is not the table's key, so the rows are counted
            // instead of looked up.
            case ConsumableType::FriendshipBox: return std::ranges::count(Box::Manager, first, &Box::GroupId) > 0;
            case ConsumableType::PackageBox: return !GetPackageItemsByGroupId(Package::Manager, first).empty();
            case ConsumableType::Essence: return FoodRecipe::Manager.ContainsKey(item->Value.at(1));
            case ConsumableType::Manito:
                return GetItemByTypeLevel(Supporter::Manager, static_cast<SupporterType>(item->Value.at(1)), 1) !=
                       nullptr;
            // Other types are accepted as they are; only their need for a first value is still
            // enforced above.
            default: return true;
        }
    };
    for (const Consumable* item : Consumable::Manager) EXPECT_TRUE(exists(item)) << item->Index;
}

// An invitation only raises intimacy: the mailbox will not open one for a supporter who has not joined.
TEST_F(SampleWorld, EverySupporterCanBeWonByPlaying) {
    // Indexes from different item tables can share this set because
    // `AnIndexAloneNamesAnItemOrAMission` keeps them distinct.
    std::set<int> rewarded;
    for (const StoryMission* mission : StoryMission::Manager) {
        // A mission names a package, which has to be opened up into its entries, while star and
        // attendance rewards name the item directly.
        for (const Package* entry : GetPackageItemsByGroupId(Package::Manager, mission->PackageIndex))
            rewarded.insert(entry->ItemIndex);
    }
    for (const StarReward* reward : StarReward::Manager) rewarded.insert(reward->RewardId);
    for (const AttendanceCount* reward : AttendanceCount::Manager) rewarded.insert(reward->RewardId);

    for (const Supporter* row : Supporter::Manager) {
        const bool joins = row->Category == SupporterCategory::Mc || row->Category == SupporterCategory::Pro;
        // Only the level 1 row has to be among the rewards, since that is the form in which a
        // supporter joins. `Mc2` is exempt from the rule.
        if (joins && row->Lv == 1 && row->Type != SupporterType::Mc2)
            EXPECT_TRUE(rewarded.contains(row->Index)) << row->Index;
    }
}

// Each of these readers takes one row, or the first of a kind, and throws or shows nothing without it.
TEST_F(SampleWorld, EveryRowThatAReaderTakesIsThere) {
    using enum TournamentState;
    for (TournamentState stage : {QualiFying, SemiFinal, Final}) {
        EXPECT_TRUE(GetItemByTournamentState(TournamentStage::Manager, stage)) << EnumName(stage);
        // The final has a stage row but is not required to have a rank row.
        if (stage != Final) EXPECT_TRUE(GetItemByTournamentState(TournamentRank::Manager, stage)) << EnumName(stage);
    }
    // Walks every enumerator, including the one numbered zero, because here zero counts as a group
    // that needs rows.
    for (ManagementGroup group : Engine::EnumValues<ManagementGroup>())
        EXPECT_THAT(GetItemByManagementGroup(Management::Manager, group), testing::Not(testing::IsEmpty()));
    const auto energy = GetItemByManagementGroup(Management::Manager, ManagementGroup::Energy);
    for (ManagementType mode : ValuesButNone<ManagementType>())
        EXPECT_GT(std::ranges::count(energy, mode, &Management::ManagementType), 0) << EnumName(mode);
    for (ScriptCategory situation : ValuesButNone<ScriptCategory>())
        EXPECT_GT(std::ranges::count(Script::Manager, situation, &Script::Category), 0) << EnumName(situation);
    for (OccurCondition occasion : ValuesButNone<OccurCondition>()) {
        // `Home` is exempt from the rule; each other occasion needs exactly one row.
        if (occasion != OccurCondition::Home)
            EXPECT_EQ(std::ranges::count(RecommendPopup::Manager, occasion, &RecommendPopup::OccurCondition), 1);
    }
    for (SupporterCategory category : {SupporterCategory::Mc, SupporterCategory::Pro}) {
        for (const Supporter* guest : GetItemsByCategoryLevel(Supporter::Manager, category, 1)) {
            for (int level = 1; level <= TopLevel; ++level) {
                // A lookup that returns the first match would hide a second row for the same type
                // and level, so the rows are counted.
                EXPECT_EQ(
                    std::ranges::count_if(Supporter::Manager,
                                          [&](auto* row) { return row->Type == guest->Type && row->Lv == level; }),
                    1)
                    << EnumName(guest->Type) << " " << level;
            }
            // Every moment at the cooking table at which a guest speaks.
            using enum ScriptType;
            for (ScriptType moment : {EnterFoodUi, InviteSupporter, CompleteCooking, Satisfaction, Reject, Gift}) {
                EXPECT_TRUE(GetItemByType(ScriptSupporter::Manager, guest->Type, moment))
                    << EnumName(guest->Type) << " " << EnumName(moment);
            }
        }
    }
    for (const AttendanceCount* day : AttendanceCount::Manager) {
        // Each attendance group needs exactly one row whose day count is -1, next to its ordinary
        // days.
        EXPECT_EQ(std::ranges::count_if(AttendanceCount::Manager,
                                        [&](auto* row) { return row->Group == day->Group && row->AttendDays == -1; }),
                  1)
            << "attendance group " << day->Group;
    }
    // Days must run 1, 2, 3 in the order of the lines, with no sorting beforehand.
    for (int day = 1; const Attendance* row : Attendance::Manager) EXPECT_EQ(row->Day, day++);
    for (TrainingType stat : ValuesButNone<TrainingType>()) {
        EXPECT_TRUE(Achievements::Manager.Find([&](auto* tier) {
            return tier->MissionType == MissionType::TrainingSpecificTrainingStat &&
                   static_cast<int>(tier->ConditionValue2) == ToInt(stat);
        })) << EnumName(stat);
    }
    EXPECT_TRUE(FishCollection::Manager.Find(
        [](auto* page) { return page->WorldType == WorldType::Cooperate && page->SeasonId == 0; }));
    // Rows must follow the enum from `Package1` without a gap, so the third row has to carry the
    // number of `Package1` plus 2.
    for (int tab = ToInt(ShopCategory::Package1); const EventPackage* row : EventPackage::Manager)
        EXPECT_EQ(ToInt(row->ShopCategory), tab++);
    for (const Shop* product : Shop::Manager) {
        // Counts the products that name this one as their predecessor. Having none is fine, as for
        // the end of a line, but two would make the next product ambiguous.
        EXPECT_LE(std::ranges::count_if(Shop::Manager,
                                        [&](auto* next) {
                                            return next->PurchaseLimitConditionType ==
                                                       PurchaseLimitConditionType::ContinuousProduct &&
                                                   next->PurchaseLimitConditionValue == product->Index;
                                        }),
                  1)
            << product->Index << " has two successors";
    }
}

// The description of a mission names what its cells point at, and throws when that is not there.
TEST_F(SampleWorld, EveryMissionCanBeDescribed) {
    // Collected once up front, so that checking a mission is a set lookup and not another walk
    // through the rounds and pages.
    std::set<int> roundFish, episodes, seasons;
    for (const EpisodeRound* round : EpisodeRound::Manager) {
        roundFish.insert(round->FishIndexList.begin(), round->FishIndexList.end());
        episodes.insert(round->Episode);
    }
    for (const FishCollection* page : FishCollection::Manager) seasons.insert(page->SeasonId);
    // A generic lambda, because the mission tables have different row types that share the column
    // names used here.
    const auto expectDescribable = [&](const auto& manager) {
        for (const auto* mission : manager) {
            SCOPED_TRACE(testing::Message() << EnumName(manager.Name()) << " " << mission->Index);
            // What this number refers to depends on the mission type: an episode, a season, a box
            // grade or a supporter type.
            const int second = static_cast<int>(mission->ConditionValue2);
            using enum MissionType;
            switch (mission->MissionType) {
                case None: ADD_FAILURE() << "has no type"; break;
                // These two types point to their fish through `ReferenceTableIndex`, not through
                // the second condition value.
                case SpecificEpisodeCatchFishCounts:
                case SpecificEpisodeCatchSpecificFishOverLength:
                    EXPECT_TRUE(roundFish.contains(mission->ReferenceTableIndex)) << "no round has the fish";
                    break;
                case SpecificEpisodeClear:
                case SpecificEpisodePerfectClear:
                case SpecificEpisodeCatchSmallFish:
                case SpecificEpisodeCatchMediumFish:
                case SpecificEpisodeCatchLargeFish:
                case SpecificEpisodeCatchSpecialFish:
                case SpecificEpisodeCatchPetitFish:
                case SpecificEpisodeOneCatchThreeFishCounts:
                case SpecificEpisodeOneCatchTwoFishCounts:
                case SpecificEpisodeCatchMultipleFish: EXPECT_TRUE(episodes.contains(second)); break;
                case CompleteChapterBook: EXPECT_TRUE(seasons.contains(second)); break;
                case OpenSpecificBox:
                    EXPECT_GT(std::ranges::count(TreasureBox::Manager, static_cast<TreasureBoxGrade>(second),
                                                 &TreasureBox::Grade),
                              0);
                    break;
                case SpecificSupporterAccompany:
                    EXPECT_GT(
                        std::ranges::count(Supporter::Manager, static_cast<SupporterType>(second), &Supporter::Type),
                        0);
                    break;
                default: break;
            }
        }
    };
    expectDescribable(StoryMission::Manager);
    expectDescribable(TutorialMission::Manager);
    expectDescribable(DailyMission::Manager);
    expectDescribable(AccidentalMission::Manager);
    expectDescribable(Achievements::Manager);
    expectDescribable(FriendMission::Manager);
    expectDescribable(PassMission::Manager);
    for (const Achievements* tier : Achievements::Manager) {
        // Takes the first row of the group in table order. The group always has one, as the tier
        // itself belongs to it.
        const Achievements* first =
            Achievements::Manager.Find([&](auto* row) { return row->GroupId == tier->GroupId; });
        EXPECT_EQ(tier->MissionType, first->MissionType) << tier->Index << ": a line counts its first tier's type";
    }
}

// The readers take the first row that fits, or step along a chain, so the order of the lines is part of the data.
TEST_F(SampleWorld, BandsLaddersAndChainsRunInOrder) {
    // Looks for the first neighbouring pair that does not climb. Equal keys fail too, so 10, 20,
    // 20 is refused. An empty or single-row list passes, which is why the fish tiers are checked
    // for emptiness separately.
    const auto expectAscending = [](const auto& rows, auto key, const char* what) {
        const auto notAbove = [&](auto* row, auto* next) { return std::invoke(key, next) <= std::invoke(key, row); };
        EXPECT_TRUE(std::ranges::adjacent_find(rows, notAbove) == std::ranges::end(rows)) << what;
    };
    expectAscending(FishScale::Manager, &FishScale::StandardLength, "FishScale");
    for (FishType type : ValuesButNone<FishType>()) {
        const auto tiers = BattleFishStatus::Manager.FindAll([&](auto* row) { return row->FishType == type; });
        EXPECT_FALSE(tiers.empty()) << EnumName(type);
        expectAscending(tiers, &BattleFishStatus::LimitSkillValue, "BattleFishStatus");
    }
    expectAscending(EventScore::Manager, &EventScore::BaseScore, "EventScore");
    for (const EventScore* step : EventScore::Manager) EXPECT_GE(step->Group.size(), step->Rate.size());

    // Levels must count up from 1, and each total must be the previous total plus the previous
    // step. After a row with total 50 and next 70, the following row must show 120. The first
    // total is not checked, as there is nothing before it.
    const auto expectLadder = [](const auto& rows, auto level, auto total, auto next) {
        for (std::size_t step = 0; step < rows.size(); ++step) {
            EXPECT_EQ(std::invoke(level, rows[step]), static_cast<int>(step) + 1);
            if (step > 0)
                EXPECT_EQ(std::invoke(total, rows[step]),
                          std::invoke(total, rows[step - 1]) + std::invoke(next, rows[step - 1]));
        }
    };
    expectLadder(Friend::Manager.Values(), &Friend::Level, &Friend::TotalExp, &Friend::NextExp);
    for (SupporterCategory category : {SupporterCategory::Mc, SupporterCategory::Pro}) {
        const auto steps = UpgradeSupporter::Manager.FindAll([&](auto* row) { return row->Category == category; });
        expectLadder(steps, &UpgradeSupporter::Lv, &UpgradeSupporter::TotalExp, &UpgradeSupporter::NextExp);
    }
    for (const FoodRecipe* recipe : FoodRecipe::Manager) {
        SCOPED_TRACE(recipe->Index);
        // The rows are not sorted here, so the levels of a recipe must already stand in rising
        // order in the table.
        const auto levels =
            FoodRecipeElement::Manager.FindAll([&](auto* row) { return row->GroupId == recipe->Index; });
        EXPECT_THAT(levels, SizeIs(TopLevel));
        expectLadder(levels, &FoodRecipeElement::Level, &FoodRecipeElement::AccrueExp, &FoodRecipeElement::NextExp);
    }
    for (const Rank* tier : Rank::Manager) {
        // Bands must meet without gap or overlap: a tier that ends at 199 is followed by one that
        // starts at 200. The first tier has none below it to compare with.
        if (tier->Index > 1)
            EXPECT_EQ(tier->Min, Rank::Manager.GetItemByIndex(tier->Index - 1)->Max + 1) << tier->Index;
    }
    for (const InventorySlot* step : InventorySlot::Manager) {
        // Zero marks the last step, which has no successor to compare with.
        if (step->NextIndex == 0) continue;
        EXPECT_EQ(step->NextIndex, step->Index + 1);
        EXPECT_GT(InventorySlot::Manager.GetItemByIndex(step->NextIndex)->SlotCounts, step->SlotCounts);
    }
    for (const FishCollection* page : FishCollection::Manager) {
        std::set<int> fish;
        // Zero entries may repeat, and they are passed over before the set is touched. Any other
        // fish may appear once on a page.
        for (int entry : page->FishList) EXPECT_TRUE(entry == 0 || fish.insert(entry).second) << page->Index;
    }

    // The tips run from the first and come back to it, through every tip.
    int tip = 1;
    // Takes exactly as many steps as there are tips, so a faulty chain cannot keep the loop
    // running. Three tips must go 1, 2, 3 and back to 1 on the third step. An earlier return is
    // reported inside the loop, and a chain that circles without the first tip is caught after it.
    for (int shown = 0; shown < Gametip::Manager.Count(); ++shown) {
        tip = Gametip::Manager.GetItemByIndex(tip)->NextGametipId;
        if (tip == 1) EXPECT_EQ(shown + 1, Gametip::Manager.Count()) << "the tips close before the last one";
    }
    EXPECT_EQ(tip, 1) << "the tips never come back to the first";

    for (const SeasonPass* pass : SeasonPass::Manager) {
        SCOPED_TRACE(pass->Index);
        const auto track = [](int group) {
            return SeasonPassReward::Manager.FindAll([&](auto* row) { return row->GroupId == group; }).size();
        };
        // The free and the paid track must have the same number of rows, so that each step has an
        // entry on both sides.
        EXPECT_EQ(track(pass->FreeRewardGroupId), track(pass->PayedRewardGroupId));
        auto days = SeasonPassProgressManage::Manager.FindAll(
            [&](auto* row) { return row->GroupId == pass->ProgressManageGroupId; });
        // The order of the lines does not matter for these rows; once sorted, the days must run
        // from 0 without a gap or a repeat.
        std::ranges::sort(days, {}, &SeasonPassProgressManage::ProgressDay);
        for (int day = 0; const auto* row : days) EXPECT_EQ(row->ProgressDay, day++);
    }
}

// Screens pair these lists up entry by entry, and the avatar's compact form and colour choice find a row by its
// number or code within its slot.
TEST_F(SampleWorld, ListsThatScreensPairUpAreWholeAndNumbersWithinASlotAreOwn) {
    for (const CooperateMode* round : CooperateMode::Manager) {
        if (round->Type != WorldType::Cooperate) continue;
        SCOPED_TRACE(round->Index);
        EXPECT_THAT(round->GoalValue, SizeIs(3));
        // The search stops at the first step that is not above the one before it, so reaching the
        // end means that the goals climb strictly.
        EXPECT_TRUE(std::ranges::adjacent_find(round->GoalValue, std::greater_equal()) == round->GoalValue.end())
            << "the goal steps climb";
        EXPECT_THAT(round->RewardRandomAmounts, SizeIs(4)) << "one for the most valuable angler, one per goal step";
        EXPECT_FALSE(round->FishIndexList.empty());
        EXPECT_FALSE(round->CaptainScript.empty());
    }
    for (const Rank* tier : Rank::Manager) {
        EXPECT_THAT(tier->DailyRewardPackageIndex, SizeIs(5)) << "one per ranking band, tier " << tier->Index;
        EXPECT_EQ(tier->OneTimeRankRewardIndex.size(), tier->OneTimeRankRewardAmounts.size()) << tier->Index;
    }
    for (const EpisodeRound* round : EpisodeRound::Manager) EXPECT_FALSE(round->CaptainScript.empty()) << round->Index;

    constexpr int LargestNumber = 255;  // one byte of the compact form
    // Parts and colours are numbered independently, so each kind has its own set. Within a set the
    // slot is part of the key, and the same number may recur in another slot.
    std::set<std::pair<AvatarPartsType, int>> parts, colours;
    std::set<std::pair<AvatarPartsType, std::string>> codes;
    for (const Avatar* part : Avatar::Manager) {
        EXPECT_TRUE(part->AvatarPartsIndex >= 1 && part->AvatarPartsIndex <= LargestNumber) << part->Index;
        EXPECT_TRUE(parts.emplace(part->AvatarPartsType, part->AvatarPartsIndex).second) << part->Index;
    }
    for (const AvatarColorList* colour : AvatarColorList::Manager) {
        EXPECT_TRUE(colour->AvatarPartsIndex >= 1 && colour->AvatarPartsIndex <= LargestNumber) << colour->Index;
        EXPECT_TRUE(colours.emplace(colour->AvatarPartsType, colour->AvatarPartsIndex).second) << colour->Index;
        // Codes are compared in upper case, so two that differ only in the case of their letters
        // count as the same colour.
        EXPECT_TRUE(codes.emplace(colour->AvatarPartsType, Engine::ToUpper(colour->ColorCode)).second) << colour->Index;
    }

    for (const TutorialMission* mission : TutorialMission::Manager) {
        if (mission->NextMissionId == 0) continue;
        const TutorialMission* next = TutorialMission::Manager.TryGet(mission->NextMissionId);
        // The next mission must exist and stay in the same group, so following the links never
        // leaves the group it started in.
        EXPECT_TRUE(next && next->GroupId == mission->GroupId) << mission->Index;
    }
}

TEST_F(SampleWorld, EveryAvatarSlotHasAPartAndEveryCostumeItsBody) {
    // Costume indexes above this number count as women's and those below it as men's, so 20010001
    // is a women's costume.
    constexpr int WomensCostumes = 20010000;
    for (AvatarPartsType slot : ValuesButNone<AvatarPartsType>()) {
        // `Effect` is the one slot that may have no part at all.
        if (slot != AvatarPartsType::Effect)
            EXPECT_GT(std::ranges::count(Avatar::Manager, slot, &Avatar::AvatarPartsType), 0) << EnumName(slot);
    }
    int mens = 0, womens = 0;
    for (const Avatar* part : Avatar::Manager) {
        if (part->AvatarPartsType != AvatarPartsType::Costume) continue;
        EXPECT_TRUE(AvatarCostumeDetail::Manager.ContainsKey(part->Index)) << part->Index;
        // The boundary itself belongs to neither side, yet the comparison below would count it as
        // men's, so no costume may use it.
        EXPECT_NE(part->Index, WomensCostumes);
        ++(part->Index > WomensCostumes ? womens : mens);
    }
    EXPECT_GT(mens, 0);
    EXPECT_GT(womens, 0);
}

TEST_F(SampleWorld, SpecialOffersHaveTheirTexts) {
    for (const SpecialProductList* offer : SpecialProductList::Manager) {
        const auto* group = SpecialProduct::Manager.Single([&](auto* row) { return row->GroupId == offer->GroupId; });
        const Shop* product = Shop::Manager.GetItemByIndex(group->ShopId);
        // The product's type decides which table the offer's index is looked up in: gear for gear
        // products, consumables for all others.
        const std::string& item = product->ProductType == RewardType::Gear
                                      ? Gear::Manager.GetItemByIndex(offer->ItemIndex)->DescriptionTerm
                                      : Consumable::Manager.GetItemByIndex(offer->ItemIndex)->DescriptionTerm;
        // The key joins the item's term and the product's term with nothing between them: `A` and
        // `B` give `DESCRIPTION/AB`. Each combination on offer therefore needs a text of its own.
        EXPECT_TRUE(Engine::Localization::HasTerm("DESCRIPTION/" + item + product->DescriptionTerm)) << offer->Index;
    }
}

}  // namespace
}  // namespace Lurewick::MasterData
