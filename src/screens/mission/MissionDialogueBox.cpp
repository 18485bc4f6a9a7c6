/*
 * Plays a mission client's lines one at a time, with portrait, name and continue arrow. Starting a
 * group points the box at a queue owned by the dialogue view model, and each typed line is popped
 * from that queue itself, not from a copy. A tap either completes the running text tween or types
 * the next line. Clear has to end both the tween and a pending figure load, since their callbacks
 * write to this object.
 */
#include "screens/mission/MissionDialogueBox.h"

#include "MasterData/TextTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Text.h"
#include "engine/ui/UiTweens.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

// The same for each line whatever its length, so longer lines type faster.
constexpr float TypingSeconds = 1;
constexpr std::string_view MainCharacterPrefix = "lwk_mc_";

}  // namespace

DESCRIBE(MissionDialogueBox, Component) {
    BIND(mcAnchor, dialogNpcImage, dialogTitleText, dialogContentText, dialogArrowTween, dialogButton);
}

void MissionDialogueBox::OnCreate() { OnClick(dialogButton, this, Fx::fx_btn_check, &Self::NextDialog_Click); }

void MissionDialogueBox::Play(int groupId) {
    _dialogueQueue = &Resolve<DialogViewModel>().GetDialogEventQueue(groupId);
    Begin();
}

void MissionDialogueBox::PlayLastLine(int groupId) {
    _dialogueQueue = &Resolve<DialogViewModel>().GetDialogEventQueue(groupId);
    while (_dialogueQueue->size() > 1) _dialogueQueue->pop_front();
    Begin();
}

/// The first line names the speaker for all.
void MissionDialogueBox::Begin() {
    // A group without lines leaves name, text and portrait as they were.
    if (_dialogueQueue->empty()) return;
    dialogTitleText->SetText(LocalizeHelper::FromName(_dialogueQueue->front()->NameTerm));
    TypeNextLine();
}

void MissionDialogueBox::TypeNextLine() {
    // The queue holds pointers to rows, so the line stays usable after its entry is popped.
    // Popping first also lets the completion callback see whether more lines follow.
    const MasterData::DialogueEvent* line = _dialogueQueue->front();
    _dialogueQueue->pop_front();
    SetNpcPortrait(line->Portrait, line->Emotion);
    SetArrowActive(false);
    dialogContentText->SetText({});
    // The former tween goes before the new one starts, so two never write into the same text.
    _typing.Kill();
    _typing = TweenText(dialogContentText, LocalizeHelper::FromDialogEvent(line->DialogueTerm), TypingSeconds)
                  .SetEase(Ease::Linear)
                  .OnComplete([this] { SetArrowActive(!_dialogueQueue->empty()); });
}

void MissionDialogueBox::NextDialog_Click() {
    if (_typing.IsPlaying()) {
        _typing.Complete();
    } else if (_dialogueQueue && !_dialogueQueue->empty()) {
        TypeNextLine();
    }
}

void MissionDialogueBox::SetNpcDialog(const std::string& npcName, const std::string& content) {
    dialogTitleText->SetText(npcName);
    dialogContentText->SetText(content);
}

void MissionDialogueBox::SetNpcPortrait(const std::string& portraitName, MasterData::Emotion emotion) {
    // Renewed for plain pictures too, so that a figure still loading for the previous portrait is
    // not put over the new one.
    const Owner latest = _figureLoad.Renew(this);
    ResourcesLoadHelper::ReleaseSkeletonAnimation(_mcSkeletonGraphic);
    // The prefix counts anywhere in the name, not only at its start.
    const bool isMainCharacter = portraitName.find(MainCharacterPrefix) != std::string::npos;
    mcAnchor->SetActive(isMainCharacter);
    dialogNpcImage->SetActive(!isMainCharacter);
    if (!isMainCharacter) return ResourcesLoadHelper::LoadNpcPortraitAsync(portraitName, dialogNpcImage);

    ResourcesLoadHelper::InstantiateSkeletonAnimation(portraitName, mcAnchor, latest, [this, emotion](Figure* figure) {
        _mcSkeletonGraphic = figure;
        // The animation is played without looping, advanced by its full length and frozen, so the
        // figure stands in the last frame of the emotion.
        figure->SetAnimation(ToLower(EnumName(emotion)), false);
        figure->Advance(figure->CurrentLength());
        figure->SetFrozen(true);
    });
}

void MissionDialogueBox::SetArrowActive(bool active) { dialogArrowTween->SetActive(active); }

void MissionDialogueBox::Clear() {
    // Stopped before the queue pointer is cleared, because the tween's completion callback
    // dereferences that pointer without a check.
    _typing.Kill();
    _figureLoad.Cancel();
    _dialogueQueue = nullptr;
    SetNpcDialog({}, {});
    SetArrowActive(false);
    ResourcesLoadHelper::ReleaseSprite(dialogNpcImage);
    ResourcesLoadHelper::ReleaseSkeletonAnimation(_mcSkeletonGraphic);
}

}  // namespace Lurewick
