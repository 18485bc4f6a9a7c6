/*
 * Finds, makes and replaces single instances by type key and identifier. A lookup climbs from a
 * component's own transform through the scopes above it, then asks the scene's container and last
 * the project's; the first one with a live match wins. A binding holds either a ready instance or
 * a function that makes one at the first lookup.
 */
#include "engine/inject/Container.h"

#include <fmt/format.h>

#include "engine/core/PerRun.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Members are destroyed in reverse order, so the scene's instances go while the project's
// container still exists.
struct Containers {
    Container project;
    Container scene;
};

// Cuts the type out of the signature: of "... KeyOf() [T = Foo]" it keeps what follows "T = " and
// drops the closing bracket, which leaves Foo.
std::string BindingName(const Detail::TypeKey* type, std::string_view id) {
    std::string_view name = type->signature;
    name = name.substr(name.find("T = ") + 4);
    name.remove_suffix(1);
    return id.empty() ? std::string(name) : fmt::format("{} \"{}\"", name, id);
}

}  // namespace

DESCRIBE(InjectionScope, Component) {}

Container& Container::ForProject() { return PerRun<Containers>().project; }
Container& Container::ForScene() { return PerRun<Containers>().scene; }

void* Container::Find(const Detail::TypeKey* type, std::string_view id) {
    for (auto [entry, end] = bindings.equal_range(type); entry != end; ++entry) {
        Binding& binding = entry->second;
        if (binding.id != id) continue;
        if (!binding.instance.pointer && binding.make) {
            // A constructor that asks for its own binding, directly or through another one, would
            // recurse without end. The flag is lowered even when make throws, so a later lookup
            // can try again.
            if (binding.making) throw std::logic_error(BindingName(type, id) + " is needed by its own constructor");
            binding.making = true;
            const Finally made([&] { binding.making = false; });
            binding.instance = binding.make();
        }
        // A lapsed binding counts as unbound, so FindBound goes on to the next container.
        return binding.instance.life.IsCancellationRequested() ? nullptr : binding.instance.pointer;
    }
    return nullptr;
}

void Container::Set(const Detail::TypeKey* type, std::string id, Binding binding) {
    binding.id = std::move(id);
    for (auto [entry, end] = bindings.equal_range(type); entry != end; ++entry) {
        if (entry->second.id != binding.id) continue;
        // The new binding is in place before the old object ends, so a lookup made from EndLife
        // already finds the replacement.
        const Instance old = std::exchange(entry->second, std::move(binding)).instance;
        if (old.ownedObject) old.ownedObject->EndLife();
        // Somebody up the call stack may still be using it.
        Detail::World::Get().graveyard.push_back(old.owned);
        return;
    }
    bindings.emplace(type, std::move(binding));
}

// The caller decides how long the instances stay in memory: the destructor lets go of them at
// once, Clear hands them to the graveyard.
std::vector<Container::Instance> Container::Drop() {
    std::vector<Instance> instances;
    for (const auto& [type, binding] : bindings) instances.push_back(binding.instance);
    // What ends with one of them may still ask for another.
    for (const Instance& instance : instances) {
        if (instance.ownedObject) instance.ownedObject->EndLife();
    }
    std::exchange(bindings, {}).clear();
    return instances;
}

void Container::Clear() {
    for (const Instance& instance : Drop()) Detail::World::Get().graveyard.push_back(instance.owned);
}

void* Detail::FindBound(const TypeKey* type, std::string_view id, const Component* from) {
    for (const Transform* node = from ? from->GetTransform() : nullptr; node; node = node->Parent()) {
        auto* scope = node->GetComponent<InjectionScope>();
        if (void* found = scope ? scope->container.Find(type, id) : nullptr) return found;
    }
    if (void* found = Container::ForScene().Find(type, id)) return found;
    return Container::ForProject().Find(type, id);
}

void* Detail::ResolveBound(const TypeKey* type, std::string_view id, const Component* from) {
    if (void* found = FindBound(type, id, from)) return found;
    throw DeadReference("nothing is bound as " + BindingName(type, id));
}

}  // namespace Engine
