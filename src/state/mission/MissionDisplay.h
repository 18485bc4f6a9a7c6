#pragma once

#include "BaseFrame/Namespace.h"
#include "state/mission/MissionModels.h"

namespace Lurewick {

/// What the parameter "model" of the mission popups holds.
using MissionStatusModelPtr = std::shared_ptr<MissionStatusModel>;

/// Asks the sheet of that family to sort and fill itself again.
template <MissionCategory>
struct MissionSortMessage {};

using DailyMissionSortMessage = MissionSortMessage<MissionCategory::Daily>;
using StoryMissionSortMessage = MissionSortMessage<MissionCategory::Story>;
using AccidentalMissionSortMessage = MissionSortMessage<MissionCategory::Accidental>;
using TutorialMissionSortMessage = MissionSortMessage<MissionCategory::Tutorial>;
using AchievementsMissionSortMessage = MissionSortMessage<MissionCategory::Achievements>;

/// The reward of the last tutorial mission has been taken.
struct TutorialCompleteMessage {};

struct MissionTabMoveMessage {
    Lurewick::MissionCategory MissionCategory;
};

/// The badge of a mission that is offered, under way or complete.
struct MissionCondition {
    /// Nothing for the other states.
    static std::optional<MissionCondition> Of(MissionStatus status) {
        switch (status) {
            case MissionStatus::Ready: return MissionCondition{"Mission_icon_new", "SUI000350"};
            case MissionStatus::Progress: return MissionCondition{"Mission_icon_going", "SUI000308"};
            case MissionStatus::Complete: return MissionCondition{"Mission_icon_complete", "SUI000027"};
            default: return std::nullopt;
        }
    }

    const char* SpriteName;
    const char* Term;
};

}  // namespace Lurewick
