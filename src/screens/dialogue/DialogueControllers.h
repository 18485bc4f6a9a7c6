#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "screens/dialogue/DialogContext.h"
#include "state/dialogue/DialogViewModel.h"

namespace Lurewick {

/// Plays the dialogue "group_id" of its push, a line a tap. Its host sets `onFinished` before pushing it.
class DialogueController : public SubViewController {
    COMPONENT(DialogueController);

public:
    std::function<void()> onFinished;

protected:
    using Slot = DialogContext::DialogPageComponentModel;

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    virtual void ProcessDialog() = 0;

    void AddSlot(MasterData::DialogueEventPortraitPosition position, Image* portrait, Image* emotion,
                 TweenAnimation* entrance, TweenAnimation* size);
    bool HasLines() const { return _dialogQueue && !_dialogQueue->empty(); }
    /// Uses up the next line. Null when the view has no place for its speaker, and so shows nothing.
    const MasterData::DialogueEvent* ShowNextLine();
    void Finish();

private:
    /// Moves the light to that place, and tells whether the speaker is new there.
    bool SetDialogNpcComponent(const MasterData::DialogueEvent& dialog, Slot& dialogComponent);

    Ref<Text> npcNameText, dialogText;
    Ref<Image> leftNpcImage, leftNpcEmotionImage;
    Ref<TweenAnimation> leftNpcTween, leftNpcSizeTween;
    Ref<Button> continueButton;

    DialogViewModel::Queue* _dialogQueue = nullptr;
    std::map<MasterData::DialogueEventPortraitPosition, Slot> _dialogContextDict;
    DialogPageHistoryInfo _dialogHistory;
};

/// `<include src="dialogue_style1"/>`: two speakers, with sounds. Push it, show it, call ShowDialog, and hide it when
/// it has finished.
class DialogueStyle1Controller : public DialogueController {
    COMPONENT(DialogueStyle1Controller);

public:
    /// The global tree variable that holds the game scene's.
    static constexpr const char* TreeVariable = "dialogue_style1";

    void ShowDialog(bool isSkippable);

private:
    void OnCreate() override;
    void ProcessDialog() override;

    Ref<Image> rightNpcImage, rightNpcEmotionImage;
    Ref<TweenAnimation> rightNpcTween, rightNpcSizeTween;
    Ref<Button> skipButton;
};

/// `<include src="dialogue_style2"/>`: one speaker. The push shows the first line, and it hides itself at the end.
class DialogueStyle2Controller : public DialogueController {
    COMPONENT(DialogueStyle2Controller);

public:
    /// A dialogue without lines has ended inside its push, and stays hidden.
    void Show() override;

private:
    void OnPush(Parameters parameters) override;
    void ProcessDialog() override;

    bool _isOver = false;
};

}  // namespace Lurewick
