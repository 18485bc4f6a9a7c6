#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/scene/Object.h"

namespace Engine {

template <class T>
class Task;

namespace Detail {

class Coroutine;

/// The outcome of a task, shared by whoever produces it and whoever waits for it.
struct TaskState {
    enum class Status { Pending, Succeeded, Failed, Cancelled };

    Status status = Status::Pending;
    std::exception_ptr failure;
    bool observed = false;
    std::vector<Coroutine*> waiters;
    /// The running routine behind this state, which can be stopped from outside.
    Coroutine* routine = nullptr;

    /// Logs a failure that nobody saw.
    ~TaskState();
    void ThrowUnlessSucceeded();
    /// Resumes the waiters inside this call. False when the task had already ended.
    static bool Finish(std::shared_ptr<TaskState> state, Status status, std::exception_ptr failure = nullptr);
};

template <class T>
struct TaskStateOf : TaskState {
    std::optional<T> value;
};
template <>
struct TaskStateOf<void> : TaskState {};

/// What every coroutine of the engine has in common.
class Coroutine {
public:
    explicit Coroutine(std::shared_ptr<TaskState> state);
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    /// Cancels its present wait and every later one.
    void Stop();
    /// Does so for all that are waiting, at the end of a run.
    static void StopAll();

    /// False when there is no need to suspend.
    bool WaitFor(const std::shared_ptr<TaskState>& awaitedState);
    void ThrowIfStopped() const;
    void Resume();

    struct FinalAwaiter : std::suspend_always {
        Coroutine* coroutine;
        void await_suspend(std::coroutine_handle<>) const noexcept { coroutine->Finish(); }
    };
    FinalAwaiter final_suspend() noexcept { return {{}, this}; }
    void unhandled_exception();

protected:
    /// The first argument of a member coroutine is its object.
    template <class First, class... Rest>
    void KeepAlive(First& first, Rest&...) {
        if constexpr (requires { first.weak_from_this(); }) self = first.weak_from_this().lock();
        if constexpr (std::is_convertible_v<First*, const Object*>) selfLife = first.LifeToken();
    }
    void KeepAlive() {}

    std::shared_ptr<TaskState> state;
    std::coroutine_handle<> handle;

private:
    void Finish() noexcept;

    std::shared_ptr<const void> self;
    CancellationToken selfLife;
    std::shared_ptr<TaskState> awaited;
    TaskState::Status outcome = TaskState::Status::Succeeded;
    std::exception_ptr failure;
    bool stopped = false;
    Coroutine* older = nullptr;
    Coroutine* newer = nullptr;
};

template <class T>
struct Returning : Coroutine {
    Returning() : Coroutine(std::make_shared<TaskStateOf<T>>()) {}
    void return_value(T value) { static_cast<TaskStateOf<T>&>(*state).value.emplace(std::move(value)); }
};
template <>
struct Returning<void> : Coroutine {
    Returning();
    void return_void() {}
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState> state;
    Coroutine* waiter = nullptr;

    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> handle) {
        waiter = &handle.promise();
        return waiter->WaitFor(state);
    }
    T await_resume() {
        waiter->ThrowIfStopped();
        state->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) {
            auto& value = *static_cast<TaskStateOf<T>&>(*state).value;
            if constexpr (std::is_copy_constructible_v<T>) {
                return value;
            } else {
                return std::move(value);
            }
        }
    }
};

/// Shared by the copies of a completion source: when the last one goes, the task is cancelled.
struct SourceGuard {
    SourceGuard(std::shared_ptr<TaskState> state, const Owner& owner);
    ~SourceGuard();

    std::shared_ptr<TaskState> state;
    Subscription ownerWatch;
};

}  // namespace Detail

/// The result of an asynchronous flow. It starts at once, resumes on the main thread, and runs on whether or not
/// anybody keeps or awaits it; a failure that nobody awaits is logged. It may be copied and awaited several times.
///
/// A member coroutine of an Object keeps that object's memory alive. If the object is destroyed meanwhile and the
/// coroutine then uses a dead Ref, it ends as cancelled. Take parameters by value, and never capture in a lambda
/// coroutine. A type of your own becomes awaitable with `auto operator co_await() { return task.operator co_await();
/// }`.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::Returning<T> {
        template <class... Arguments>
        promise_type(Arguments&... arguments) {
            this->KeepAlive(arguments...);
        }
        Task get_return_object() {
            this->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->state);
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
    };

    /// A task that has already succeeded, with a default value.
    Task() : Task(std::make_shared<Detail::TaskStateOf<T>>()) {
        if constexpr (!std::is_void_v<T>) static_cast<Detail::TaskStateOf<T>&>(*state).value.emplace();
        state->status = Status::Succeeded;
    }
    explicit Task(std::shared_ptr<Detail::TaskState> state) : state(std::move(state)) {}
    /// Any task can be waited for without its value.
    template <class Other>
        requires(std::is_void_v<T> && !std::is_void_v<Other>)
    Task(const Task<Other>& other) : state(other.state) {}

    bool IsDone() const { return state->status != Status::Pending; }
    bool IsSucceeded() const { return state->status == Status::Succeeded; }
    bool IsCancelled() const { return state->status == Status::Cancelled; }
    bool IsFailed() const { return state->status == Status::Failed; }
    /// The value of a finished task; throws what ended it otherwise.
    T Result() const {
        state->ThrowUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) return *static_cast<Detail::TaskStateOf<T>&>(*state).value;
    }

    Detail::TaskAwaiter<T> operator co_await() const { return {state}; }

private:
    template <class Other>
    friend class Task;
    using Status = Detail::TaskState::Status;
    std::shared_ptr<Detail::TaskState> state;
};

/// A task that code completes by hand; waiters resume inside that call. Copies share the task, and it is cancelled
/// when the last copy goes or the owner ends. Give an owner to a source that its own waiter keeps.
template <class T = void>
class CompletionSource {
public:
    CompletionSource() : CompletionSource(Owner()) {}
    explicit CompletionSource(const Owner& owner)
        : guard(std::make_shared<Detail::SourceGuard>(std::make_shared<Detail::TaskStateOf<T>>(), owner)) {}

    Task<T> GetTask() const { return Task<T>(guard->state); }
    bool IsDone() const { return guard->state->status != Status::Pending; }

    /// These three do nothing, and answer false, when the task has already ended.
    template <class... Value>
    bool Complete(Value&&... value) const {
        if (IsDone()) return false;
        if constexpr (!std::is_void_v<T>) {
            static_cast<Detail::TaskStateOf<T>&>(*guard->state).value.emplace(std::forward<Value>(value)...);
        }
        return Detail::TaskState::Finish(guard->state, Status::Succeeded);
    }
    bool Cancel() const { return Detail::TaskState::Finish(guard->state, Status::Cancelled); }
    bool Fail(std::exception_ptr failure) const {
        return Detail::TaskState::Finish(guard->state, Status::Failed, std::move(failure));
    }

private:
    using Status = Detail::TaskState::Status;
    std::shared_ptr<Detail::SourceGuard> guard;
};

template <class T>
Task<T> CompletedTask(T value) {
    co_return value;
}

/// Ends when all have ended; then throws the first failure or cancellation among them.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    return WhenAll(std::vector<Task<>>{tasks...});
}
/// The index of the first to end, in whatever way.
Task<int> WhenAny(std::vector<Task<>> tasks);
/// True when the task succeeded, false when it was cancelled. Failures pass through.
Task<bool> UnlessCancelled(Task<> task);

/// Stops waiting when the token is cancelled; the task itself runs on.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    const CompletionSource<> cancelled(token);
    co_await WhenAny({task, cancelled.GetTask()});
    token.ThrowIfCancellationRequested();
    co_return co_await task;
}

}  // namespace Engine
