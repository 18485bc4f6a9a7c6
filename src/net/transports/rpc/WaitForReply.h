#pragma once

#include <mutex>

#include "net/transports/rpc/BaseClient.h"
#include "net/zentrel/base/Status.h"

namespace Zentrel::Client {

/// The outcome of a call that is still to come. Register callbacks before the call is made; it may be awaited at any
/// time and from any thread. Awaiters go on as soon as the outcome is recorded, and the callbacks run after them.
class WaitForReplyBase : public ClientErrorDetails {
public:
    using ErrorCallback = std::function<void(const ClientErrorDetails&)>;
    using Callback = std::function<void()>;

    WaitForReplyBase(BaseClient& client, const Rpc::IRpcMethod& method)
        : ClientErrorDetails{.Method = &method}, client(client) {}

    /// Ends the wait with a failure. Like a success, it is accepted once. The error is told by its kind, as a chain of
    /// handlers for an RpcException, a ZentrelException and any other error would tell it.
    void Error(std::exception_ptr exception);
    /// The outcome follows the type that the error is given as: a general error is Internal (14) with no server call
    /// stack, whatever it is underneath; an RpcException gives its code and the server's call stack; a
    /// ZentrelException its code.
    template <std::derived_from<std::exception> E>
    void Error(const E& exception) {
        const std::exception_ptr thrown = InFlightOr(exception, std::make_exception_ptr(exception));
        if constexpr (std::derived_from<E, Rpc::RpcException>) {
            Fail(thrown, exception.StatusCode(), exception.what(), exception.ServerCallstack);
        } else if constexpr (std::derived_from<E, ZentrelException>) {
            Fail(thrown, exception.StatusCode(), exception.what(), {});
        } else {
            Fail(thrown, StatusCodes::Internal, exception.what(), {});
        }
    }

protected:
    /// Takes the one outcome that a call has; a second one fails.
    void Claim();
    /// Lets the awaiters go on. An awaiter may destroy this object, so what comes after takes nothing from it.
    void WakeAwaiters();
    std::vector<Callback> TakeFinallyCallbacks() { return std::move(finallyCallbacks); }
    /// False when the outcome is already there.
    bool TryAddAwaiter(std::coroutine_handle<> awaiter);

    std::vector<ErrorCallback> errorCallbacks;
    std::vector<std::pair<int, ErrorCallback>> errorWithStatusCodeCallbacks;
    std::vector<Callback> finallyCallbacks;

private:
    /// The error being handled when it is the one given, since a copy made through a base reference loses its type.
    static std::exception_ptr InFlightOr(const std::exception& exception, std::exception_ptr copy);
    /// Records the outcome, wakes the awaiters, and then runs the error and finally callbacks.
    void Fail(std::exception_ptr exception, int statusCode, std::string message, std::string serverCallstack);

    BaseClient& client;
    std::mutex lock;
    bool hasOutcome = false;
    bool isComplete = false;
    std::vector<std::coroutine_handle<>> awaiters;
};

/// Awaits to the result, or after a failure to its default. WaitForReply<> has none and awaits to whether it succeeded.
template <class... TResult>
    requires(sizeof...(TResult) <= 1)
class WaitForReply : public WaitForReplyBase {
public:
    using Result = std::tuple_element_t<0, std::tuple<TResult..., bool>>;
    using SuccessCallback = std::function<void(const TResult&...)>;
    using WaitForReplyBase::WaitForReplyBase;

    WaitForReply& Then(SuccessCallback callback) { return Append(successCallbacks, std::move(callback)); }
    /// Only when no callback for the very status code is there.
    WaitForReply& Catch(ErrorCallback callback) { return Append(errorCallbacks, std::move(callback)); }
    WaitForReply& Catch(int statusCode, ErrorCallback callback) {
        return Append(errorWithStatusCodeCallbacks, std::move(callback), statusCode);
    }
    WaitForReply& Finally(Callback callback) { return Append(finallyCallbacks, std::move(callback)); }

    void Success(const TResult&... value) {
        Claim();
        result = std::get<0>(std::tuple(value..., true));
        LastException = nullptr;
        const auto callbacks = std::move(successCallbacks);
        const auto finally = TakeFinallyCallbacks();
        WakeAwaiters();
        for (const auto& callback : callbacks) callback(value...);
        for (const auto& callback : finally) callback();
    }

    struct Awaiter : std::suspend_always {
        bool await_suspend(std::coroutine_handle<> awaiter) { return reply.TryAddAwaiter(awaiter); }
        Result await_resume() { return reply.result; }

        WaitForReply& reply;
    };
    Awaiter GetAwaiter() { return {{}, *this}; }
    Awaiter operator co_await() { return GetAwaiter(); }

private:
    WaitForReply& Append(auto& list, auto callback, auto... key) {
        list.emplace_back(key..., PreValidations::CheckNotNull(std::move(callback), "callback"));
        return *this;
    }

    std::vector<SuccessCallback> successCallbacks;
    Result result{};
};

}  // namespace Zentrel::Client
