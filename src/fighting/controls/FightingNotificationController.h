#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Lurewick {
class EpisodeViewModel;
class InGameMissionGuideNoticeController;
}  // namespace Lurewick

namespace Lurewick::Fighting {

class FightingPlayTimerController;

/// A broadcast round's notices: the stars just won, and between casts the missions under way.
class FightingNotificationController : public SubViewController {
    COMPONENT(FightingNotificationController);

public:
    void PlayStarConditionDirection();
    void PlayForwardInGameMissionGuideDirection();
    void PlayBackwardInGameMissionGuideDirection();

protected:
    void OnPush(Parameters parameters) override;

private:
    Routine CoStarConditions(std::size_t count);

    std::vector<Ref<Animator>> starConditionTweens;
    std::vector<Ref<Text>> starConditionContentTexts;
    /// For the story mission and the accidental one.
    std::vector<Ref<InGameMissionGuideNoticeController>> inGameMissionGuideNoticeControllers;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<FightingPlayTimerController> _playTimerController;
};

}  // namespace Lurewick::Fighting
