#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/fight/BiteFishInfo.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick::Fighting {

class FightingPlayTimerController;

/// `<battleSummary>`: in the modes without a rest between casts, a toast with the fish that was just landed.
class BattleSummaryNotificationController : public SubViewController {
    COMPONENT(BattleSummaryNotificationController);

public:
    /// Nothing for null, or once the time is over.
    void ShowBattleSummaryProcess(BiteFishPtr biteFishInfo);

protected:
    void OnPush(Parameters parameters) override;

private:
    Routine BattleSummaryDirection();
    void SetBattleSummary(const BiteFishInfo& fish);
    void DisAppearBattleSummarySubView();

    Ref<Animator> battleSummaryTween;
    Ref<Image> fishImage;
    Ref<Text> fishNameText, fishRecordText;
    Ref<GameObject> targetFishStampObject;
    Inject<FightingPlayTimerController> _playTimerController;
};

}  // namespace Lurewick::Fighting
