#pragma once

#include <condition_variable>
#include <coroutine>
#include <future>
#include <memory>
#include <mutex>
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
    T Get() && {
        const auto handover = std::make_shared<Handover>();
        RunDetached(std::move(*this), handover);
        return static_cast<T>(handover->Take());
    }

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

    /// The outcome for Get. The caller takes it whole, its error included, so that the last of it is released on the
    /// caller's thread and not on the thread that ran the task, while the caller may still be looking at the error.
    struct Handover {
        void set_value(Value result = {}) {
            Finish([&] { value = std::move(result); });
        }
        void set_exception(std::exception_ptr failure) {
            Finish([&] { error = std::move(failure); });
        }

        Value Take() {
            std::unique_lock guard(lock);
            finished.wait(guard, [this] { return value || error; });
            if (std::exception_ptr failure = std::exchange(error, nullptr)) {
                guard.unlock();
                std::rethrow_exception(std::move(failure));
            }
            return std::move(*value);
        }

    private:
        void Finish(const auto& store) {
            {
                const std::scoped_lock guard(lock);
                store();
            }
            finished.notify_all();
        }

        std::mutex lock;
        std::condition_variable finished;
        std::optional<Value> value;
        std::exception_ptr error;
    };

    explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

    static std::promise<T>& Of(std::promise<T>& outcome) { return outcome; }
    static Handover& Of(const std::shared_ptr<Handover>& outcome) { return *outcome; }

    template <class Outcome>
    static Detached RunDetached(Task task, Outcome outcome) {
        std::exception_ptr error;
        try {
            // The task is moved out so that all it holds is released before the outcome is known.
            if constexpr (std::is_void_v<T>) {
                co_await Task(std::move(task));
                Of(outcome).set_value();
            } else {
                T result = co_await Task(std::move(task));
                Of(outcome).set_value(std::move(result));
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (error) Of(outcome).set_exception(std::move(error));
    }

    std::coroutine_handle<promise_type> coroutine;
    std::optional<Value> ready;
};

}  // namespace Zentrel
