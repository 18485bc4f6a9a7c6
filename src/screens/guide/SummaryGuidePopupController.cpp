/*
 * Shows the guide pictures one at a time in a popup and wraps around at both ends.
 * PreloadGuideImagesAsync loads the sprites for the current language and may run before the popup
 * opens; OnPrepareAsync loads them again if the language now differs from the recorded one. OnPush
 * then starts at the first picture, and the two buttons step from _guideCount, the index on
 * display.
 */
#include "screens/guide/SummaryGuidePopupController.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "kit/AudioHelper.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

DESCRIBE(SummaryGuidePopupController, PopupController) { BIND(guideImage, prevButton, nextButton); }

/// The pictures carry their words, so each language has its own.
Task<> SummaryGuidePopupController::PreloadGuideImagesAsync() {
    _guideLanguage = LocalizeHelper::GetLanguageCode();
    _guideSpriteOpHandle = ResourcesLoadHelper::LoadAssetsAsync<Sprite>(
        std::string(EnumName(AssetBundleLabel::SummaryGuideImage)) + "_" + _guideLanguage);
    _guideSprites = co_await _guideSpriteOpHandle;
}

void SummaryGuidePopupController::ReleaseResources() {
    // Handle, pictures and language are reset together, because OnPrepareAsync judges by the
    // language alone whether the right pictures are there.
    _guideSpriteOpHandle.Release();
    _guideSprites.clear();
    _guideLanguage.clear();
}

/// On a first start the language is settled only after the title has loaded the pictures.
Task<> SummaryGuidePopupController::OnPrepareAsync(Parameters parameters) {
    co_await PopupController::OnPrepareAsync(parameters);
    if (_guideLanguage == LocalizeHelper::GetLanguageCode()) co_return;
    ReleaseResources();
    co_await PreloadGuideImagesAsync();
}

void SummaryGuidePopupController::OnCreate() {
    PopupController::OnCreate();
    prevButton->OnClick.Subscribe(this, [this] { ShowPage(_guideCount - 1); });
    nextButton->OnClick.Subscribe(this, [this] { ShowPage(_guideCount + 1); });
}

void SummaryGuidePopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    ShowPage(0);
}

void SummaryGuidePopupController::OnPop() {
    PopupController::OnPop();
    guideImage->SetSprite(nullptr);
}

void SummaryGuidePopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

void SummaryGuidePopupController::ShowPage(int index) {
    const int count = static_cast<int>(_guideSprites.size());
    // With no pictures loaded, the modulo below would divide by zero.
    if (count == 0) return;
    // Adding count keeps a step back from page 0 in range: with 4 pictures, -1 becomes 3 and 4
    // becomes 0.
    _guideCount = (index + count) % count;
    guideImage->SetSprite(_guideSprites[_guideCount]);
}

}  // namespace Lurewick
