#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/core/Rect.h"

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
    /// `lit`, if any, is what the line asks for: it stays bright under the box's shade. The box lies at the place that
    /// the line's row names, at its full width, wherever that leaves `lit` and `about`, what else the line talks of,
    /// in sight and cuts nothing in two. Elsewhere it takes the one of its places that covers least of `lit` and
    /// `about`, then least of the screen's controls and headings and of the zones that it keeps off, and then least
    /// of the rest of its texts and controls; where a narrower box, its line wrapped onto more lines, covers less, it
    /// narrows.
    bool OpenScript(int index, GameObject* lit = nullptr, std::vector<Ref<GameObject>> about = {});
    void SetupPosition(MasterData::MiniPortraitPosition position);
    void Close();

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    /// On the screen: what the line is about, lit or not.
    std::vector<Engine::Rect> AboutBoxes() const;
    /// Moves the box to the place that covers least of what it should not, narrowing it where that helps.
    void TakeClearestPlace();
    /// The narrowest the box may grow for its line: the line still fits at its own size, wrapped onto more lines.
    float NarrowestWidth() const;

    Ref<Transform> content, anchorTop, anchorMiddle, anchorBottom;
    std::vector<Ref<GameObject>> _about;
    Ref<Text> mediumScriptLabel;
    Ref<Button> mediumCloseButton;
    Ref<Spotlight> shade;
    /// The group of zones that the box weighs as it weighs the screen's controls and headings, wherever they are
    /// drawn: the fight's name tags.
    std::string keepOff;
    float _fullWidth = 0;
    /// The place that the line's row names; none where the row leaves the box where it is.
    Transform* _rowAnchor = nullptr;
    /// What the box's place was last weighed for.
    std::vector<float> _weighedFor;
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
