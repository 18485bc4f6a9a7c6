#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Time.h"

namespace Engine {

/// The item of a stream that only says "now".
struct Unit {
    bool operator==(const Unit&) const = default;
};

namespace Detail {

// Streams pass their items as untyped pointers, so that most of the machinery is compiled once.
using ItemHandler = std::function<void(const void*)>;
using LifetimePtr = std::shared_ptr<Lifetime>;

struct Stream {
    virtual ~Stream() = default;
    /// Delivers to the handler until the lifetime ends. The stream may end it.
    virtual void Attach(const LifetimePtr& lifetime, ItemHandler handler) = 0;
    Subscription Subscribe(const Owner& owner, ItemHandler handler);
};
using StreamPtr = std::shared_ptr<Stream>;

StreamPtr MakeStream(std::function<void(const LifetimePtr&, ItemHandler)> attach);
StreamPtr SkipItems(StreamPtr source, int count);
StreamPtr TakeItems(StreamPtr source, int count);
StreamPtr TakeItemsUntil(StreamPtr source, StreamPtr stop);
StreamPtr MergeItems(StreamPtr first, StreamPtr second);

/// A list of handlers that may change, or be delivered to again, during a delivery.
class Listeners : public Stream, public std::enable_shared_from_this<Listeners> {
public:
    void Attach(const LifetimePtr& lifetime, ItemHandler handler) override;
    void Deliver(const void* item);
    void Name(const Owner& owner, std::string id, Subscription subscription);
    void RemoveNamed(const Owner& owner, const std::string& id);
    void Clear();
    void Close();
    bool HasAny() const;

protected:
    void AttachAndReplay(const LifetimePtr& lifetime, ItemHandler handler, const void* item);

private:
    struct Named {
        Owner owner;
        std::string id;
        Subscription subscription;
    };
    void DropEnded();

    std::vector<LifetimePtr> entries;
    std::vector<Named> named;
    int deliveries = 0;
    bool closed = false;
};

template <class T, class Handler>
ItemHandler Untyped(Handler handler) {
    return [handler = std::move(handler)](const void* item) mutable {
        if constexpr (std::is_invocable_v<Handler&, const T&>) {
            handler(*static_cast<const T*>(item));
        } else {
            handler();
        }
    };
}

}  // namespace Detail

/// A stream of items, delivered synchronously in the order of subscription. A handler takes the item or nothing; it
/// may subscribe, unsubscribe and publish, and its failure is logged without disturbing the others.
template <class T = Unit>
class Observable {
public:
    explicit Observable(Detail::StreamPtr stream) : stream(std::move(stream)) {}

    template <class Handler>
    Subscription Subscribe(const Owner& owner, Handler handler) const {
        return stream->Subscribe(owner, Detail::Untyped<T>(std::move(handler)));
    }

    /// The next item, or a property's present value. Cancelled when the stream goes first.
    Task<T> FirstAsync(const Owner& owner = {}) const {
        const CompletionSource<T> source;
        First().Subscribe(owner, [source](const T& item) { source.Complete(item); });
        return source.GetTask();
    }

    template <class Predicate>
    Observable Where(Predicate predicate) const {
        return Through<T>([predicate](const T& item, const auto& next, const Owner&) {
            if (predicate(item)) next(&item);
        });
    }

    template <class Function>
    auto Map(Function function) const {
        using Result = std::decay_t<std::invoke_result_t<Function, const T&>>;
        return Through<Result>([function](const T& item, const auto& next, const Owner&) {
            const Result result = function(item);
            next(&result);
        });
    }

    Observable<Unit> AsUnit() const {
        return Map([](const T&) { return Unit{}; });
    }

    /// Drops an item equal to the one before it.
    Observable Distinct() const {
        return Through<T>([last = std::optional<T>()](const T& item, const auto& next, const Owner&) mutable {
            if (last && *last == item) return;
            last = item;
            next(&item);
        });
    }

    /// The previous item and the present one, from the second item on.
    auto Pairwise() const {
        return Through<std::pair<T, T>>(
            [last = std::optional<T>()](const T& item, const auto& next, const Owner&) mutable {
                const auto previous = std::exchange(last, item);
                if (!previous) return;
                const std::pair<T, T> pair(*previous, item);
                next(&pair);
            });
    }

    Observable Delay(float seconds, TimeMode mode = TimeMode::Scaled) const {
        return Through<T>([=](const T& item, const auto& next, const Owner& owner) {
            Timer::After(seconds, owner, [item, next] { next(&item); }, mode);
        });
    }

    /// The last item of each burst, once the stream has been quiet for that long.
    Observable Debounce(float seconds, TimeMode mode = TimeMode::Scaled) const {
        return Through<T>([=, pending = Subscription()](const T& item, const auto& next, const Owner& owner) mutable {
            pending.Dispose();
            pending = Timer::After(seconds, owner, [item, next] { next(&item); }, mode);
        });
    }

    Observable Skip(int count) const { return Observable(Detail::SkipItems(stream, count)); }
    Observable Take(int count) const { return Observable(Detail::TakeItems(stream, count)); }
    Observable First() const { return Take(1); }
    Observable Merge(const Observable& other) const { return Observable(Detail::MergeItems(stream, other.stream)); }
    template <class Other>
    Observable TakeUntil(const Observable<Other>& stop) const {
        return Observable(Detail::TakeItemsUntil(stream, stop.stream));
    }

protected:
    Detail::StreamPtr stream;

private:
    template <class Other>
    friend class Observable;

    /// Each subscription gets its own copy of the step, and so its own state.
    template <class Result, class Step>
    Observable<Result> Through(Step step) const {
        return Observable<Result>(Detail::MakeStream([source = stream, step](const Detail::LifetimePtr& lifetime,
                                                                             Detail::ItemHandler handler) {
            const auto next = [shared = std::make_shared<Detail::ItemHandler>(std::move(handler))](const void* item) {
                (*shared)(item);
            };
            source->Attach(lifetime, [step = step, next, owner = Owner(lifetime)](const void* item) mutable {
                step(*static_cast<const T*>(item), next, owner);
            });
        }));
    }
};

/// An event. Its subscriptions end when it goes; a copy starts with none.
template <class T = Unit>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<Detail::Listeners>()) {}
    Subject(const Subject&) : Subject() {}
    Subject& operator=(const Subject&) { return *this; }
    ~Subject() { Complete(); }

    void Emit(const T& item) const { Handlers().Deliver(&item); }
    void Emit() const
        requires std::is_same_v<T, Unit>
    {
        Emit(Unit{});
    }

    using Observable<T>::Subscribe;
    /// A subscription that can be removed by its owner and id. It replaces an earlier one with the same two.
    template <class Handler>
    void Subscribe(const Owner& owner, std::string id, Handler handler) const {
        Unsubscribe(owner, id);
        Handlers().Name(owner, std::move(id), Subscribe(owner, std::move(handler)));
    }
    void Unsubscribe(const Owner& owner, const std::string& id) const { Handlers().RemoveNamed(owner, id); }
    void UnsubscribeAll() const { Handlers().Clear(); }
    /// Ends all subscriptions and refuses later ones.
    void Complete() const { Handlers().Close(); }
    bool HasSubscribers() const { return Handlers().HasAny(); }

protected:
    explicit Subject(std::shared_ptr<Detail::Listeners> listeners) : Observable<T>(std::move(listeners)) {}
    Detail::Listeners& Handlers() const { return static_cast<Detail::Listeners&>(*this->stream); }
};

/// An event without a value.
using Signal = Subject<Unit>;

/// One item a frame, from the frame after the subscription.
Observable<> EveryFrame(FramePhase phase = FramePhase::Update);

/// What the function returns: at once, and then in every frame in which it has changed.
template <class Read>
auto Watch(Read read) {
    const Observable<> now(Detail::MakeStream([](const Detail::LifetimePtr& lifetime, Detail::ItemHandler handler) {
        const Unit unit;
        handler(&unit);
    }));
    return now.Merge(EveryFrame()).Map([read](Unit) { return read(); }).Distinct();
}

}  // namespace Engine
