#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Zentrel {

/// A list of handlers that any thread may change, a running handler included. A change replaces the whole list, so
/// raising holds no lock and calls the handlers that were there when it began.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint64_t;

    Subscription Subscribe(Handler handler) {
        const std::scoped_lock guard(lock);
        auto changed = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
        changed->emplace_back(++lastSubscription, std::move(handler));
        handlers = std::move(changed);
        return lastSubscription;
    }

    void Unsubscribe(Subscription subscription) {
        const std::scoped_lock guard(lock);
        if (!handlers) return;
        auto changed = std::make_shared<List>(*handlers);
        std::erase_if(*changed, [&](const auto& entry) { return entry.first == subscription; });
        handlers = changed->empty() ? nullptr : std::move(changed);
    }

    void Clear() {
        const std::scoped_lock guard(lock);
        handlers.reset();
    }

    bool HasHandlers() const { return Snapshot() != nullptr; }

    void Raise(Args... args) const {
        if (const auto list = Snapshot()) {
            for (const auto& entry : *list) entry.second(args...);
        }
    }

private:
    using List = std::vector<std::pair<Subscription, Handler>>;

    std::shared_ptr<const List> Snapshot() const {
        const std::scoped_lock guard(lock);
        return handlers;
    }

    mutable std::mutex lock;
    std::shared_ptr<const List> handlers;
    Subscription lastSubscription = 0;
};

}  // namespace Zentrel
