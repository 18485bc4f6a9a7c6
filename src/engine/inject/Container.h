#pragma once

#include <functional>
#include <unordered_map>

#include "engine/inject/Inject.h"
#include "engine/scene/GameObject.h"

namespace Engine {

/// Single instances by type and optional identifier. Binding again replaces: an Object that the container made ends
/// its life then, and so do its subscriptions.
class Container {
public:
    static Container& ForProject();
    /// Cleared at every scene change.
    static Container& ForScene();

    Container() = default;
    Container(const Container&) = delete;
    ~Container() { Drop(); }

    /// Made on first use.
    template <class T, class Made = T>
    void Bind(std::string id = {}) {
        Set(Detail::KeyOf<T>(), std::move(id), {.make = [] { return Hold<T>(std::make_shared<Made>()); }});
    }
    /// Made now.
    template <class T, class Made = T>
    T& BindNow(std::string id = {}) {
        Bind<T, Made>(id);
        return *static_cast<T*>(Find(Detail::KeyOf<T>(), id));
    }
    template <class T>
    void BindInstance(std::shared_ptr<T> instance, std::string id = {}) {
        Set(Detail::KeyOf<T>(), std::move(id), {.instance = Hold<T>(std::move(instance))});
    }
    /// An object that somebody else owns; the binding lapses when that is destroyed.
    template <class T>
    void BindObject(T* object, std::string id = {}) {
        Set(Detail::KeyOf<T>(), std::move(id), {.instance = {.pointer = object, .life = object}});
    }
    /// A component on a new persistent object, made now.
    template <class T>
    T& BindNewComponent(std::string objectName) {
        GameObject* object = GameObject::Create(std::move(objectName), nullptr, false);
        object->MakePersistent();
        T* component = object->AddComponent<T>();
        BindObject(component);
        object->SetActive(true);
        return *component;
    }

    void* Find(const Detail::TypeKey* type, std::string_view id);
    void Clear();

private:
    struct Instance {
        void* pointer = nullptr;
        std::shared_ptr<void> owned;
        Object* ownedObject = nullptr;
        CancellationToken life;
    };
    struct Binding {
        Instance (*make)() = nullptr;
        Instance instance;
        std::string id;
        bool making = false;
    };

    template <class T, class Made>
    static Instance Hold(std::shared_ptr<Made> made) {
        Instance instance{.pointer = static_cast<T*>(made.get()), .owned = made};
        if constexpr (std::is_convertible_v<Made*, Object*>) instance.ownedObject = made.get();
        return instance;
    }
    void Set(const Detail::TypeKey* type, std::string id, Binding binding);
    std::vector<Instance> Drop();

    std::unordered_multimap<const Detail::TypeKey*, Binding> bindings;
};

/// Gives a page a container of its own, which `Inject<T> field{this}` searches from anywhere below it.
class InjectionScope : public Component {
    COMPONENT(InjectionScope);

public:
    Container container;
};

}  // namespace Engine
