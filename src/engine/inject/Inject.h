#pragma once

#include <string_view>

namespace Engine {

class Component;

namespace Detail {

/// Names a type, complete or not; its address is the type's identity.
struct TypeKey {
    const char* signature;
};
template <class T>
const TypeKey* KeyOf() {
    static const TypeKey key{__PRETTY_FUNCTION__};
    return &key;
}

void* FindBound(const TypeKey* type, std::string_view id, const Component* from);
void* ResolveBound(const TypeKey* type, std::string_view id, const Component* from);

}  // namespace Detail

/// What the scene's container, or else the project's, has bound as T. Throws when neither has one.
template <class T>
T& Resolve(std::string_view id = {}) {
    return *static_cast<T*>(Detail::ResolveBound(Detail::KeyOf<T>(), id, nullptr));
}

template <class T>
T* TryResolve(std::string_view id = {}) {
    return static_cast<T*>(Detail::FindBound(Detail::KeyOf<T>(), id, nullptr));
}

/// A dependency as a field: `Inject<PlayerViewModel> _playerVm;`. It is looked up at each use, so it works in any
/// class, follows a rebinding, and needs T only forward-declared. With `{this}`, a component searches the scopes
/// above it first.
template <class T>
class Inject {
public:
    Inject() = default;
    explicit Inject(const char* id) : id(id) {}
    explicit Inject(const Component* from, const char* id = "") : from(from), id(id) {}

    T* operator->() const { return static_cast<T*>(Detail::ResolveBound(Detail::KeyOf<T>(), id, from)); }
    T& operator*() const { return *operator->(); }
    /// Null when nothing is bound.
    T* Get() const { return static_cast<T*>(Detail::FindBound(Detail::KeyOf<T>(), id, from)); }

private:
    const Component* from = nullptr;
    std::string_view id;
};

}  // namespace Engine
