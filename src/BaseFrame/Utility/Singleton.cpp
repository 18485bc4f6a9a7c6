/*
 * Keeps one component per class in a slot: each component claims it on creation, and CreateHost
 * makes the object that an on-demand instance is added to.
 */
#include "BaseFrame/Utility/Singleton.h"

#include <cxxabi.h>

#include "engine/scene/ComponentType.h"

namespace BaseFrame {

DESCRIBE(ComponentSingletonBase, Component) { BIND(_isPersistant); }

void ComponentSingletonBase::Register(Ref<Component>& slot) {
    if (_isPersistant && slot && slot != this) return Destroy(GetGameObject());
    slot = this;
    if (_isPersistant) GetGameObject()->MakePersistent();
}

GameObject* ComponentSingletonBase::CreateHost(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = readable ? readable.get() : type.name();
    // Without a colon rfind gives npos, and npos + 1 is 0, so the name stays whole;
    // "BaseFrame::Foo" gives "Foo".
    return GameObject::Create(name.substr(name.rfind(':') + 1));
}

}  // namespace BaseFrame
