#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/async/Cancellation.h"

namespace Engine {

/// Anything that others refer to weakly or that owns subscriptions: scene objects, components, view models, services.
/// Make one with std::make_shared if it has coroutines, which then keep its memory alive while they run.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { EndLife(); }

    bool IsAlive() const { return !life->ended; }
    CancellationToken LifeToken() const { return CancellationToken(life); }
    /// Ends everything that it owns and turns every Ref to it false. For scene objects use Destroy.
    void EndLife() { Detail::Lifetime::End(life); }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Detail::Lifetime> life = std::make_shared<Detail::Lifetime>();
};

/// Thrown when an empty Ref, or one to a destroyed object, is used.
struct DeadReference : std::logic_error {
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowDeadReference(bool wasSet, const char* signature);

/// A weak reference to an Object: null once that is destroyed, and an exception when used after that.
/// It converts from and to a plain pointer, which is good until the end of the frame. T may be incomplete in headers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object), life(object ? static_cast<const Object*>(object)->life : nullptr) {}
    Ref(const std::shared_ptr<T>& object) : Ref(object.get()) {}
    template <class Derived>
        requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
    Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    T* Get() const { return life && !life->ended ? object : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!life || life->ended) ThrowDeadReference(life != nullptr, __PRETTY_FUNCTION__);
        return object;
    }
    /// Null when the object is of another type.
    template <class Other>
    Other* As() const {
        return dynamic_cast<Other*>(Get());
    }
    CancellationToken LifeToken() const {
        return life ? CancellationToken(life) : CancellationToken(static_cast<const Object*>(nullptr));
    }

private:
    T* object = nullptr;
    std::shared_ptr<Detail::Lifetime> life;
};

}  // namespace Engine
