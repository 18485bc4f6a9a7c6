#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/zentrel/base/PreValidations.h"

// Countdowns that their owner advances by hand. Times are in milliseconds.
namespace Zentrel {

class ITickable {
public:
    virtual ~ITickable() = default;

    virtual const std::string& Name() const = 0;
    /// An expired tickable does nothing more, and its list drops it.
    virtual bool IsExpired() const = 0;
    virtual void SetExpired(bool value) = 0;
    virtual void Update(int deltaTime) = 0;
};

/// Calls back once, after a delay.
class Tickable : public ITickable {
public:
    using Action = std::function<void()>;
    using ElapsedAction = std::function<void(int elapsed)>;

    Tickable(std::string name, int startDelay, Action callback);

    const std::string& Name() const override { return name; }
    bool IsExpired() const override { return isExpired; }
    void SetExpired(bool value) override { isExpired = value; }
    void Update(int deltaTime) final {
        if (!isExpired) Advance(deltaTime);
    }
    virtual std::string ToString() const;

protected:
    Tickable(std::string name, int startDelay);
    virtual void Advance(int deltaTime);
    void Finish();

    std::string name;
    int startDelay;
    int elapsed = 0;
    Action callback;

private:
    bool isExpired = false;
};

/// Calls back after its start delay, with the overshoot, and then at every interval, with the time that has passed.
class LoopingTickable : public Tickable {
public:
    LoopingTickable(std::string name, int interval, ElapsedAction callback)
        : LoopingTickable(std::move(name), 0, interval, std::move(callback)) {}
    LoopingTickable(std::string name, int startDelay, int interval, ElapsedAction callback);
    std::string ToString() const override;

private:
    void Advance(int deltaTime) override;

    int interval;
    ElapsedAction loopCallback;
};

/// Calls back when its time is up and, optionally, at an interval until then.
class TimeoutTickable : public Tickable {
public:
    TimeoutTickable(std::string name, int timeout, Action callback)
        : TimeoutTickable(std::move(name), 0, nullptr, timeout, std::move(callback)) {}
    TimeoutTickable(std::string name, int interval, ElapsedAction loopCallback, int timeout, Action callback);

    void Reset() { elapsed = 0; }
    std::string ToString() const override;

private:
    void Advance(int deltaTime) override;

    int timeout;
    int interval;
    int elapsedLoop = 0;
    ElapsedAction loopCallback;
};

/// Asks for a ping at every interval, except while it is timing the answer to one.
class PingTickable : public Tickable {
public:
    PingTickable(int interval, int timeout, ElapsedAction updateCallback, Action timeoutCallback);

    void StartTimeout() { enableTimeout = true; }
    void StopTimeout();

private:
    void Advance(int deltaTime) override;

    int timeout;
    int interval;
    int elapsedUpdate;
    bool enableTimeout = false;
    ElapsedAction updateCallback;
};

/// Calls back at periods that double, up to a limit.
class ExponentTickable : public Tickable {
public:
    ExponentTickable(std::string name, int limit, Action callback)
        : ExponentTickable(std::move(name), 1000, limit, std::move(callback)) {}
    ExponentTickable(std::string name, int initial, int limit, Action callback);
    std::string ToString() const override;

private:
    void Advance(int deltaTime) override;

    int limit;
    int exponentialTime;
};

/// Advances tickables together. Callbacks run under the list's lock and may change the list: what they add waits for
/// the next update, and what they remove is skipped at once.
template <std::derived_from<ITickable> T>
class BasicTickableList {
public:
    std::string Add(std::shared_ptr<T> item) {
        const std::scoped_lock guard(lock);
        return pending.emplace_back(PreValidations::CheckNotNull(std::move(item), "item"))->Name();
    }

    bool Remove(const std::shared_ptr<T>& item) {
        PreValidations::CheckNotNull(item, "item");
        return RemoveWhere([wanted = item.get()](const auto& other) { return other.get() == wanted; });
    }
    bool Remove(const std::string& name) {
        return RemoveWhere([name](const auto& item) { return item->Name() == name; });
    }

    void Clear() {
        const std::scoped_lock guard(lock);
        pending.clear();
        for (const auto& item : active) item->SetExpired(true);
    }

    /// An expired tickable counts until the next update drops it.
    bool Exists(const std::string& name) const {
        const std::scoped_lock guard(lock);
        const auto named = [&](const auto& item) { return item->Name() == name; };
        return std::ranges::any_of(active, named) || std::ranges::any_of(pending, named);
    }

    void ForEach(const std::function<void(T&)>& action) {
        const std::scoped_lock guard(lock);
        // By index and with a reference of its own, because the action may even update the list.
        for (size_t index = 0; index < active.size(); ++index) action(*std::shared_ptr(active[index]));
    }

    void Update(int deltaTime) {
        const std::scoped_lock guard(lock);
        active.insert(active.end(), pending.begin(), pending.end());
        pending.clear();
        std::erase_if(active, [](const auto& item) { return item->IsExpired(); });
        ForEach([deltaTime](T& item) { item.Update(deltaTime); });
    }

protected:
    mutable std::recursive_mutex lock;

private:
    bool RemoveWhere(auto matches) {
        const std::scoped_lock guard(lock);
        bool found = false;
        for (const auto& item : active) {
            if (!matches(item)) continue;
            item->SetExpired(true);
            found = true;
        }
        // Both lists, or an expired namesake would shield one that is still waiting.
        return std::erase_if(pending, matches) > 0 || found;
    }

    std::vector<std::shared_ptr<T>> active;
    std::vector<std::shared_ptr<T>> pending;
};

class TickableList : public BasicTickableList<Tickable> {
public:
    /// Null is ignored. With `replace`, it takes the place of those with its name.
    void Add(std::shared_ptr<Tickable> tickable, bool replace = false);
};

/// Runs actions once, each after its delay.
class PostEventList {
public:
    void Add(Tickable::Action func, int delay);
    template <class Param>
    void Add(std::type_identity_t<std::function<void(Param)>> func, Param param, int delay) {
        if (func) Add([func = std::move(func), param = std::move(param)] { func(param); }, delay);
    }
    void Update(int deltaTime) { list.Update(deltaTime); }
    void Clear() { list.Clear(); }

private:
    TickableList list;
};

/// Answers whether a period has passed. Its times are in seconds.
class PeriodicAlaram {
public:
    explicit PeriodicAlaram(float interval) : interval(interval) {}

    bool Update(float deltaTime);
    bool IsTimeToDo() const { return timeTodo; }
    /// The time left is scaled along.
    void SetInterval(float value);
    void Reset();

private:
    float cooltime = 0;
    float interval;
    bool timeTodo = false;
};

}  // namespace Zentrel
