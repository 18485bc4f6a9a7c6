#pragma once

#include <optional>

#include "BaseFrame/Navigation/Configuration.h"
#include "engine/scene/GameObject.h"

namespace BaseFrame {

/// Sits on a root object of its scene. The navigation initialises the scene through it and asks it for the root page.
class SceneController : public Component {
    COMPONENT(SceneController);

public:
    /// Loads the shared scene "Bootstrap" beside the others, once a run.
    static Task<> LoadBootstrap();

    /// Fills the scene's container, as soon as the scene exists.
    virtual void InstallBindings() {}
    virtual Task<> InitializeAsync(Parameters parameters) { return {}; }
    /// A scene's own clean-up; the navigation does not call it, and no scene needs one yet.
    virtual void Finalized() {}
    /// The scene change is over, its transition included.
    virtual void FinishTransition() {}
    /// Nothing for a scene without a root page.
    virtual std::optional<Configuration> GetRootViewConfiguration() { return std::nullopt; }

protected:
    void OnCreate() override { InstallBindings(); }
};

/// Starts a scene that the navigation did not load: the first one, or a test scene. It sits beside the controller.
class InitSceneController : public Component {
    COMPONENT(InitSceneController);

protected:
    void OnStart() override { StartScene(); }

private:
    Task<> StartScene();
};

}  // namespace BaseFrame
