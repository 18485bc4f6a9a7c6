/*
 * Loads and unloads scenes by destroying roots and calling one builder, which receives the scene's
 * name. LoadAsync only delays and gates the call to LoadNow, where the change happens in one go.
 * The builder and the scene's owner last for one run, while the roots and the active scene's name
 * live in the world.
 */
#include "engine/scene/Scenes.h"

#include "engine/async/Wait.h"
#include "engine/core/PerRun.h"
#include "engine/inject/Container.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

struct SceneState {
    std::function<void(const std::string&)> builder;
    CancellationSource life{Runtime::Token()};
};

// Progress goes from 0 to 0.9 on the next frame and to 1 once built. To hold a load back, clear
// allowActivation before that frame. Both load and name are taken by value because the coroutine
// outlives its caller's arguments.
Task<> RunLoad(std::shared_ptr<SceneLoad> load, std::string name, SceneLoadMode mode) {
    co_await NextFrame();
    load->progress = SceneLoad::ReadyProgress;
    if (!load->allowActivation) co_await WaitUntil([load] { return load->allowActivation; });
    Scenes::LoadNow(name, mode);
    load->progress = 1;
}

GameObject* FindActive(const std::function<bool(const GameObject&)>& matches) {
    for (const GameObject* root : Scenes::Roots()) {
        for (GameObject* object : root->Subtree(false)) {
            if (object->IsActiveInHierarchy() && matches(*object)) return object;
        }
    }
    return nullptr;
}

}  // namespace

void Scenes::SetBuilder(std::function<void(const std::string&)> builder) {
    PerRun<SceneState>().builder = std::move(builder);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name, SceneLoadMode mode) {
    const auto load = std::make_shared<SceneLoad>();
    load->done = RunLoad(load, std::move(name), mode);
    return load;
}

void Scenes::LoadNow(const std::string& name, SceneLoadMode mode) {
    auto& state = PerRun<SceneState>();
    // Checked before anything is destroyed, so a missing builder leaves the current scenes intact.
    if (!state.builder) throw std::logic_error("scene " + name + " cannot be loaded: no scene builder is set");
    if (mode == SceneLoadMode::Single) {
        for (GameObject* root : Roots()) {
            if (!root->persistent) DestroyImmediate(root);
        }
        // Comes after the old roots are gone: it ends what was tied to the former scene and gives
        // the new one a fresh owner before the builder runs.
        state.life.Renew(Runtime::Token());
        Container::ForScene().Clear();
        Time::SetScale(1);
    }
    std::string& active = Detail::World::Get().activeScene;
    const std::string before = std::exchange(active, name);
    // Runs even if the builder throws. Adding "B" while "A" is active makes new roots belong to
    // "B" during the build, then "A" is active again; after a single load "B" stays.
    const Finally restore([&] {
        if (mode == SceneLoadMode::Additive) active = before;
    });
    state.builder(name);
}

void Scenes::Unload(const std::string& name) {
    for (GameObject* root : Roots()) {
        if (!root->persistent && root->scene == name) DestroyImmediate(root);
    }
}

const std::string& Scenes::ActiveName() { return Detail::World::Get().activeScene; }

Owner Scenes::Token() { return PerRun<SceneState>().life.Token(); }

// Returns a copy, which lets callers destroy roots while looping over it.
std::vector<GameObject*> Scenes::Roots() {
    std::vector<GameObject*> roots;
    for (const auto& root : Detail::World::Get().roots) roots.push_back(root.get());
    return roots;
}

int Scenes::ObjectCount() {
    std::size_t count = 0;
    for (const GameObject* root : Roots()) count += root->Subtree().size();
    return static_cast<int>(count);
}

GameObject* Scenes::Find(std::string_view name) {
    return FindActive([name](const GameObject& object) { return object.Name() == name; });
}

}  // namespace Engine
