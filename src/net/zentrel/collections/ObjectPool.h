#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/runtime/TimedLock.h"

namespace Zentrel {

template <class T>
class IPooledObject {
public:
    using ReturnAction = std::function<void(std::shared_ptr<T>)>;

    virtual ~IPooledObject() = default;
    /// The action is good for as long as the pool lives.
    virtual void SetReturnToPoolAction(ReturnAction returnAction) = 0;
    virtual void Dispose() = 0;
};

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual std::shared_ptr<T> Rent() = 0;
    virtual void Return(std::shared_ptr<T> item) = 0;
    virtual void Dispose() = 0;
};

/// A pool with a cache for each thread. Items move between a cache and the shared queue in batches, and a thread that
/// found the shared queue empty, or full, stays away from it for a batch's worth of calls.
template <class T>
    requires std::derived_from<T, IPooledObject<T>>
class DefaultObjectPool final : public IObjectPool<T> {
public:
    using Item = std::shared_ptr<T>;

    DefaultObjectPool(std::function<Item()> itemFactory, int sharedCapacity, int threadLocalCapacity)
        : sharedCapacity(sharedCapacity),
          threadLocalCapacity(threadLocalCapacity),
          rentLimit(threadLocalCapacity == 1 ? 1 : threadLocalCapacity / 2) {
        PreValidations::CheckArgument(sharedCapacity >= 0 && threadLocalCapacity >= 0,
                                      "A capacity cannot be negative.");
        this->itemFactory = PreValidations::CheckNotNull(std::move(itemFactory), "itemFactory");
    }

    Item Rent() override {
        ThreadLocalData& local = Local();
        Item item = Take(local.Queue);
        if (!item && local.CreateBudget-- < 1) item = Refill(local);
        if (!item) item = itemFactory();
        item->SetReturnToPoolAction([this](Item returned) { Return(std::move(returned)); });
        return item;
    }

    void Return(Item item) override {
        PreValidations::CheckNotNull(item, "item");
        ThreadLocalData& local = Local();
        if (std::ssize(local.Queue) < threadLocalCapacity && !disposed) return local.Queue.push_back(std::move(item));
        if (local.DisposeBudget < 1 && Spill(local, item)) return;
        --local.DisposeBudget;
        item->Dispose();
    }

    /// Disposes the shared items, and from now on every item that is returned.
    void Dispose() override {
        const std::scoped_lock guard(lock);
        disposed = true;
        while (const Item item = Take(sharedQueue)) item->Dispose();
    }

private:
    struct ThreadLocalData {
        std::deque<Item> Queue;
        int CreateBudget = 0;
        int DisposeBudget = 0;
    };

    static Item Take(std::deque<Item>& queue) {
        if (queue.empty()) return nullptr;
        Item item = std::move(queue.front());
        queue.pop_front();
        return item;
    }

    /// The pool owns the caches. A thread's entry expires with the pool, so another pool at this address gets a new
    /// one.
    ThreadLocalData& Local() {
        thread_local std::unordered_map<const DefaultObjectPool*, std::weak_ptr<ThreadLocalData>> ofThread;
        if (const auto local = ofThread[this].lock()) return *local;
        std::erase_if(ofThread, [](const auto& entry) { return entry.second.expired(); });
        const std::scoped_lock guard(lock);
        ofThread[this] = caches.emplace_back(std::make_shared<ThreadLocalData>());
        return *caches.back();
    }

    Item Refill(ThreadLocalData& local) {
        const std::scoped_lock guard(lock);
        Item item = Take(sharedQueue);
        for (local.CreateBudget = rentLimit; local.CreateBudget > 0 && !sharedQueue.empty(); --local.CreateBudget) {
            local.Queue.push_back(Take(sharedQueue));
        }
        return item;
    }

    bool Spill(ThreadLocalData& local, const Item& item) {
        const auto guard = TimedLock::Lock(lock);
        int moved = 0;
        for (; moved <= rentLimit && std::ssize(sharedQueue) < sharedCapacity && !disposed; ++moved) {
            sharedQueue.push_back(moved == 0 ? item : Take(local.Queue));
        }
        local.DisposeBudget = rentLimit - moved + 1;
        return moved > 0;
    }

    LockObject lock;
    std::function<Item()> itemFactory;
    std::deque<Item> sharedQueue;
    std::deque<std::shared_ptr<ThreadLocalData>> caches;
    int sharedCapacity;
    int threadLocalCapacity;
    int rentLimit;
    std::atomic<bool> disposed = false;
};

}  // namespace Zentrel
