/*
 * Puts up a picture for the current language before the base class brings in the cover. ShowAsync
 * reloads the sprite list only when the language code differs from the one last recorded, so
 * repeated showings draw from the same list. GetChoiceSprite picks from that list and gives null
 * when it is empty.
 */
#include "BaseFrame/Navigation/TransitionController.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

/// Covers the screen with one of the language's loading pictures, never the same twice in a row.
class McTransitionController : public TransitionController {
    COMPONENT(McTransitionController);

public:
    Task<> ShowAsync() override {
        const std::string language = LocalizeHelper::GetLanguageCode();
        if (language != _loadedSpriteLanguageCode) co_await LoadAssets(language);
        backgroundImage->SetSprite(GetChoiceSprite());
        scrollingObject->SetActive(true);
        co_await TransitionController::ShowAsync();
    }

    Task<> HideAsync() override {
        co_await TransitionController::HideAsync();
        // Stays active while the group still has some alpha, so a cover that has not faded out
        // fully keeps its scrolling object.
        scrollingObject->SetActive(SelfCanvasGroup->Alpha() > 0);
    }

private:
    /// Without any picture the plain cover remains.
    Task<> LoadAssets(std::string languageCode) {
        _loadHandleOp.Release();
        _sprites.clear();
        // Recorded before the lookup, so a language without pictures is not looked up again at the
        // next showing.
        _loadedSpriteLanguageCode = languageCode;
        const std::string label = EnumName(AssetBundleLabel::Transition) + "_" + languageCode;
        if (AssetKind<Sprite>::KeysOf(label).empty()) co_return;
        _loadHandleOp = ResourcesLoadHelper::LoadAssetsAsync<Sprite>(label);
        _sprites = co_await _loadHandleOp;
    }

    SpritePtr GetChoiceSprite() const {
        std::vector<SpritePtr> choices = _sprites;
        // With A, B and C loaded and B on the image, the draw is between A and C. A single picture
        // is kept, or nothing would be left to pick.
        if (choices.size() > 1) std::erase(choices, backgroundImage->GetSprite());
        return choices.empty() ? nullptr : Random::Pick(choices);
    }

    Ref<Image> backgroundImage;
    Ref<GameObject> scrollingObject;

    std::vector<SpritePtr> _sprites;
    std::string _loadedSpriteLanguageCode;
    LoadListHandle<Sprite> _loadHandleOp;
};

DESCRIBE(McTransitionController, TransitionController) { BIND(backgroundImage, scrollingObject); }

}  // namespace Lurewick
