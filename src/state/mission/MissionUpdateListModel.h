#pragma once

#include <optional>
#include <vector>

#include "net/packet/records/Common.h"
#include "state/Model.h"

namespace Lurewick {

/// Mission counts that the server has not been told yet. Every count is an increment.
class MissionUpdateListModel : public Model {
public:
    using Update = Packet::Common::MissionUpdateData;
    using Updates = std::vector<Update>;
    using Slot = std::optional<Update>;

    /// There is nothing to send.
    bool IsInvalid() const;
    void Reset() { *this = {}; }

    /// A slot holds one mission: a batch that cannot take an entry is sent first.
    static bool Fits(const Slot& slot, const Slot& entry);
    bool CanAppend(const MissionUpdateListModel& other) const;

    void Append(const MissionUpdateListModel& other);
    void AppendDailyMission(const Updates& list) { Merge(DailyMissionList, list); }
    void AppendAchievementMission(const Updates& list) { Merge(AchievementsMissionList, list); }
    void AppendStoryMission(const Slot& entry);
    void AppendAccidentalMission(const Slot& entry);
    void AppendTutorialMission(const Slot& entry);
    /// Adds up the counts of the same mission.
    static void Merge(Updates& target, const Updates& others);

    // Each takes this batch's pending counts of the given missions out, and adds them to the given updates.
    Updates ExtractCompleteDailyMissionList(Updates list);
    Updates ExtractCompleteAchievementsMissionList(Updates list);
    Update ExtractCompleteStoryMission(Update entry);
    Update ExtractCompleteAccidentalMission(Update entry);

    Updates DailyMissionList;
    Updates AchievementsMissionList;
    Slot StoryMission;
    Slot AccidentalMission;
    Updates TutorialMissionList;
};

}  // namespace Lurewick
