#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Object.h"

/// Opens the body of every component class that templates name, bind or clone; its DESCRIBE block goes into the .cpp
/// file (engine/scene/ComponentType.h). What follows the macro is private.
#define COMPONENT(Name)                                                                    \
public:                                                                                    \
    static const ::Engine::ComponentType& StaticType();                                    \
    const ::Engine::ComponentType& DescribedType() const override { return StaticType(); } \
                                                                                           \
private:                                                                                   \
    using Self = Name;                                                                     \
    static void Describe(::Engine::ComponentTypeOf<Name>& type)

namespace Engine {

class ComponentType;
template <class T>
class ComponentTypeOf;
class GameObject;
class Transform;
namespace Detail {
struct World;
}

/// Behaviour or data attached to a GameObject, which owns it. Include GameObject.h to use one.
class Component : public Object {
public:
    static const ComponentType& StaticType();
    virtual const ComponentType& DescribedType() const { return StaticType(); }

    /// Never null: these throw once the component is destroyed. Not to be used in a constructor.
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;

    /// Its own switch: the update hooks run only while it is on and the object is active.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return enabledSlot >= 0; }

    // Short cuts to the object.
    void SetActive(bool active) const;
    bool IsActiveSelf() const;
    bool IsActiveInHierarchy() const;
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetOrAddComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs it to its first wait. It stops when the object is deactivated, and does not start on an inactive one.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    /// An owner that ends when the component is next disabled.
    CancellationToken WhileEnabled();

protected:
    /// Once, when the object first becomes active: the whole template exists and its fields are bound by then.
    /// Children come before their parents, and every OnCreate before any OnEnable.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before its first update.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Everything that is destroyed together with it can still be used here.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    /// For a clone: takes over the state that is not in bound fields. The source is of the same class.
    virtual void CopyFrom(const Component& source) {}

private:
    friend class GameObject;
    friend struct Detail::World;
    friend void DestroyImmediate(Component* component);
    friend GameObject* Clone(const GameObject* source, Transform* parent);

    struct NamedRoutine {
        std::string name;
        RoutineHandle handle;
    };

    template <class Hook>
    void RunHook(const char* name, Hook hook) noexcept {
        try {
            hook();
        } catch (...) {
            LogHookFailure(name);
        }
    }
    void LogHookFailure(const char* hook) const;
    void CreateIfDue();
    /// Calls OnEnable or OnDisable if the switches no longer agree with the last such call.
    void SettleEnabled();
    void RunDestroyHook();

    Ref<GameObject> gameObject;
    std::vector<NamedRoutine> routines;
    std::shared_ptr<Detail::Lifetime> enabledLife;
    int enabledSlot = -1;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool dying = false;
};

}  // namespace Engine
