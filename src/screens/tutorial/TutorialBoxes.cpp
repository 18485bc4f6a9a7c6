#include "screens/tutorial/TutorialBoxes.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/TextTables.h"
#include "engine/ui/Spotlight.h"
#include "kit/ViewKit.h"

namespace Lurewick::Tutorial {

using MasterData::MiniPortraitPosition;
using MasterData::TutorialScript;

namespace {

void MoveUnder(Transform* box, Transform* anchor) {
    box->SetParent(anchor);
    box->SetLocalPosition(Vector3(0));
}

}  // namespace

DESCRIBE(DialogueStyle3Controller, SubViewController) {
    BIND(content, anchorTop, anchorMiddle, anchorBottom, mediumScriptLabel, mediumCloseButton, shade);
}

void DialogueStyle3Controller::OnCreate() {
    SubViewController::OnCreate();
    OnClick(mediumCloseButton, this, Fx::fx_btn_check, &Self::Close);
}

bool DialogueStyle3Controller::OpenScript(int index, GameObject* lit) {
    const TutorialScript* row = TutorialScript::Manager.TryGet(index);
    if (!row) return false;
    mediumScriptLabel->SetText(LocalizeHelper::FromDescription(row->TextTerm));
    shade->Light(lit);
    SetupPosition(row->MiniPortraitPosition);
    // Activating the box plays its entrance.
    content->SetActive(false);
    content->SetActive(true);
    PushAndShow();
    Util::PauseTime();
    return true;
}

void DialogueStyle3Controller::SetupPosition(MiniPortraitPosition position) {
    switch (position) {
        case MiniPortraitPosition::Top: return MoveUnder(content, anchorTop);
        case MiniPortraitPosition::Middle: return MoveUnder(content, anchorMiddle);
        case MiniPortraitPosition::Bottom: return MoveUnder(content, anchorBottom);
        default: return;
    }
}

void DialogueStyle3Controller::Close() {
    shade->Light(nullptr);
    PopAndHide();
    Util::ResumeTime();
}

DESCRIBE(TutorialTensionWarningDialogueController, SubViewController) {
    BIND(content, anchorTop, anchorBottom, smallScriptLabel);
}

bool TutorialTensionWarningDialogueController::OpenScript(int index, TutorialTensionWarningPosition position) {
    const TutorialScript* row = TutorialScript::Manager.TryGet(index);
    if (!row) return false;
    smallScriptLabel->SetText(LocalizeHelper::FromDescription(row->TextTerm));
    SetupPosition(position);
    Show();
    return true;
}

void TutorialTensionWarningDialogueController::SetupPosition(TutorialTensionWarningPosition position) {
    MoveUnder(content, position == TutorialTensionWarningPosition::Top ? anchorTop : anchorBottom);
}

}  // namespace Lurewick::Tutorial
