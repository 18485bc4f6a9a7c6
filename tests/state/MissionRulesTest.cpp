/*
 * Checks when an event counts towards a mission, and which words the mission's description shows.
 * CheckMission gets an event and the mission's target and returns an update or nothing, which
 * Counted folds into one number. The tests split the mission types by what has to match: the
 * second value, the row, the supporter, or nothing at all. The last test covers the descriptions,
 * where SetDescriptionParams writes text parameters that outlive the call and Parameters reads
 * them back.
 */
#include <set>

#include "MasterData/TsvTableData.h"
#include "engine/core/Enum.h"
#include "kit/LocalizeHelper.h"
#include "state/mission/MissionHelper.h"
#include "state/mission/MissionViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using enum MissionType;

constexpr int Mission = 40100001;

/// What an event adds to a mission, or -1 when it does not count.
int Counted(MissionType type, int tableIndex, int value1, float value2, int targetTableIndex, float targetValue2) {
    // The target's first value is fixed at 10 in every call, so no expectation here turns on it.
    const auto update =
        MissionViewModel::CheckMission(type, Mission, tableIndex, value1, value2, targetTableIndex, 10, targetValue2);
    // -1 cannot be mistaken for a real result, as the counts expected in these tests are all above
    // 0.
    if (!update) return -1;
    EXPECT_EQ(update->mission_index, Mission) << EnumName(type);
    return update->mission_count;
}

/// The missions whose episode, grade, box, stat, chapter, level or supporter type rides in the second value.
constexpr MissionType ByNumber[] = {SpecificEpisodeClear,
                                    SpecificEpisodePerfectClear,
                                    SpecificEpisodeCatchSmallFish,
                                    SpecificEpisodeCatchMediumFish,
                                    SpecificEpisodeCatchLargeFish,
                                    SpecificEpisodeCatchSpecialFish,
                                    SpecificEpisodeCatchPetitFish,
                                    SpecificEpisodeOneCatchThreeFishCounts,
                                    SpecificEpisodeOneCatchTwoFishCounts,
                                    SpecificEpisodeCatchMultipleFish,
                                    GetSpecificGradeItem,
                                    OpenSpecificBox,
                                    TrainingSpecificTrainingStat,
                                    CompleteChapterBook,
                                    ReachLevelSupporter,
                                    SpecificSupporterAccompany};

class MissionRules : public ::testing::Test {
protected:
    // Only the tables are loaded and no player is started, since CheckMission gets the event and
    // the target as arguments.
    MissionRules() { TsvTableData::EnsureLoaded(); }
};

TEST_F(MissionRules, AMissionAboutANumberedThingCountsOnlyWhenTheWholeNumbersMatch) {
    // The numbers must be equal, not just large enough: 4 does not count for 3. Both -0.5 and 0.4
    // become 0 and match, while rounding down would turn the first into -1.
    const struct {
        float reported, wanted;
        int counted;
    } cases[] = {
        {3, 3, 4},    {3.9f, 3, 4},                                 // whole numbers are compared
        {3, 3.9f, 4}, {2.9f, 3, -1}, {4, 3, -1}, {-0.5f, 0.4f, 4},  // both are cut towards zero, not down
        {-1, 0, -1},
    };
    for (const MissionType type : ByNumber) {
        for (const auto& [reported, wanted, counted] : cases) {
            // What the other conditions say does not matter to these.
            EXPECT_EQ(Counted(type, 111, 4, reported, 222, wanted), counted)
                << EnumName(type) << " " << reported << " for " << wanted;
        }
    }
}

TEST_F(MissionRules, AMissionAboutARowCountsOnlyEventsOfThatRow) {
    constexpr int Round = 10201022, Fish = 10400101;
    for (const MissionType type : {GetStarSpecificRound, SpecificRoundClear, SpecificRound1stPlace}) {
        // The row alone decides. Here the second values differ, 9 against 1, and the event still
        // counts; in the next check they agree, but the row is wrong.
        EXPECT_EQ(Counted(type, Round, 2, 9, Round, 1), 2) << EnumName(type);
        EXPECT_EQ(Counted(type, Round + 1, 2, 1, Round, 1), -1) << EnumName(type);
    }
    EXPECT_EQ(Counted(SpecificEpisodeCatchFishCounts, Fish, 3, 0, Fish, 9), 3);
    EXPECT_EQ(Counted(SpecificEpisodeCatchFishCounts, Fish + 1, 3, 0, Fish, 0), -1);

    // The fish must also be at least as long as the mission asks.
    const struct {
        int fish;
        float length;
        int counted;
    } catches[] = {{Fish, 0.5f, 1}, {Fish, 0.75f, 1}, {Fish, 0.49f, -1}, {Fish + 1, 0.9f, -1}};
    // A length equal to the limit counts. Lengths are in metres, as the description test shows 0.5
    // as 50cm.
    for (const auto& [fish, length, counted] : catches) {
        EXPECT_EQ(Counted(SpecificEpisodeCatchSpecificFishOverLength, fish, 1, length, Fish, 0.5f), counted)
            << fish << " of " << length;
    }
}

TEST_F(MissionRules, ASupportersLevelMissionCountsOneForEachLevelOfItsOwnSupporter) {
    // Rows 10310101 to 10310110 are the levels of one supporter; 10310401 is another's first level.
    constexpr int Mine = 10310101, MineLater = 10310105, Other = 10310401;
    for (const MissionType type : {ReachLevelSpecificSupporter, ReachMaxLevelSpecificSupporter}) {
        // The two rows differ but are levels of one supporter, and it does not matter which of
        // them is the mission's. The result is 1, not the 5 or 10 passed as the first value.
        EXPECT_EQ(Counted(type, MineLater, 5, 0, Mine, 0), 1) << EnumName(type);
        EXPECT_EQ(Counted(type, Mine, 10, 0, MineLater, 0), 1) << EnumName(type);
        EXPECT_EQ(Counted(type, Other, 5, 0, Mine, 0), -1) << EnumName(type);
        EXPECT_EQ(Counted(type, 12345, 5, 0, Mine, 0), -1) << EnumName(type) << " of no supporter";
    }
}

TEST_F(MissionRules, EveryOtherMissionCountsEachEventOfItsTypeWithItsFirstValue) {
    // A type with a condition that is missing from this set fails in the loop below, because
    // neither the rows, 111 and 222, nor the second values, 1.5 and 9, match there.
    std::set<MissionType> conditional(std::begin(ByNumber), std::end(ByNumber));
    conditional.insert({GetStarSpecificRound, SpecificRoundClear, SpecificRound1stPlace, SpecificEpisodeCatchFishCounts,
                        SpecificEpisodeCatchSpecificFishOverLength, ReachLevelSpecificSupporter,
                        ReachMaxLevelSpecificSupporter});
    int plain = 0;
    for (const MissionType type : EnumValues<MissionType>()) {
        if (type == None || conditional.contains(type)) continue;
        ++plain;
        EXPECT_EQ(Counted(type, 111, 7, 1.5f, 222, 9), 7) << EnumName(type);
    }
    // The set above holds 16 types from ByNumber and 7 more. A new mission type changes this
    // count, so it has to be placed: either it joins the set with a test of its condition, or the
    // 61 goes up.
    EXPECT_EQ(plain, 61);
    EXPECT_THROW(MissionHelper::GetCommand(None), std::out_of_range);
}

/// The description texts of the missions read these.
std::map<std::string, std::string> Parameters() {
    using namespace LocalizeParameterHelper;
    std::map<std::string, std::string> values;
    // The names are read through the constants here, while the test below writes and looks up the
    // plain texts, so a constant whose text changed would be noticed.
    for (const char* name :
         {ParamKeyMissionTableValue, ParamKeyMissionValue1, ParamKeyMissionValue2, ParamKeyMissionValue3}) {
        values[name] = GetParameterValue(name);
    }
    return values;
}

TEST_F(StateTest, AMissionsDescriptionShowsItsOwnValuesInWords) {
    Start();
    const std::string unchanged = "as before";
    const auto described = [&](MissionType type, int tableIndex, int value1, float value2) {
        // Each parameter is set to the marker first. One that still holds it afterwards was not
        // written, and no text left from an earlier case can pass as a result.
        for (const char* name : {"MISSION_TABLE_VALUE", "MISSION_VALUE1", "MISSION_VALUE2", "MISSION_VALUE3"})
            LocalizeParameterHelper::SetParam(name, unchanged);
        MissionHelper::SetDescriptionParams(type, tableIndex, value1, value2);
        return Parameters();
    };
    using Shown = std::array<std::string, 4>;  // the table value, then values 1, 2 and 3
    const std::string& kept = unchanged;
    // A plain second value is shown with two decimals and no leading zero, 0.5 as ".50". One that
    // points at something is cut to a whole number first: 2.7 means episode 2, Lantern Lagoon, and
    // grade 4.7 reads "4". Supporter level 5 reads "Friend", in the first value when the mission
    // names its supporter and in the second when it does not.
    const struct {
        MissionType type;
        int tableIndex, value1;
        float value2;
        Shown shown;
    } cases[] = {
        {CatchFish, 0, 5, 0, {kept, "5", kept, kept}},  // a value of 0 leaves its parameter alone
        {CatchFish, 77, 0, 1.5f, {"77", kept, "1.50", kept}},
        {UseGold, 0, 0, 0.5f, {kept, kept, ".50", kept}},
        {SpecificRoundClear, 10201022, 0, 0, {"Lantern Lagoon", kept, kept, "2"}},
        {GetStarSpecificRound, 10201011, 3, 0, {"Gull Rock", "3", kept, "1"}},
        {SpecificRound1stPlace, 10201022, 0, 0, {"Lantern Lagoon", kept, kept, "2"}},
        // The fish's name, and the episode of the first round that has it.
        {SpecificEpisodeCatchFishCounts, 10400101, 4, 0, {"Gull Rock", "4", kept, "Darkbanded Rockfish"}},
        {SpecificEpisodeCatchSpecificFishOverLength,
         10400101,
         2,
         0.5f,
         {"Gull Rock", "2", "50cm", "Darkbanded Rockfish"}},
        {SpecificEpisodeClear, 0, 1, 2.7f, {kept, "1", "Lantern Lagoon", kept}},
        {SpecificEpisodeCatchPetitFish, 0, 0, 1, {kept, kept, "Gull Rock", kept}},
        {CompleteChapterBook, 0, 0, 2, {kept, kept, "Far Horizons", kept}},
        {OpenSpecificBox, 0, 0, 2, {kept, kept, "Silver Chest", kept}},
        {TrainingSpecificTrainingStat, 0, 0, 2, {kept, kept, "Strength", kept}},
        {GetSpecificGradeItem, 0, 0, 4.7f, {kept, kept, "4", kept}},
        {ReachLevelSupporter, 0, 3, 5, {kept, "3", "Friend", kept}},
        {ReachLevelSpecificSupporter, 10310101, 3, 0, {"Mara", "Good company", kept, kept}},
        {ReachMaxLevelSpecificSupporter, 10320901, 5, 0, {"Wren", "Friend", kept, kept}},
        {SpecificSupporterAccompany, 0, 0, static_cast<float>(SupporterType::Pro9), {kept, kept, "Wren", kept}},
    };
    for (const auto& [type, tableIndex, value1, value2, shown] : cases) {
        const auto values = described(type, tableIndex, value1, value2);
        // The extra brackets keep the commas inside Shown from splitting it into several macro
        // arguments.
        EXPECT_EQ((Shown{values.at("MISSION_TABLE_VALUE"), values.at("MISSION_VALUE1"), values.at("MISSION_VALUE2"),
                         values.at("MISSION_VALUE3")}),
                  shown)
            << EnumName(type);
    }

    // A fish that no round has is a fault of the tables.
    EXPECT_THROW(described(SpecificEpisodeCatchFishCounts, 10400108, 0, 0), std::invalid_argument);
    // Zeros write nothing, so this call puts all four parameters back to the marker after the one
    // that threw.
    const auto before = described(CatchFish, 0, 0, 0);
    // The cast gives the null pointer a mission type by which the call is resolved. Without a
    // mission the parameters must stay as they are.
    MissionHelper::SetTermParams(static_cast<const DailyMission*>(nullptr));
    EXPECT_EQ(Parameters(), before);
}

}  // namespace
}  // namespace Testing
