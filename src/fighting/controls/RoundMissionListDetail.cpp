/*
 * Pairs completion flags with mission texts by index and hands each pair to a cell, which sets its
 * icons, label and label colour from it.
 */
#include "fighting/controls/RoundMissionListDetail.h"

#include "kit/ViewKit.h"

namespace Lurewick {

DESCRIBE(RoundMissionCellController, Component) { BIND(enabledIconObj, missionLabel); }

void RoundMissionCellController::SetMissionCell(const RoundMissionModel& model) {
    SetActiveSafe(enabledIconObj, model.IsCompleted);
    missionLabel->SetText(model.MissionString);
    ChangeColorToHex(missionLabel, model.IsCompleted ? CompleteColorCode : InCompleteColorCode);
}

DESCRIBE(RoundMissionListDetail, Component) { BIND(roundMissionCells); }

void RoundMissionListDetail::SetMissionList(const std::vector<bool>& completed,
                                            const std::vector<std::string>& missions) {
    // The shortest of the three decides: three flags, two texts and three cells fill two cells,
    // and the third keeps what it showed.
    const std::size_t count = std::min({completed.size(), missions.size(), roundMissionCells.size()});
    for (std::size_t i = 0; i < count; ++i) roundMissionCells[i]->SetMissionCell({completed[i], missions[i]});
}

}  // namespace Lurewick
