#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"

namespace Engine {
class Spotlight;
class Text;
}  // namespace Engine

// The boxes that show a line of the TutorialScript table. OpenScript is false, and changes nothing, for an unknown row.

namespace Lurewick::Tutorial {

/// `<tutorialBox>`: stops time until the player has read it.
class DialogueStyle3Controller : public SubViewController {
    COMPONENT(DialogueStyle3Controller);

public:
    /// `lit`, if any, is what the line asks for: it stays bright under the box's shade.
    bool OpenScript(int index, GameObject* lit = nullptr);
    void SetupPosition(MasterData::MiniPortraitPosition position);
    void Close();

private:
    void OnCreate() override;

    Ref<Transform> content, anchorTop, anchorMiddle, anchorBottom;
    Ref<Text> mediumScriptLabel;
    Ref<Button> mediumCloseButton;
    Ref<Spotlight> shade;
};

NAMED_ENUM(TutorialTensionWarningPosition, Top, Bottom);

/// `<tensionWarningBox>`: beside an end of the tension gauge, while the fight goes on.
class TutorialTensionWarningDialogueController : public SubViewController {
    COMPONENT(TutorialTensionWarningDialogueController);

public:
    bool OpenScript(int index, TutorialTensionWarningPosition position);
    void SetupPosition(TutorialTensionWarningPosition position);
    void CloseScript() { Hide(); }

private:
    Ref<Transform> content, anchorTop, anchorBottom;
    Ref<Text> smallScriptLabel;
};

}  // namespace Lurewick::Tutorial
