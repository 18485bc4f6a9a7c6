#pragma once

#include "engine/ui/RecyclingList.h"
#include "state/mission/MissionDisplay.h"

namespace Engine {
class Button;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

/// A card with a client's portrait, which opens the mission's detail.
class HorizontalTypeMissionCellBase : public ListCell {
    COMPONENT(HorizontalTypeMissionCellBase);

public:
    void ReturnCell() override;

protected:
    void OnCreate() override;
    void LoadNpcPortrait(const std::string& spriteName);
    /// Without a condition the badge is hidden. An animated client sways.
    void ShowCondition(const std::optional<MissionCondition>& condition, bool isAnimated);
    static std::string PercentOf(const CountedMissionModel& model);

    Ref<Image> backgroundGradationImage, npcImage;
    Ref<GameObject> conditionObject;
    Ref<AtlasImage> conditionImage;
    Ref<Text> conditionText, missionTypeText, titleText, progressText;
    Ref<TweenAnimation> npcImageTween;
    Ref<Button> actionButton;

    MissionStatusModelPtr _shownModel;
};

/// One of the slots for offers, with its countdown.
class AccidentalMissionCellController : public HorizontalTypeMissionCellBase {
    COMPONENT(AccidentalMissionCellController);

public:
    void SetupCell(int index, const std::any& content) override;
    void SetAccidentalMission(AccidentalMissionModelPtr model);

private:
    void SetUiElements();
    void StartCountdown();
    /// An offer with five minutes or less to be accepted.
    bool IsUrgent() const;
    void ShowProgress();

    Ref<GameObject> contentObject, emptyObject;

    AccidentalMissionModelPtr _model;
    CancellationSource _countdown{this};
};

}  // namespace Lurewick
