/*
 * Fills the rows of a cooperation round's mission list and marks those reached. Setting the list
 * sets the marks too, and they can be renewed later without touching the texts.
 */
#include "fighting/controls/CooperationRoundMissionListDetailController.h"

#include "kit/ViewKit.h"

namespace Lurewick {

DESCRIBE(CooperationRoundMissionListDetailController, Component) {
    BIND(cooperationMissionLabels, cooperationRewardCountLabels, missionBackgroundImages, enoughObjs, enoughColor,
         notEnoughColor);
}

void CooperationRoundMissionListDetailController::SetMissionList(std::vector<std::string> missionStrings,
                                                                 std::vector<int> rewardCount,
                                                                 std::vector<bool> missionState) {
    // Fits the data to the rows on screen: surplus entries are dropped, and missing ones show an
    // empty text and x0.
    missionStrings.resize(cooperationMissionLabels.size());
    rewardCount.resize(cooperationMissionLabels.size());
    for (std::size_t row = 0; row < missionStrings.size(); ++row) {
        cooperationMissionLabels[row]->SetText(missionStrings[row]);
        cooperationRewardCountLabels.at(row)->SetText(Format("x{0}", rewardCount[row]));
    }
    SetMissionState(std::move(missionState));
}

void CooperationRoundMissionListDetailController::SetMissionState(std::vector<bool> missionState) {
    missionState.resize(enoughObjs.size());
    bool higherGoalReached = false;
    // Runs from the last row, the highest goal, so that the first reached goal it meets takes the
    // mark. Row 0 is judged alone: the states true, true, true, false mark rows 2 and 0.
    for (std::size_t row = missionState.size(); row-- > 0;) {
        // Of the goals only the highest one reached is marked.
        const bool isMarked = missionState[row] && (row == 0 || !std::exchange(higherGoalReached, true));
        enoughObjs[row]->SetActive(isMarked);
        missionBackgroundImages.at(row)->SetColor(isMarked ? enoughColor : notEnoughColor);
    }
}

}  // namespace Lurewick
