#include "app/Application.h"

#include "app/ProjectInstall.h"
#include "app/common/FlowNavigationHelper.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/scene/Scenes.h"

namespace Lurewick::Application {
namespace {

void BuildScene(const std::string& name) {
    if (name == "Bootstrap") {
        Template::Get("View/hybrid_navigation")->Instantiate(nullptr)->MakePersistent();
        FlowNavigationHelper::BindViewSpawner();
    } else {
        Template::Get("Scene/" + name)->Instantiate(nullptr);
    }
}

}  // namespace

void Start(const std::string& firstScene) {
    Localization::RememberIn(Files::DataFolder() / "language");
    ProjectInstall::InstallBindings();
    Scenes::SetBuilder(BuildScene);
    Scenes::LoadNow(firstScene);
}

}  // namespace Lurewick::Application
