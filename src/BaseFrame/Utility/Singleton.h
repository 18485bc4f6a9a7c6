#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Scenes.h"

namespace BaseFrame {

/// One plain T for the run, made on first use.
template <class T>
struct Singleton {
    static T& Instance() { return PerRun<T>(); }
};

/// The part of ComponentSingleton that does not depend on the class; name it as the base in DESCRIBE.
class ComponentSingletonBase : public Component {
    COMPONENT(ComponentSingletonBase);

protected:
    /// Takes the slot. A persistent instance that finds another one there destroys its own object instead.
    void Register(Ref<Component>& slot);
    static GameObject* CreateHost(const std::type_info& type);

    bool _isPersistant = true;
};

/// A service component with one live instance: the one in the loaded scenes, or else one made on demand.
template <class T>
class ComponentSingleton : public ComponentSingletonBase {
public:
    static T& Instance() {
        Ref<Component>& slot = PerRun<Slot>().instance;
        if (!slot) slot = Scenes::FindComponent<T>();
        if (!slot) slot = CreateHost(typeid(T))->template AddComponent<T>();
        return static_cast<T&>(*slot);
    }
    /// These two neither search nor create.
    static bool HasInstance() { return PerRun<Slot>().instance != nullptr; }
    static bool IsDestroyed() { return !HasInstance(); }

protected:
    void OnCreate() override { Register(PerRun<Slot>().instance); }

private:
    struct Slot {
        Ref<Component> instance;
    };
};

}  // namespace BaseFrame
