/*
 * Looks up the words, icon names and durations that training screens show for a stat. The stat
 * lookups turn a type into an array position, and GetTrainingTime passes a table value on to the
 * shared time formatter.
 */
#include "screens/training/TrainingTexts.h"

#include "MasterData/AccountTables.h"
#include "kit/LocalizeHelper.h"
#include "online/TimeTool.h"

namespace Lurewick::TrainingTexts {

using namespace MasterData;

std::string GetStatusDesc(TrainingType type) {
    // The order must follow the numbers of TrainingType, which start at 1 here: type 3 reads
    // position 2, SUI000167. A type of 0 or above 5 makes at() throw.
    constexpr std::array Terms{"SUI000165", "SUI000166", "SUI000167", "SUI000168", "SUI000169"};
    return LocalizeHelper::FromUI(Terms.at(ToInt(type) - 1));
}

std::string GetStatusIconName(TrainingType type) {
    constexpr std::array Names{"TrainingIcon_health", "TrainingIcon_power", "TrainingIcon_agility",
                               "TrainingIcon_charm", "TrainingIcon_luck"};
    return Names.at(ToInt(type) - 1);
}

std::string GetRemainTimeAsFormed(double seconds) {
    // Only an exact 0 gets the word. A remainder such as 0.4 still goes through the formatter.
    return seconds == 0 ? LocalizeHelper::FromUI("SUI000160") : TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds));
}

std::string GetTrainingTime(const PlayerStatusModel& model) {
    // The row is found by type and present level, so a stat at level 7 reads the duration stored
    // with level 7.
    return GetRemainTimeAsFormed(
        TableExtension::GetItemByTypeLevel(Training::Manager, model.TrainingType, model.Level)->TrainingTime);
}

}  // namespace Lurewick::TrainingTexts
