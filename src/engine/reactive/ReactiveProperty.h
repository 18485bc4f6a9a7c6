#pragma once

#include <concepts>

#include "engine/reactive/Observable.h"

namespace Engine {

/// Makes a property that replays nothing until it is first set.
inline constexpr struct NoValueYet {
} NoValue;

/// A value and the stream of its changes. A new subscriber gets the present value at once.
template <class T>
class ReactiveProperty : public Subject<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T value) : Subject<T>(std::make_shared<State>(std::move(value))) {}
    explicit ReactiveProperty(NoValueYet) : ReactiveProperty() { Own().hasValue = false; }
    /// A copy has the value and none of the subscribers.
    ReactiveProperty(const ReactiveProperty& other) : ReactiveProperty(other.Value()) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        Set(other.Value());
        return *this;
    }

    const T& Value() const { return Own().value; }
    bool HasValue() const { return Own().hasValue; }

    /// Notifies unless the value is the one that it already has.
    void Set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (HasValue() && Value() == value) return;
        }
        SetAndNotify(std::move(value));
    }
    void SetAndNotify(T value) {
        Own().value = value;
        Own().hasValue = true;
        this->Emit(value);
    }

private:
    using Subject<T>::Emit;

    struct State : Detail::Listeners {
        explicit State(T value) : value(std::move(value)) {}
        void Attach(const Detail::LifetimePtr& lifetime, Detail::ItemHandler handler) override {
            if (hasValue) {
                const T present = value;
                AttachAndReplay(lifetime, std::move(handler), &present);
            } else {
                Listeners::Attach(lifetime, std::move(handler));
            }
        }
        T value;
        bool hasValue = true;
    };
    State& Own() const { return static_cast<State&>(this->Handlers()); }
};

}  // namespace Engine
