/*
 * The popup leads through a series of guide pictures, optionally after a dialogue. OnPrepareAsync
 * loads the pictures in the current language before OnPush chooses between dialogue and pictures.
 * Both ways end in ShowGuide, and from there each press of the button calls NextGuide. An empty
 * series shows nothing and closes itself after the transition, while OnPop gives the loaded
 * pictures back.
 */
#include "MasterData/TextTables.h"
#include "kit/ViewKit.h"
#include "screens/dialogue/DialogueControllers.h"
#include "state/guide/GuideViewModel.h"

namespace Lurewick {

/// A page's "guides", a picture at a time and round again. With "show_dialogue" somebody introduces them first.
class GuidePopupController : public PopupController {
    COMPONENT(GuidePopupController);

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnTransitionComplete() override;
    void OnPop() override;
    // The key takes the same way as the close button, sound included, but works only once
    // ShowGuide has enabled it.
    void OnBackKey() override { OnClickClose(); }
    void OnClickClose() override;

    void ShowGuideDialogue(int index);
    void ShowGuide();
    void NextGuide();

    Ref<GameObject> guideObjs, activeAreaObj;
    Ref<Image> guideImage;
    Ref<Button> nextButton;
    std::vector<Ref<GameObject>> onPageObjs, onActivePageObjs;
    Ref<DialogueStyle1Controller> _dialogueStyle1Controller;

    GuideViewModel::Guides _guides;
    /// The picture that comes next.
    std::size_t _guideCount = 0;
    std::vector<SpritePtr> _guideSprites;
    LoadListHandle<Sprite> _guideSpriteOpHandle;
};

DESCRIBE(GuidePopupController, PopupController) {
    BIND(guideObjs, activeAreaObj, guideImage, nextButton, onPageObjs, onActivePageObjs, _dialogueStyle1Controller);
}

void GuidePopupController::OnCreate() {
    PopupController::OnCreate();
    // Turning a page is silent; only closing the guide sounds.
    nextButton->OnClick.Subscribe(this, [this] { NextGuide(); });
}

Task<> GuidePopupController::OnPrepareAsync(Parameters parameters) {
    _guides = parameters.GetValue<GuideViewModel::Guides>("guides");
    std::vector<std::string> keys;
    for (const MasterData::Guide* guide : _guides) {
        // The pictures differ by language: a ResourceName of "bait" with the code "en" gives
        // "bait_en".
        keys.push_back(ResourcesLoadHelper::GetImageAssetPath(
            ResourcesRole::GuideImage, guide->ResourceName + "_" + LocalizeHelper::GetLanguageCode()));
    }
    // Kept in a member because OnPop has to release it.
    _guideSpriteOpHandle = ResourcesLoadHelper::LoadAssetsAsync<Sprite>(keys, "GuideImage");
    _guideSprites = co_await _guideSpriteOpHandle;
}

void GuidePopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // Off until the pictures appear, so the back key cannot cut the dialogue short.
    SetActiveBackKey(false);
    guideObjs->SetActive(false);
    // Going on would read the front of an empty list and, in NextGuide, divide by zero.
    if (_guides.empty()) return;

    _guideCount = 0;
    activeAreaObj->SetActive(_guideSprites.size() > 1);
    // With three pictures and five dots, dots 0 to 2 are shown and the others hidden.
    for (std::size_t dot = 0; dot < onPageObjs.size(); ++dot) onPageObjs[dot]->SetActive(dot < _guideSprites.size());
    // An index of 0 stands for no dialogue, so a guide without one goes straight to its pictures
    // even when a dialogue was asked for.
    const int dialogue = parameters.GetValueOrDefault("show_dialogue", false) ? _guides.front()->DialogueIndex : 0;
    dialogue == 0 ? ShowGuide() : ShowGuideDialogue(dialogue);
}

/// With nothing to show it closes, a frame after whoever opened it has begun to wait for that.
void GuidePopupController::OnTransitionComplete() {
    PopupController::OnTransitionComplete();
    if (_guides.empty())
        Timer::After(0, UntilPopped(), [this] { PopupController::OnClickClose(); }, TimeMode::Unscaled);
}

void GuidePopupController::ShowGuideDialogue(int index) {
    // Set before the dialogue starts, as this callback is what brings up the pictures.
    _dialogueStyle1Controller->onFinished = [this] { ShowGuide(); };
    _dialogueStyle1Controller->PushAndShow({{"group_id", index}});
    _dialogueStyle1Controller->ShowDialog(false);
}

void GuidePopupController::ShowGuide() {
    SetActiveBackKey(true);
    // Also reached when no dialogue was pushed, so the call has to work in that case too.
    _dialogueStyle1Controller->PopAndHide();
    guideObjs->SetActive(true);
    NextGuide();
}

void GuidePopupController::NextGuide() {
    // The counter is one ahead of the picture on screen. With three pictures it shows 0, 1 and 2,
    // then stands at 3, which wraps to 0 at the next press.
    _guideCount %= _guideSprites.size();
    for (std::size_t dot = 0; dot < onActivePageObjs.size(); ++dot)
        onActivePageObjs[dot]->SetActive(dot == _guideCount);
    guideImage->SetSprite(_guideSprites[_guideCount++]);
}

void GuidePopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

void GuidePopupController::OnPop() {
    PopupController::OnPop();
    _dialogueStyle1Controller->PopAndHide();
    // The image and the list let go of the sprites before the handle that loaded them is released.
    guideImage->SetSprite(nullptr);
    _guideSprites.clear();
    _guideSpriteOpHandle.Release();
}

}  // namespace Lurewick
