/*
 * Loads the shared scene at most once a run and starts a scene that was opened directly, with
 * empty parameters.
 */
#include "BaseFrame/Navigation/SceneController.h"

#include "engine/async/Wait.h"
#include "engine/core/PerRun.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scenes.h"

namespace BaseFrame {
namespace {

struct Bootstrap {
    bool isLoaded = false;
};

}  // namespace

DESCRIBE(SceneController, Component) {}
DESCRIBE(InitSceneController, Component) {}

Task<> SceneController::LoadBootstrap() {
    // The flag is set as loading begins, so a second call cannot load the scene twice; it waits
    // for the next frame instead.
    if (std::exchange(PerRun<Bootstrap>().isLoaded, true)) return NextFrame();
    return Scenes::LoadAsync("Bootstrap", SceneLoadMode::Additive)->done;
}

Task<> InitSceneController::StartScene() {
    co_await SceneController::LoadBootstrap();
    if (auto* controller = GetComponent<SceneController>()) {
        controller->InitializeAsync({});
        controller->FinishTransition();
    }
}

}  // namespace BaseFrame
