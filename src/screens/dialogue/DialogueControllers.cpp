/*
 * Plays a queue of dialogue lines through speaker places keyed by portrait position. OnCreate
 * fills the places, OnPush resets them and picks the queue by group, and ProcessDialog then takes
 * one line per click until the queue is empty and Finish tells the host. The history remembers the
 * last speaker, to dim them, and who stood at each position, to tell a new speaker from one who
 * goes on. The two styles differ in when the first line appears and in what happens at the end.
 */
#include "screens/dialogue/DialogueControllers.h"

#include "MasterData/TextTables.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"

namespace Lurewick {

using MasterData::DialogueEvent;
using Position = MasterData::DialogueEventPortraitPosition;

namespace {

constexpr Color SpeakingColor{1, 1, 1, 1};
constexpr Color ListeningColor{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view NoSound = "0";

std::string PortraitPath(const std::string& name) {
    return ResourcesLoadHelper::GetImageAssetPath(ResourcesRole::NpcPortrait, name);
}

// An emotion valued 2 on the portrait "cook" gives the name "cook_2". For the basic emotion the
// path stays empty, which makes SetDialogText hide the emotion image.
DialogContext::DialogContextInfo GetContextInfo(const DialogueEvent& dialog) {
    const bool isBasic = dialog.Emotion == MasterData::Emotion::Basic;
    return {LocalizeHelper::FromName(dialog.NameTerm), LocalizeHelper::FromDialogEvent(dialog.DialogueTerm),
            PortraitPath(dialog.Portrait),
            isBasic ? std::string() : PortraitPath(Format("{0}_{1}", dialog.Portrait, ToInt(dialog.Emotion)))};
}

void PlayDirectionSound(const DialogueEvent& dialog) {
    for (const std::string& sound : {dialog.SoundFxName, dialog.SoundVoiceName}) {
        if (sound != NoSound) AudioHelper::PlayToStringName(sound);
    }
}

}  // namespace

DESCRIBE(DialogueController, SubViewController) {
    BIND(npcNameText, dialogText, leftNpcImage, leftNpcEmotionImage, leftNpcTween, leftNpcSizeTween, continueButton);
}

void DialogueController::OnCreate() {
    SubViewController::OnCreate();
    AddSlot(Position::Left, leftNpcImage, leftNpcEmotionImage, leftNpcTween, leftNpcSizeTween);
    OnClick(continueButton, this, Fx::fx_btn_check, &Self::ProcessDialog);
}

void DialogueController::AddSlot(Position position, Image* portrait, Image* emotion, TweenAnimation* entrance,
                                 TweenAnimation* size) {
    Slot& slot = _dialogContextDict[position];
    slot.DialogText = dialogText;
    slot.CharacterNameText = npcNameText;
    slot.CharacterImage = portrait;
    slot.EmotionImage = emotion;
    slot.TweenAnimation = entrance;
    slot.SizeTweenAnimation = size;
}

void DialogueController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    for (auto& [position, slot] : _dialogContextDict) {
        slot.TweenAnimation->DORewindAll();
        slot.SizeTweenAnimation->DORewindAll();
        slot.DisableDialogText();
    }
    // With the history empty, the first speaker at each position counts as new and makes an
    // entrance.
    _dialogHistory = {};

    // An unknown group leaves the shared queue to whoever is reading it.
    auto& dialogVm = Resolve<DialogViewModel>();
    const int group = parameters.GetValue<int>("group_id");
    _dialogQueue = dialogVm.DialogGroupModels.contains(group) ? &dialogVm.GetDialogEventQueue(group) : nullptr;
}

void DialogueController::OnPop() {
    SubViewController::OnPop();
    for (auto& [position, slot] : _dialogContextDict) slot.UnloadAssets();
}

// Needs a queue with at least one line, so callers ask HasLines first. The line is taken out of
// the shared queue for good.
const DialogueEvent* DialogueController::ShowNextLine() {
    const DialogueEvent* line = _dialogQueue->front();
    _dialogQueue->pop_front();
    // Must come before the new text is set: the places share one text, and clearing it later would
    // wipe the new line.
    if (Slot* latest = _dialogHistory.LatestDialogComponent) latest->DisableDialogText();

    const auto place = _dialogContextDict.find(line->PortraitPosition);
    // A line for a position this view lacks is used up without being shown, and null tells the
    // caller to play no sound.
    if (place == _dialogContextDict.end()) return nullptr;
    const bool isNew = SetDialogNpcComponent(*line, place->second);
    place->second.SetDialogText(GetContextInfo(*line), isNew);
    return line;
}

// Has to run before SetDialogText, which overwrites the name compared at the end. Dimming comes
// before lighting, so a speaker who goes on ends up bright.
bool DialogueController::SetDialogNpcComponent(const DialogueEvent& dialog, Slot& dialogComponent) {
    const Slot* previous = std::exchange(_dialogHistory.DialogDict[dialog.PortraitPosition], &dialogComponent);
    if (Slot* latest = std::exchange(_dialogHistory.LatestDialogComponent, &dialogComponent)) {
        latest->SetColor(ListeningColor);
    }
    dialogComponent.SetColor(SpeakingColor);
    return !previous || previous->CharacterName != LocalizeHelper::FromName(dialog.NameTerm);
}

void DialogueController::Finish() {
    // The host may set another callback from within this one.
    if (const auto callback = onFinished) callback();
}

DESCRIBE(DialogueStyle1Controller, DialogueController) {
    BIND(rightNpcImage, rightNpcEmotionImage, rightNpcTween, rightNpcSizeTween, skipButton);
}

void DialogueStyle1Controller::OnCreate() {
    DialogueController::OnCreate();
    AddSlot(Position::Right, rightNpcImage, rightNpcEmotionImage, rightNpcTween, rightNpcSizeTween);
    OnClick(skipButton, this, Fx::fx_btn_common, &Self::Finish);
}

void DialogueStyle1Controller::ShowDialog(bool isSkippable) {
    skipButton->SetActive(isSkippable);
    ProcessDialog();
}

void DialogueStyle1Controller::ProcessDialog() {
    // The click after the last line ends the dialogue, so that line stays until the player has
    // read it.
    if (!HasLines()) return Finish();
    if (const DialogueEvent* line = ShowNextLine()) PlayDirectionSound(*line);
}

DESCRIBE(DialogueStyle2Controller, DialogueController) {}

void DialogueStyle2Controller::OnPush(Parameters parameters) {
    DialogueController::OnPush(parameters);
    ProcessDialog();
}

void DialogueStyle2Controller::ProcessDialog() {
    // Set before Hide and Finish, so that a Show called from the host's callback is already
    // refused.
    _isOver = !HasLines();
    if (_isOver) {
        Hide();
        Finish();
    } else {
        ShowNextLine();
    }
}

// Keeps a finished dialogue hidden until a push with lines clears the flag.
void DialogueStyle2Controller::Show() {
    if (!_isOver) DialogueController::Show();
}

/// The tabs of a dialogue's settings.
class DialogSettingTabViewController : public LegacyTabViewController {
    COMPONENT(DialogSettingTabViewController);
};

DESCRIBE(DialogSettingTabViewController, LegacyTabViewController) {}

}  // namespace Lurewick
