/*
 * Words mission descriptions and decides whether a reported event counts towards a mission.
 * GetCommand picks one shared command object per kind of mission. Its setters turn a mission's
 * numbers into parameters of the localized text, which SetDescriptionParams drives, and its Check
 * compares a report with the mission's targets and returns the progress or nothing. The commands
 * keep no changing state, so one object can serve any number of missions.
 */
#include "state/mission/MissionHelper.h"

#include "MasterData/EpisodeTables.h"
#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/RewardTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/FishUnitTool.h"
#include "kit/LocalizeHelper.h"
#include "state/StatusViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

using namespace LocalizeParameterHelper;
using LocalizeHelper::FromName;
using Result = std::optional<Packet::Common::MissionUpdateData>;

void MissionTypeCommand::SetValue1(int value) const { SetParam(ParamKeyMissionValue1, value); }

void MissionTypeCommand::SetValue2(float value) const { SetParam(ParamKeyMissionValue2, Format("{0:##.00}", value)); }

// Writes the bare index; commands whose index points to a table override this to write a name.
void MissionTypeCommand::SetReferenceTableIndex(int tableIndex) const {
    SetParam(ParamKeyMissionTableValue, tableIndex);
}

// The base command has no condition: whatever is reported counts with its value1. Overrides
// compare the reported table index and value2, the second and fourth parameters, with the
// mission's targets, the fifth and seventh.
Result MissionTypeCommand::Check(int missionIndex, int, int value1, float, int, int, float) const {
    return Packet::Common::MissionUpdateData{missionIndex, value1};
}

namespace {

// Nothing means that the report is not about this mission, which is different from an update with
// a count of 0.
Result CountIf(bool counts, int missionIndex, int count) {
    return counts ? Result({missionIndex, count}) : std::nullopt;
}

/// For missions whose second value names something by a whole number: an episode, a grade, a level.
class SameValue2 : public MissionTypeCommand {
public:
    using Wording = std::string (*)(int value);

    // The wording is a plain function pointer, which lets it be a template argument of The.
    explicit SameValue2(Wording wording) : _wording(wording) {}

    void SetValue2(float value) const override { SetParam(ParamKeyMissionValue2, _wording(TruncateToInt(value))); }

    Result Check(int missionIndex, int, int value1, float value2, int, int, float targetValue2) const override {
        // Compared as whole numbers, since the value names a thing and is no measure. With a
        // target of 7, a report of 7 and a value1 of 2 counts 2, and a report of 8 counts nothing.
        return CountIf(TruncateToInt(value2) == TruncateToInt(targetValue2), missionIndex, value1);
    }

private:
    Wording _wording;
};

// The first row of the season gives the name. The result is used unchecked, here and in the three
// lookups below, so the number must occur in its table.
std::string ChapterName(int season) {
    return FromName(FishCollection::Manager.First([&](auto* row) { return row->SeasonId == season; })->SeasonNameTerm);
}

std::string BoxName(int grade) {
    return FromName(TreasureBox::Manager.First([&](auto* row) { return ToInt(row->Grade) == grade; })->NameTerm);
}

// An episode can have several rounds; the first one found names it.
std::string EpisodeName(int episode) {
    return FromName(EpisodeRound::Manager.First([&](auto* row) { return row->Episode == episode; })->NameTerm);
}

std::string SupporterName(int type) {
    return FromName(Supporter::Manager.First([&](auto* row) { return ToInt(row->Type) == type; })->NameTerm);
}

std::string StatName(int type) { return StatusViewModel::GetStatusName(static_cast<TrainingType>(type)); }

// Gives the conversion the one signature that Wording asks for; std::to_string is overloaded and
// could not be passed to The by name.
std::string PlainNumber(int value) { return std::to_string(value); }

/// For missions about one row of another table.
class SameRow : public MissionTypeCommand {
public:
    Result Check(int missionIndex, int tableIndex, int value1, float, int targetTableIndex, int, float) const override {
        // A report about row 12 with a value1 of 3 adds 3 to a mission for row 12 and leaves one
        // for row 13 alone.
        return CountIf(tableIndex == targetTableIndex, missionIndex, value1);
    }
};

class SpecificRoundClear : public SameRow {
public:
    void SetReferenceTableIndex(int tableIndex) const override {
        const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(tableIndex);
        SetParam(ParamKeyMissionTableValue, FromName(round->NameTerm));
        // One index fills two parameters, the name and the round's number, so this kind of mission
        // has its third value taken.
        SetParam(ParamKeyMissionValue3, round->Round);
    }
};

class SpecificEpisodeCatchFishCounts : public SameRow {
public:
    void SetReferenceTableIndex(int tableIndex) const override {
        // The index is that of a fish, not of a round: the fish goes into the third value, and the
        // episode's name has to be found through the round that lists it.
        SetParam(ParamKeyMissionValue3, FromName(Fish::Manager.GetItemByIndex(tableIndex)->NameTerm));
        const EpisodeRound* round =
            EpisodeRound::Manager.Find([&](auto* row) { return Lists::Contains(row->FishIndexList, tableIndex); });
        // Without a round there is no episode to name. The fish parameter has already been written
        // by then.
        if (!round) throw std::invalid_argument(Format("No round has the fish with {0} : {1}", "Index", tableIndex));
        SetParam(ParamKeyMissionTableValue, FromName(round->NameTerm));
    }
};

class SpecificEpisodeCatchSpecificFishOverLength : public SpecificEpisodeCatchFishCounts {
public:
    void SetValue2(float value) const override {
        // The second value is a length here, so it is worded by the fish unit tool and not as a
        // bare number.
        SetParam(ParamKeyMissionValue2, FishUnitTool::ToFishLengthString(value));
    }

    Result Check(int missionIndex, int tableIndex, int value1, float value2, int targetTableIndex, int,
                 float targetValue2) const override {
        // The same fish is required, and the limit itself counts: with a target of 30, a catch of
        // 30 passes and one of 29.9 does not.
        return CountIf(tableIndex == targetTableIndex && value2 >= targetValue2, missionIndex, value1);
    }
};

/// Counts one for each level that the mission's supporter gains.
class ReachLevelSpecificSupporter : public MissionTypeCommand {
public:
    // The first value is a level, shown by its wording and not as a count.
    void SetValue1(int value) const override {
        SetParam(ParamKeyMissionValue1, SupporterViewModel::GetIntimacyCommentary(value));
    }

    void SetReferenceTableIndex(int tableIndex) const override {
        SetParam(ParamKeyMissionTableValue, FromName(Supporter::Manager.GetItemByIndex(tableIndex)->NameTerm));
    }

    Result Check(int missionIndex, int tableIndex, int, float, int targetTableIndex, int, float) const override {
        // An index that is not in the table counts for nothing. The mission's own supporter is
        // looked up only after this test and has to exist.
        const Supporter* reported = Supporter::Manager.TryGet(tableIndex);
        // Compares types, not rows, so a report for another row of the same type counts too. The
        // count is 1, whatever value1 says.
        return CountIf(reported && reported->Type == Supporter::Manager.GetItemByIndex(targetTableIndex)->Type,
                       missionIndex, 1);
    }
};

// Each combination of class and arguments has its own object, built at first use and kept to the
// end of the program: SameValue2 with BoxName and with StatName are two. The returned reference
// can therefore be held.
template <class Command, auto... arguments>
const MissionTypeCommand& The() {
    static const Command command{arguments...};
    return command;
}

}  // namespace

const MissionTypeCommand& MissionHelper::GetCommand(MissionType missionType) {
    switch (missionType) {
        case MissionType::None: throw std::out_of_range("A mission needs a MissionType other than None");
        case MissionType::SpecificEpisodeClear:
        case MissionType::SpecificEpisodePerfectClear:
        case MissionType::SpecificEpisodeCatchSmallFish:
        case MissionType::SpecificEpisodeCatchMediumFish:
        case MissionType::SpecificEpisodeCatchLargeFish:
        case MissionType::SpecificEpisodeCatchSpecialFish:
        case MissionType::SpecificEpisodeCatchPetitFish:
        case MissionType::SpecificEpisodeOneCatchThreeFishCounts:
        case MissionType::SpecificEpisodeOneCatchTwoFishCounts:
        // These missions carry the episode's number in their second value, not in the table index.
        case MissionType::SpecificEpisodeCatchMultipleFish: return The<SameValue2, EpisodeName>();
        case MissionType::GetSpecificGradeItem: return The<SameValue2, PlainNumber>();
        case MissionType::OpenSpecificBox: return The<SameValue2, BoxName>();
        case MissionType::TrainingSpecificTrainingStat: return The<SameValue2, StatName>();
        case MissionType::CompleteChapterBook: return The<SameValue2, ChapterName>();
        case MissionType::ReachLevelSupporter: return The<SameValue2, SupporterViewModel::GetIntimacyCommentary>();
        case MissionType::SpecificSupporterAccompany: return The<SameValue2, SupporterName>();
        case MissionType::GetStarSpecificRound:
        case MissionType::SpecificRoundClear:
        case MissionType::SpecificRound1stPlace: return The<SpecificRoundClear>();
        case MissionType::SpecificEpisodeCatchFishCounts: return The<SpecificEpisodeCatchFishCounts>();
        case MissionType::SpecificEpisodeCatchSpecificFishOverLength:
            return The<SpecificEpisodeCatchSpecificFishOverLength>();
        case MissionType::ReachLevelSpecificSupporter:
        // Both types share the rule of one step per report, so they differ in their targets and
        // not in their counting.
        case MissionType::ReachMaxLevelSpecificSupporter: return The<ReachLevelSpecificSupporter>();
        // A type without a case above gets the unconditional Check and bare numbers, so a new type
        // with a condition needs its own case.
        default: return The<MissionTypeCommand>();
    }
}

void MissionHelper::SetDescriptionParams(MissionType missionType, int tableIndex, int value1, float value2) {
    // Fetched first, so that a mission of type None throws before any parameter has been written.
    const MissionTypeCommand& command = GetCommand(missionType);
    // Zero stands for a value that the mission does not use. Skipping it also keeps the table
    // commands from looking up a row 0.
    if (tableIndex != 0) command.SetReferenceTableIndex(tableIndex);
    if (value1 != 0) command.SetValue1(value1);
    if (value2 != 0) command.SetValue2(value2);
}

}  // namespace Lurewick
