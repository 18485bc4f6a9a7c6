/*
 * Turns the switches of a component and its object into hook calls and ties routines and tokens to
 * that state. CreateIfDue has to run before SettleEnabled, which holds OnEnable back until created
 * is set. Hooks go through RunHook, which logs an exception, so a failing hook does not stop the
 * steps after it.
 */
#include "engine/scene/Component.h"

#include <fmt/format.h>

#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"

namespace Engine {

const ComponentType& Component::StaticType() {
    static const ComponentTypeOf<Component> type("Component", nullptr, [](ComponentTypeOf<Component>& type) {
        type.Attribute("enabled", &Component::SetEnabled);
    });
    return type;
}

void Component::SetEnabled(bool value) {
    enabled = value;
    if (gameObject) SettleEnabled();
}

void Component::SetActive(bool active) const { gameObject->SetActive(active); }
bool Component::IsActiveSelf() const { return gameObject->IsActiveSelf(); }
bool Component::IsActiveInHierarchy() const { return gameObject && gameObject->IsActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (!IsAlive() || dying || !IsActiveInHierarchy()) return {};
    std::erase_if(routines, [](const NamedRoutine& entry) { return !entry.handle.IsRunning(); });
    // Stored before it starts, because Start runs the routine up to its first wait and that
    // stretch may already stop it by name.
    routines.push_back({std::string(name), routine.Handle()});
    return routine.Start(this);
}

void Component::StopRoutine(std::string_view name) {
    // Loops over a copy, so the loop stays valid if the list changes while a routine stops.
    for (const NamedRoutine& entry : std::vector(routines)) {
        if (entry.name == name) entry.handle.Stop();
    }
}

void Component::StopAllRoutines() {
    if (routines.empty()) return;
    for (const NamedRoutine& entry : std::exchange(routines, {})) entry.handle.Stop();
}

CancellationToken Component::WhileEnabled() {
    if (!enabledLife) enabledLife = LifeToken().Nest();
    return CancellationToken(enabledLife);
}

void Component::LogHookFailure(const char* hook) const {
    const std::string path = gameObject ? gameObject->Path() : "a destroyed object";
    LogCurrentFailure(fmt::format("{}::{} on {}", DescribedType().Name(), hook, path).c_str());
}

void Component::CreateIfDue() {
    if (created || dying || !IsActiveInHierarchy()) return;
    created = true;
    RunHook("OnCreate", [this] { OnCreate(); });
}

// Acts only when the wanted state differs from the settled one, so a repeated call runs no hook.
void Component::SettleEnabled() {
    const bool due = enabled && created && !dying && IsActiveInHierarchy();
    if (due == IsActiveAndEnabled()) return;
    if (due) {
        Detail::World::Get().AddEnabled(*this);
        RunHook("OnEnable", [this] { OnEnable(); });
    } else {
        Detail::World::Get().RemoveEnabled(*this);
        if (enabledLife) Detail::Lifetime::End(std::exchange(enabledLife, nullptr));
        RunHook("OnDisable", [this] { OnDisable(); });
    }
}

void Component::RunDestroyHook() {
    // Setting dying first makes SettleEnabled see the component as no longer due, so OnDisable
    // precedes OnDestroy. A second call returns at once.
    if (std::exchange(dying, true)) return;
    SettleEnabled();
    StopAllRoutines();
    if (created) RunHook("OnDestroy", [this] { OnDestroy(); });
}

}  // namespace Engine
