/*
 * Keeps the lists through which components get their hooks and objects get destroyed. An enabled
 * component knows its own slot, so disabling it only nulls that slot and a running pass goes on
 * undisturbed. Bury closes the gaps later and renumbers the slots, so it must not run inside such
 * a pass.
 */
#include "engine/scene/World.h"

#include "engine/core/PerRun.h"

namespace Engine::Detail {

World& World::Get() { return PerRun<World>(); }

void World::AddEnabled(Component& component) {
    component.enabledSlot = static_cast<int>(enabled.size());
    enabled.push_back(&component);
    if (!component.started) unstarted.emplace_back(&component);
}

void World::RemoveEnabled(Component& component) {
    // The component must be enabled at this point: a slot of -1 would index outside the list.
    enabled[std::exchange(component.enabledSlot, -1)] = nullptr;
    enabledHasGaps = true;
}

void World::RunStartHooks() {
    // The hooks may enable further components.
    for (std::size_t index = 0; index < unstarted.size(); ++index) {
        Component* component = unstarted[index];
        // A component disabled and enabled again before its start is listed twice; `started` keeps
        // OnStart to one call.
        if (!component || component->started || component->enabledSlot < 0) continue;
        component->started = true;
        component->RunHook("OnStart", [component] { component->OnStart(); });
    }
    unstarted.clear();
}

void World::DestroyDoomed() {
    for (std::size_t index = 0; index < doomed.size(); ++index) {
        Object* object = doomed[index];
        if (auto* component = dynamic_cast<Component*>(object)) {
            DestroyImmediate(component);
        } else {
            DestroyImmediate(static_cast<GameObject*>(object));
        }
    }
    doomed.clear();
}

void World::DestroyAll() {
    while (!roots.empty()) DestroyImmediate(roots.back().get());
    Bury();
}

void World::Bury() {
    while (!graveyard.empty()) std::exchange(graveyard, {}).clear();
    // Without gaps the slots are still right and the pass is saved.
    if (!std::exchange(enabledHasGaps, false)) return;
    std::erase(enabled, nullptr);
    // With a, null, b in the list, b moves from slot 2 to slot 1.
    for (int slot = 0; Component * component : enabled) component->enabledSlot = slot++;
}

void World::FixedUpdate() {
    ForEachEnabled("OnFixedUpdate", [](Component& component) {
        if (component.started) component.OnFixedUpdate();
    });
}

void World::Update() {
    ForEachEnabled("OnUpdate", [](Component& component) {
        if (component.started) component.OnUpdate();
    });
}

void World::LateUpdate() {
    ForEachEnabled("OnLateUpdate", [](Component& component) {
        if (component.started) component.OnLateUpdate();
    });
}

void World::NotifyPause(bool paused) {
    // Unlike the update hooks, this also reaches components whose OnStart has not run.
    ForEachEnabled("OnApplicationPause", [paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    ForEachEnabled("OnApplicationFocus", [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void World::NotifyQuit() {
    ForEachEnabled("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
}

}  // namespace Engine::Detail
