#include "app/Application.h"

#include "app/ProjectInstall.h"
#include "app/common/FlowNavigationHelper.h"
#include "engine/assets/Content.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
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

void RequireScene(const std::string& name) {
    std::vector<std::string> known;
    for (const std::filesystem::path file : Content::List("scenes/Scene", ".xml")) known.push_back(file.stem());
    if (std::ranges::find(known, name) != known.end()) return;
    throw std::invalid_argument("there is no scene '" + name + "'; the scenes are " + Join(known, ", "));
}

}  // namespace

void Start(const std::string& firstScene) {
    RequireScene(firstScene);
    Localization::RememberIn(Files::DataFolder() / "language");
    ProjectInstall::InstallBindings();
    Scenes::SetBuilder(BuildScene);
    Scenes::LoadNow(firstScene);
}

}  // namespace Lurewick::Application
