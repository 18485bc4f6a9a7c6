#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/assets/Catalog.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Lurewick {

/// The picture guide to leaf through while the first download runs.
class SummaryGuidePopupController : public PopupController {
    COMPONENT(SummaryGuidePopupController);

public:
    Task<> PreloadGuideImagesAsync();
    void ReleaseResources();

private:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;
    void ShowPage(int index);

    Ref<Image> guideImage;
    Ref<Button> prevButton, nextButton;

    int _guideCount = 0;
    /// The language of the loaded pictures.
    std::string _guideLanguage;
    std::vector<SpritePtr> _guideSprites;
    LoadListHandle<Sprite> _guideSpriteOpHandle;
};

}  // namespace Lurewick
