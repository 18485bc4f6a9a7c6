#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// A node of the scene, with its components. The scene owns it: keep a Ref, never a pointer, beyond the frame.
class GameObject final : public Object {
public:
    /// Create it inactive to finish a whole hierarchy before any creation hook runs.
    template <class TransformType = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true) {
        return Create(std::make_shared<TransformType>(), std::move(name), parent, active);
    }
    static GameObject* Create(std::shared_ptr<Transform> transform, std::string name, Transform* parent, bool active);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform* GetTransform() const { return transform; }
    /// Its names from the root down, for messages.
    std::string Path() const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    /// Cameras draw chosen layers only.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    /// Lets the root of this object outlive scene changes.
    void MakePersistent();

    template <class T, class... Arguments>
    T* AddComponent(Arguments&&... arguments) {
        const auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        AddComponent(component);
        return component.get();
    }
    Component* AddComponent(std::shared_ptr<Component> component);
    /// The transform comes first.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    /// T is a component class or an interface. Null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> all;
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
        }
        return all;
    }
    /// These three search the object itself too.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = transform; node; node = node->Parent()) {
            if (T* found = node->GetGameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        for (const GameObject* object : Subtree(includeInactive)) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const GameObject* object : Subtree(includeInactive)) {
            for (T* found : object->GetComponents<T>()) all.push_back(found);
        }
        return all;
    }
    /// Itself and its descendants, parents first.
    std::vector<GameObject*> Subtree(bool includeInactive = true) const;

private:
    friend class Transform;
    friend class Scenes;
    friend void DestroyImmediate(GameObject* object);
    friend void DestroyImmediate(Component* component);

    void SettleActive();
    void CollectActiveChanges(bool parentActive, std::vector<Component*>& affected);
    void TearDown();

    std::string name;
    std::string tag;
    /// Of a root only.
    std::string scene;
    Transform* transform = nullptr;
    std::vector<std::shared_ptr<Component>> components;
    int layer = 0;
    bool activeSelf = false;
    bool activeInHierarchy = false;
    bool persistent = false;
    bool dying = false;
};

/// Destroys at the end of the frame, or after that much scaled time. Null is ignored.
void Destroy(GameObject* object, float delay = 0);
/// Removes the one component and leaves its object.
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

/// Copies a live subtree without its subscriptions. References inside it point into the copy.
GameObject* Clone(const GameObject* source, Transform* parent);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Clone(const T* source, Transform* parent) {
    return Clone(source->GetGameObject(), parent)->template GetComponent<T>();
}
template <class T>
T* Clone(const Ref<T>& source, Transform* parent) {
    return Clone(&*source, parent);
}

inline GameObject* Component::GetGameObject() const { return &*gameObject; }
inline Transform* Component::GetTransform() const { return gameObject->GetTransform(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetOrAddComponent() const {
    return gameObject->GetOrAddComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
