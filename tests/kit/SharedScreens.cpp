/*
 * Starts the application for a screen test and puts blank pages in place of the real ones. The
 * constructor does the setup that one test needs once, the data folder and the tables, and leaves
 * the rest to Restart, which a test may call again. Restart goes from bindings to view models to
 * the navigation and its bars, and changes the scene last, because the scene builder and the page
 * spawner must be in place by then. BlankPage leaves its push parameters in a shared slot that
 * PageParameters reads back.
 */
#include "tests/kit/SharedScreens.h"

#include "BaseFrame/Navigation/SceneController.h"
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "MasterData/TsvTableData.h"
#include "app/ProjectInstall.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/inject/Container.h"
#include "engine/scene/ComponentType.h"
#include "kit/GameConfig.h"
#include "kit/hud/HeadlineController.h"
#include "state/PlayerViewModel.h"
#include "state/ViewModels.h"

namespace Lurewick {
namespace {

class BlankPage : public PageController {
    COMPONENT(BlankPage);

    std::string GetNavigationName() override { return "Fish collection"; }
    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        // Each push overwrites the slot, so it holds the parameters of the latest one only.
        PerRun<Parameters>() = parameters;
    }
};
DESCRIBE(BlankPage, PageController) {}

class BlankScene : public SceneController {
    std::optional<Configuration> GetRootViewConfiguration() override {
        return FlowNavigationHelper::PageConfiguration(Page::Home);
    }
};

/// Every page is blank, and one page and one popup have no template.
void SpawnBlankPages(TreeNavigation& navigation) {
    navigation.HasTemplate = [](const std::string& name) {
        return name != "cooking_page" && name != "season_pass_buy_popup";
    };
    // The capture copies the present spawner before the assignment replaces it, so names such as
    // "season_pass_buy_popup" still reach it and the lambda does not call itself. A spawner
    // assigned later would discard the blank pages.
    navigation.SpawnAsync = [real = navigation.SpawnAsync](const std::string& name, Transform* parent) {
        if (!name.ends_with("_page")) return real(name, parent);
        GameObject* page =
            Template::FromXml("<page controller='BlankPage' backdrop='backdrop_sea'/>")->Instantiate(parent);
        // One template serves for every page, so the requested name is what tells them apart.
        page->SetName(name);
        return CompletedTask(Ref(page->GetComponent<CanvasViewController>()));
    };
}

}  // namespace

SharedScreens::SharedScreens() {
    player.PhotographsViews = false;
    Files::SetDataFolder(data.Path());
    MasterData::TsvTableData::EnsureLoaded();
    Restart();
}

SharedScreens::~SharedScreens() {
    // Members are destroyed only after this body, so without the explicit reset the runtime would
    // outlive the resetting of the clock.
    runtime.reset();
    WallClock::Reset();
}

void SharedScreens::Restart() {
    // The old runtime is destroyed before the new one is built, so two never exist at once. On the
    // first call there is none to destroy.
    runtime.emplace();
    Localization::RememberIn(data.Path() / "language");
    ProjectInstall::InstallBindings();
    ViewModels::Initialize();
    // As a login leaves it: the bars show the player's own name, not the placeholder of a player not yet known.
    Player().SetNickName("Angler");
    Resolve<GameConfig>().ApplySettings();
    // Whatever scene is asked for, it gets a BlankScene, which names Home as its root page.
    Scenes::SetBuilder([](const std::string& name) { GameObject::Create(name)->AddComponent<BlankScene>(); });

    auto& navigation = *Template::Get("View/hybrid_navigation")->Instantiate(nullptr)->GetComponent<TreeNavigation>();
    FlowNavigationHelper::BindViewSpawner();
    SpawnBlankPages(navigation);
    for (const char* bar : {"View/navigation_view", "View/status_bar_view"})
        Template::Get(bar)->Instantiate(navigation.UpperViewGroup());
    Template::Get("View/tooltip_view")->Instantiate(navigation.IndependenceViewGroup());
    Container::ForProject().BindObject(Template::Get("View/headline_view")
                                           ->Instantiate(navigation.IndependenceViewGroup())
                                           ->GetComponent<HeadlineController>());
    FlowNavigationHelper::ChangeScene(Scene::Game);
    Settle();
}

void SharedScreens::Settle() {
    player.WaitUntil([] { return !TreeNavigation::Instance().IsInTransition(); }, "the transition to end");
    player.Step();
}

// If a popup is on top, the elements go on it and not on the page below.
GameObject* SharedScreens::Add(std::string_view xml) {
    GameObject* added =
        Template::FromXml(xml)->Instantiate(TreeNavigation::Instance().Tree().TopView()->View->GetTransform());
    player.Step();
    return added;
}

PlayerViewModel& SharedScreens::Player() { return Resolve<PlayerViewModel>(); }
std::string SharedScreens::Top() { return TreeNavigation::Instance().GetTopMostViewName(); }
// This is the slot itself, not a copy: the next push changes what a held reference shows.
Parameters& SharedScreens::PageParameters() { return PerRun<Parameters>(); }

}  // namespace Lurewick
