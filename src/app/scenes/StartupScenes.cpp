// The scenes before the game proper: Logo, PlatformLogin and Title.

#include "BaseFrame/Navigation/SceneController.h"
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/assets/Localization.h"
#include "engine/async/Wait.h"
#include "engine/inject/Inject.h"
#include "engine/scene/ComponentType.h"
#include "kit/AttributionHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/TemplateSystem.h"
#include "online/FirebaseService.h"

namespace Lurewick {

// Prepares the templates and opens the logo page, which then decides when to move on.
class LogoSceneController : public SceneController {
    COMPONENT(LogoSceneController);

public:
    Task<> InitializeAsync(Parameters parameters) override {
        // The templates are initialised and the preload list is loaded before the page is pushed.
        // The push's own task is returned, so the scene's initialisation lasts as long as the
        // push.
        _templateSystem->Initialize();
        _templateSystem->LoadList(TemplateCategory::View, "prefab_preload_view");
        return FlowNavigationHelper::PushRootPage(Page::Logo);
    }

private:
    Inject<TemplateSystem> _templateSystem;
};

DESCRIBE(LogoSceneController, SceneController) {}

class LogoPageController : public PageController {
    COMPONENT(LogoPageController);

    // The wait starts only after the transition, so fading in does not eat into the logo's time.
    Task<> OnTransitionCompleteAsync() override {
        co_await Delay(_duration, Token());
        FlowNavigationHelper::ChangeScene(Scene::PlatformLogin, {}, TransitionType::Fade);
    }
    // Left empty so that the back key cannot interrupt the logo.
    void OnBackKey() override {}

    float _duration = 1;
};

DESCRIBE(LogoPageController, PageController) { BIND(_duration); }

/// Shows nothing: it starts the outside services and moves on to the title.
class EntrySceneController : public SceneController {
    COMPONENT(EntrySceneController);

public:
    Task<> InitializeAsync(Parameters parameters) override {
        TreeNavigation* navigation = &TreeNavigation::Instance();
        // The navigation owns this subscription and the lambda captures it instead of the scene,
        // so language changes are still handled after this scene has gone.
        Localization::Changed().Subscribe(navigation, [navigation] { navigation->ChangedLanguage(); });
        co_await _firebaseService->InitializeAsync();
        AttributionHelper::SendInstallTrackingEvent();
    }
    // The scene is left here, once its own transition has finished, and not at the end of
    // InitializeAsync.
    void FinishTransition() override { FlowNavigationHelper::ChangeScene(Scene::Title, {}, TransitionType::Entry); }

private:
    Inject<FirebaseService> _firebaseService;
};

DESCRIBE(EntrySceneController, SceneController) {}

// Has no work of its own; it only names the title page as its root.
class TitleSceneController : public SceneController {
    COMPONENT(TitleSceneController);

public:
    std::optional<Configuration> GetRootViewConfiguration() override {
        return FlowNavigationHelper::PageConfiguration(Page::Title);
    }
};

DESCRIBE(TitleSceneController, SceneController) {}

}  // namespace Lurewick
