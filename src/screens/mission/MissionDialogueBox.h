#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "state/dialogue/DialogViewModel.h"

namespace Engine {
class Button;
class Figure;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

/// Where a mission's client speaks in the detail popup. Lines are typed out; a tap finishes one, or brings the next.
class MissionDialogueBox : public Component {
    COMPONENT(MissionDialogueBox);

public:
    void Play(int groupId);
    void PlayLastLine(int groupId);
    /// At once, without typing.
    void SetNpcDialog(const std::string& npcName, const std::string& content);
    /// A main character holds the pose of the emotion; anybody else is a picture.
    void SetNpcPortrait(const std::string& portraitName, MasterData::Emotion emotion);
    /// Stops, and gives the portrait back.
    void Clear();
    /// The continue arrow; the next typed line hides it until it is done.
    void SetArrowActive(bool active);

private:
    void OnCreate() override;
    void Begin();
    void TypeNextLine();
    void NextDialog_Click();

    Ref<Transform> mcAnchor;
    Ref<Image> dialogNpcImage;
    Ref<Text> dialogTitleText, dialogContentText;
    Ref<TweenAnimation> dialogArrowTween;
    Ref<Button> dialogButton;

    DialogViewModel::Queue* _dialogueQueue = nullptr;
    Tween _typing;
    Ref<Figure> _mcSkeletonGraphic;
    CancellationSource _figureLoad{this};
};

}  // namespace Lurewick
