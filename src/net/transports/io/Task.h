#pragma once

#include <coroutine>
#include <future>
#include <optional>
#include <stop_token>
#include <utility>
#include <variant>

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

using CancellationToken = std::stop_token;

class OperationCanceledException : public Exception {
public:
    OperationCanceledException() : Exception("The operation was cancelled.") {}
};

inline void ThrowIfCancelled(const CancellationToken& token) {
    if (token.stop_requested()) throw OperationCanceledException();
}

/// An asynchronous operation of the transports. It begins when it is awaited or started, and after a wait it goes on on
/// an I/O thread. Its object and buffers must live until it ends. A call whose result is at hand makes no coroutine,
/// and may throw before it returns its task.
template <class T = void>
class [[nodiscard]] Task {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct ReturnsValue {
        void return_value(Value result) { value = std::move(result); }
        std::optional<Value> value;
    };
    struct ReturnsNothing {
        void return_void() { value.emplace(); }
        std::optional<Value> value;
    };

public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, ReturnsNothing, ReturnsValue> {
        struct ResumeAwaiter : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> ended) noexcept {
                return ended.promise().awaiter;
            }
        };

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ResumeAwaiter final_suspend() noexcept { return {}; }
        void unhandled_exception() { error = std::current_exception(); }

        std::coroutine_handle<> awaiter;
        std::exception_ptr error;
    };

    static Task Completed(Value result = {}) {
        Task task(nullptr);
        task.ready = std::move(result);
        return task;
    }

    Task(Task&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)), ready(std::move(other.ready)) {}
    ~Task() {
        if (coroutine) coroutine.destroy();
    }

    /// Runs it without awaiting it. The future may be dropped.
    std::future<T> Start() && {
        std::promise<T> outcome;
        auto future = outcome.get_future();
        RunDetached(std::move(*this), std::move(outcome));
        return future;
    }
    /// Blocks the calling thread, which should not be an I/O thread.
    T Get() && { return std::move(*this).Start().get(); }

    bool await_ready() const { return !coroutine; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) {
        coroutine.promise().awaiter = awaiter;
        return coroutine;
    }
    T await_resume() {
        if (coroutine && coroutine.promise().error) std::rethrow_exception(coroutine.promise().error);
        return static_cast<T>(std::move(coroutine ? *coroutine.promise().value : *ready));
    }

private:
    struct Detached {
        struct promise_type {
            Detached get_return_object() { return {}; }
            std::suspend_never initial_suspend() { return {}; }
            std::suspend_never final_suspend() noexcept { return {}; }
            void return_void() {}
            void unhandled_exception() { std::terminate(); }
        };
    };

    explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

    static Detached RunDetached(Task task, std::promise<T> outcome) {
        std::exception_ptr error;
        try {
            // The task is moved out so that all it holds is released before the outcome is known.
            if constexpr (std::is_void_v<T>) {
                co_await Task(std::move(task));
                outcome.set_value();
            } else {
                T result = co_await Task(std::move(task));
                outcome.set_value(std::move(result));
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (error) outcome.set_exception(std::move(error));
    }

    std::coroutine_handle<promise_type> coroutine;
    std::optional<Value> ready;
};

}  // namespace Zentrel
