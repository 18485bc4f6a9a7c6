#pragma once

#include <deque>

#include "BaseFrame/Namespace.h"
#include "engine/async/Task.h"
#include "engine/inject/Inject.h"
#include "engine/scene/Component.h"
#include "kit/Screens.h"
#include "state/mission/MissionModels.h"

namespace Engine {
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

class MissionViewModel;
class NpcFrameController;

/// The game scene's voice for missions: the toasts of completed ones, and the tutorial missions that pages hand out.
class MissionNotificationController : public Component {
    COMPONENT(MissionNotificationController);

public:
    /// Toasts are shown one after another.
    void AddCompletedMissionList(MissionCompletedNotificationMessage notification);
    /// Accepts and announces the tutorial mission that this page teaches, once. Ends when that has been read.
    Task<> TutorialMissionCheckAsync(Page pageEnum);

private:
    void OnCreate() override;
    void CheckDisplayDirection();
    Routine PlayDirection();

    Ref<NpcFrameController> npcFrame;
    Ref<Text> titleLabel, explainLabel;
    Ref<TweenAnimation> tweenAnimation;
    float tweenDirectionTime = 1;
    float displayTime = 2;

    Inject<MissionViewModel> _missionVm;

    std::deque<MissionCompletedNotificationMessage> _notificationList;
    RoutineHandle _directionRoutine;
};

}  // namespace Lurewick
