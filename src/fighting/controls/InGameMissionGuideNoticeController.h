#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

class CountedMissionModel;
class MissionStatusModel;

/// `<missionGuideCell>`, 330 x 76: the story or accidental mission under way, at the left edge of the fight. A tap
/// folds its text away.
class InGameMissionGuideNoticeController : public Component {
    COMPONENT(InGameMissionGuideNoticeController);

public:
    void SetNpcCellData(const MissionStatusModel* statusModel);
    void ShowInGameMission();
    void HideInGameMission();

private:
    void OnCreate() override;
    void OnEnable() override;
    void Cell_Click();
    void SetMissionText(const CountedMissionModel& model, const std::string& nameTerm,
                        const std::string& descriptionTerm);
    void SetOfferText();

    Ref<Button> cellButton;
    Ref<TweenAnimation> cellTween, dialogBoxTween;
    Ref<AtlasImage> conditionImage;
    Ref<Text> progressText, titleText, descriptionText;

    bool _isShowed = true;
    bool _isFirstEnter = true;
};

}  // namespace Lurewick
