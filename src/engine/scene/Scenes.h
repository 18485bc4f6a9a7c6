#pragma once

#include <functional>

#include "engine/scene/GameObject.h"

namespace Engine {

enum class SceneLoadMode { Single, Additive };

/// A scene on its way in. Progress stops at 0.9 until it may be activated.
struct SceneLoad {
    static constexpr float ReadyProgress = 0.9f;

    float progress = 0;
    bool allowActivation = true;
    Task<> done;
};

/// The loaded scenes. A single load destroys every root that is not persistent, clears the scene's container and
/// resets the time scale; then the builder makes the new scene's roots.
class Scenes {
public:
    static void SetBuilder(std::function<void(const std::string& name)> builder);

    /// The change happens in a later frame.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string name, SceneLoadMode mode = SceneLoadMode::Single);
    static void LoadNow(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
    static void Unload(const std::string& name);

    /// The scene that new roots belong to.
    static const std::string& ActiveName();
    /// An owner that ends at the next single load.
    static Owner Token();

    /// Of all scenes, persistent ones included.
    static std::vector<GameObject*> Roots();
    static int ObjectCount();
    /// These two look at active objects only; null when there is none.
    static GameObject* Find(std::string_view name);
    template <class T>
    static T* FindComponent() {
        for (const GameObject* root : Roots()) {
            if (T* found = root->IsActiveSelf() ? root->GetComponentInChildren<T>() : nullptr) return found;
        }
        return nullptr;
    }
};

}  // namespace Engine
