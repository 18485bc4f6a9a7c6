/*
 * Plays two kinds of notice: lines for star conditions just met, and guide cells for the story and
 * accidental missions. The star lines are read from the episode's NoticeStarConditionList, slide
 * in and out in a routine, and the list is emptied at the end. The mission guides are brought in
 * by a call from outside and leave by another call, or by themselves when the play timer reports
 * that time is over.
 */
#include "fighting/controls/FightingNotificationController.h"

#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/controls/InGameMissionGuideNoticeController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick::Fighting {
namespace {

constexpr float StarShownSeconds = 2;
constexpr float StarLeavingSeconds = 1.1f;

}  // namespace

DESCRIBE(FightingNotificationController, SubViewController) {
    BIND(starConditionTweens, starConditionContentTexts, inGameMissionGuideNoticeControllers);
}

void FightingNotificationController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    SetActiveSafe(inGameMissionGuideNoticeControllers, false);
    // The clock may still be over from the page's last fight.
    _playTimerController->TimeOver.Skip(1).Subscribe(UntilPopped(), [this](bool isOver) {
        if (isOver) PlayBackwardInGameMissionGuideDirection();
    });
}

void FightingNotificationController::PlayStarConditionDirection() {
    const auto& notices = _episodeVm->Analytics.NoticeStarConditionList;
    // Notices that have no line of their own are not shown, yet CoStarConditions clears them with
    // the rest.
    const std::size_t count = std::min(notices.size(), starConditionTweens.size());
    for (std::size_t line = 0; line < count; ++line) {
        starConditionContentTexts.at(line)->SetText(
            _episodeVm->GetStarRequireConditionString(nullptr, notices[line].StarIndex));
    }
    if (count > 0) StartRoutine(CoStarConditions(count));
}

Routine FightingNotificationController::CoStarConditions(std::size_t count) {
    for (std::size_t line = 0; line < count; ++line) starConditionTweens[line]->Play("In");
    co_await Delay(StarShownSeconds);
    for (std::size_t line = 0; line < count; ++line) starConditionTweens[line]->Play("Out");
    // Leaves time for the "Out" animation, so the list is emptied about 3.1 seconds after the
    // lines came in.
    co_await Delay(StarLeavingSeconds);
    _episodeVm->Analytics.NoticeStarConditionList.clear();
}

void FightingNotificationController::PlayForwardInGameMissionGuideDirection() {
    // Once the time is over, guides may still come in while this view is Activated, but not
    // otherwise.
    if (!Activated && _playTimerController->TimeOver.Value()) return;
    const MissionViewModel& missions = Resolve<MissionViewModel>();
    // The order must match the cells: 0 is the story mission, 1 the accidental one. The array
    // shares ownership for the length of the call, while the cells are handed raw pointers.
    const std::array<std::shared_ptr<MissionStatusModel>, 2> models{
        missions.GetInGameNoticeableStoryMissionModel(), missions.GetInGameNoticeableAccidentalMissionModel()};
    for (std::size_t position = 0; position < models.size(); ++position) {
        const auto& cell = inGameMissionGuideNoticeControllers.at(position);
        cell->SetActive(models[position] != nullptr);
        if (!models[position]) continue;
        cell->SetNpcCellData(models[position].get());
        cell->ShowInGameMission();
    }
}

void FightingNotificationController::PlayBackwardInGameMissionGuideDirection() {
    for (const auto& cell : inGameMissionGuideNoticeControllers) {
        // A cell that got no mission was deactivated on the way in, so it has nothing to play
        // back.
        if (cell->IsActiveSelf()) cell->HideInGameMission();
    }
}

}  // namespace Lurewick::Fighting
