#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine::Detail {

/// The engine's own books on the objects of this run.
struct World {
    static World& Get();

    void AddEnabled(Component& component);
    void RemoveEnabled(Component& component);
    void RunStartHooks();
    void DestroyDoomed();
    void DestroyAll();
    /// Frees what was destroyed during this frame.
    void Bury();

    /// Visits the enabled components in the order in which they were enabled; those enabled meanwhile are left out.
    template <class Visit>
    void ForEachEnabled(const char* hook, Visit visit) {
        for (std::size_t index = 0, count = enabled.size(); index < count; ++index) {
            if (Component* component = enabled[index]) component->RunHook(hook, [&] { visit(*component); });
        }
    }
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    std::vector<std::shared_ptr<GameObject>> roots;
    std::string activeScene;
    /// A disabled component leaves a null behind until the frame ends.
    std::vector<Component*> enabled;
    bool enabledHasGaps = false;
    std::vector<Ref<Component>> unstarted;
    std::vector<Ref<Object>> doomed;
    std::vector<std::shared_ptr<void>> graveyard;
};

}  // namespace Engine::Detail
