#include "screens/guide/SummaryGuidePopupController.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/AudioHelper.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

DESCRIBE(SummaryGuidePopupController, PopupController) { BIND(guideImage, guideCaption, prevButton, nextButton); }

/// Each language may have its own pictures; without them the set that holds no words serves, and the captions are
/// terms.
Task<> SummaryGuidePopupController::PreloadGuideImagesAsync() {
    const std::string common = EnumName(AssetBundleLabel::SummaryGuideImage);
    const std::string own = common + "_" + LocalizeHelper::GetLanguageCode();
    _guideSpriteOpHandle =
        ResourcesLoadHelper::LoadAssetsAsync<Sprite>(AssetKind<Sprite>::KeysOf(own).empty() ? common : own);
    _guideSprites = co_await _guideSpriteOpHandle;
}

void SummaryGuidePopupController::ReleaseResources() {
    _guideSpriteOpHandle.Release();
    _guideSprites.clear();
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
    if (count == 0) return;
    _guideCount = (index + count) % count;
    guideImage->SetSprite(_guideSprites[_guideCount]);
    guideCaption->SetText(LocalizeHelper::FromEmbedded(Format("SUMMARY_GUIDE_{0}", _guideCount + 1)));
}

}  // namespace Lurewick
