#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Object;

/// Thrown into a task whose wait was cancelled. It is a normal end, never logged, and on purpose no std::exception:
/// a handler for failures lets it pass.
struct OperationCancelled {};

/// Logs the exception being handled, unless it is a cancellation.
void LogCurrentFailure(const char* where);

/// Runs a callback so that its failure is logged and stops nothing else.
template <class Action>
void RunGuarded(const char* where, Action&& action) noexcept {
    try {
        action();
    } catch (...) {
        LogCurrentFailure(where);
    }
}

/// Runs an action when the scope is left, whichever way: `Finally unlock([this] { busy = false; });`
template <class Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : action(std::move(action)) {}
    Finally(const Finally&) = delete;
    ~Finally() { RunGuarded("clean-up", action); }

private:
    Action action;
};

namespace Detail {

/// One lifetime. Those nested in it end with it.
struct Lifetime {
    bool ended = false;
    std::function<void()> onEnd;
    /// Released at the end; a subscription keeps its handler here.
    std::shared_ptr<void> held;
    std::vector<std::shared_ptr<Lifetime>> nested;

    static void End(std::shared_ptr<Lifetime> lifetime);
};

}  // namespace Detail

class Subscription;

/// Tells when something is over. Any Object, as `this` or as a Ref, converts to the token of its own life, so one
/// parameter serves for both "the owner" and "cancel by this". The default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    CancellationToken(const Object* object);
    template <class Handle>
        requires requires(const Handle& handle) { handle.LifeToken(); }
    CancellationToken(const Handle& handle) : CancellationToken(handle.LifeToken()) {}
    explicit CancellationToken(std::shared_ptr<Detail::Lifetime> lifetime) : lifetime(std::move(lifetime)) {}

    bool IsCancellationRequested() const { return lifetime && lifetime->ended; }
    void ThrowIfCancellationRequested() const;
    /// Calls back on cancellation; at once when that has already happened.
    Subscription Register(std::function<void()> callback) const;
    /// A new lifetime that ends with this one at the latest.
    std::shared_ptr<Detail::Lifetime> Nest() const;

    bool operator==(const CancellationToken&) const = default;
    /// The same for tokens of one lifetime, for sets of them.
    const void* Identity() const { return lifetime.get(); }

private:
    std::shared_ptr<Detail::Lifetime> lifetime;
};

/// What a subscription, timer, tween or callback ends with: `this`, a Ref, or any token.
using Owner = CancellationToken;

/// Copies share one state. Dropping a source does not cancel it.
class CancellationSource {
public:
    CancellationSource() : CancellationSource(CancellationToken()) {}
    /// Also cancelled when the given token is, or either of the two.
    explicit CancellationSource(const CancellationToken& parent) : lifetime(parent.Nest()) {}
    CancellationSource(const CancellationToken& first, const CancellationToken& second);

    CancellationToken Token() const { return CancellationToken(lifetime); }
    bool IsCancellationRequested() const { return lifetime->ended; }
    void Cancel() const { Detail::Lifetime::End(lifetime); }
    /// Cancels what was started so far and returns a fresh token, nested in the given one.
    CancellationToken Renew(const CancellationToken& parent = {});

private:
    std::shared_ptr<Detail::Lifetime> lifetime;
};

/// Ends a subscription or timer before its owner does. Dropping the handle changes nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<Detail::Lifetime> lifetime) : lifetime(std::move(lifetime)) {}

    bool IsActive() const { return lifetime && !lifetime->ended; }
    void Dispose() const;

private:
    std::shared_ptr<Detail::Lifetime> lifetime;
};

}  // namespace Engine
