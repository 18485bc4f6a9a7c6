#pragma once

#include "engine/async/Task.h"

namespace Engine {

/// A running routine. Dropping the handle changes nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Detail::TaskState> state) : state(std::move(state)) {}

    bool IsRunning() const { return state && state->routine; }
    /// Ends it at its present wait, with the routines nested in it. One that stops itself runs on to its next wait.
    void Stop() const;
    /// Ends with the routine, as cancelled if that was stopped.
    Task<> GetTask() const { return state ? Task<>(state) : Task<>(); }
    auto operator co_await() const { return GetTask().operator co_await(); }

private:
    std::shared_ptr<Detail::TaskState> state;
};

/// A coroutine that, unlike a Task, can be stopped from outside, and so needs no token in its waits. It does nothing
/// until it is given to Component::StartRoutine, started with an owner, or awaited inside another coroutine.
class [[nodiscard]] Routine {
public:
    struct promise_type : Detail::Returning<void> {
        template <class... Arguments>
        promise_type(Arguments&... arguments) {
            KeepAlive(arguments...);
        }
        Routine get_return_object() {
            const auto own = std::coroutine_handle<promise_type>::from_promise(*this);
            handle = own;
            state->routine = this;
            return Routine(own, state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
    };

    Routine(Routine&& other) : unstarted(std::exchange(other.unstarted, nullptr)), state(other.state) {}
    ~Routine();

    RoutineHandle Handle() const { return RoutineHandle(state); }
    /// Runs it to its first wait, and stops it when the owner ends.
    RoutineHandle Start(const Owner& owner);

    struct Awaiter : Detail::TaskAwaiter<void> {
        Routine* routine;
        template <class Promise>
        bool await_suspend(std::coroutine_handle<Promise> handle) {
            waiter = &handle.promise();
            waiter->ThrowIfStopped();
            routine->Start({});
            return waiter->WaitFor(state);
        }
    };
    Awaiter operator co_await() { return {{state}, this}; }

private:
    Routine(std::coroutine_handle<> handle, std::shared_ptr<Detail::TaskState> state)
        : unstarted(handle), state(std::move(state)) {}

    std::coroutine_handle<> unstarted;
    std::shared_ptr<Detail::TaskState> state;
};

}  // namespace Engine
