/*
 * Slides in a toast with the fish just landed and takes it out again after a delay or when the
 * time is over. A new fish replaces the one on show, and the animator's current state tells
 * whether there is a toast to take out.
 */
#include "fighting/controls/BattleSummaryNotificationController.h"

#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/FishUnitTool.h"

namespace Lurewick::Fighting {

DESCRIBE(BattleSummaryNotificationController, SubViewController) {
    BIND(battleSummaryTween, fishImage, fishNameText, fishRecordText, targetFishStampObject);
}

void BattleSummaryNotificationController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    StopAllRoutines();
    battleSummaryTween->Play("Away");
    _playTimerController->TimeOver.Subscribe(UntilPopped(), [this](bool isOver) {
        if (isOver) DisAppearBattleSummarySubView();
    });
}

void BattleSummaryNotificationController::ShowBattleSummaryProcess(BiteFishPtr biteFishInfo) {
    if (!biteFishInfo || !biteFishInfo->Fish || _playTimerController->TimeOver.Value()) return;
    SetBattleSummary(*biteFishInfo);
    // Without this, the delay of an earlier toast would run on: a second fish after 2 seconds
    // would vanish half a second later.
    StopAllRoutines();
    StartRoutine(BattleSummaryDirection());
}

Routine BattleSummaryNotificationController::BattleSummaryDirection() {
    constexpr float ShownSeconds = 2.5f;
    battleSummaryTween->Play("In", 0);
    co_await Delay(ShownSeconds);
    DisAppearBattleSummarySubView();
}

void BattleSummaryNotificationController::SetBattleSummary(const BiteFishInfo& fish) {
    ResourcesLoadHelper::LoadFishIconAsync(fish.Fish->IconName, fishImage);
    fishNameText->SetText(LocalizeHelper::FromName(fish.Fish->NameTerm));
    fishRecordText->SetText(FishUnitTool::ToFishLengthString(fish.Length) + " / " +
                            FishUnitTool::ToWeightString(fish.Weight));
    targetFishStampObject->SetActive(fish.IsGoalFish);
}

void BattleSummaryNotificationController::DisAppearBattleSummarySubView() {
    // Both the delay and the end of the time lead here, so the way out is played only if the toast
    // is in.
    if (battleSummaryTween->CurrentState() == "In") battleSummaryTween->Play("Out");
}

}  // namespace Lurewick::Fighting
