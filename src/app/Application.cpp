#include "app/Application.h"

#include "app/ProjectInstall.h"
#include "engine/assets/Content.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Template.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/scene/Scenes.h"
#include "kit/FlowNavigationHelper.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"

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

/// The network framework's cipher falls back on this key and IV when a caller brings none of its own.
void ConfigureNetworkFramework() {
    try {
        Zentrel::CryptoHelpers::SetDefaults(Zentrel::FromBase64(Engine::Settings::GetString("zentrel.crypto_key")),
                                            Zentrel::FromBase64(Engine::Settings::GetString("zentrel.crypto_iv")));
    } catch (const Zentrel::Exception& failure) {
        throw std::invalid_argument(std::string("the settings zentrel.crypto_key and zentrel.crypto_iv need 16 bytes "
                                                "each, in Base64 (") +
                                    failure.what() + ")");
    }
}

}  // namespace

void Start(const std::string& firstScene) {
    RequireScene(firstScene);
    ConfigureNetworkFramework();
    Localization::RememberIn(Files::DataFolder() / "language");
    ProjectInstall::InstallBindings();
    Scenes::SetBuilder(BuildScene);
    Scenes::LoadNow(firstScene);
}

}  // namespace Lurewick::Application
