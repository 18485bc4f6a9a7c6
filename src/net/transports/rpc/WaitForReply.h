#pragma once

#include <mutex>

#include "net/transports/rpc/BaseClient.h"

namespace Zentrel::Client {

/// The outcome of a call that is still to come. Register callbacks before the call is made; it may be awaited at any
/// time and from any thread. Awaiters go on once the outcome is recorded and the callbacks have run.
class WaitForReplyBase : public ClientErrorDetails {
public:
    using ErrorCallback = std::function<void(const ClientErrorDetails&)>;
    using Callback = std::function<void()>;

    WaitForReplyBase(BaseClient& client, const Rpc::IRpcMethod& method)
        : ClientErrorDetails{.Method = &method}, client(client) {}

    /// Ends the wait with a failure. Like a success, it is accepted once.
    void Error(std::exception_ptr exception);
    /// Also through a reference to a base class, as a handler catches it: the outcome is read from the error itself.
    template <std::derived_from<std::exception> E>
    void Error(const E& exception) {
        Fail(InFlightOr(exception, std::make_exception_ptr(exception)), &exception);
    }

protected:
    /// Runs the outcome's own step and the finally callbacks, and then wakes the awaiters, whatever those threw.
    void Complete(const Callback& recordAndDispatch);
    /// False when the outcome is already there.
    bool TryAddAwaiter(std::coroutine_handle<> awaiter);

    std::vector<ErrorCallback> errorCallbacks;
    std::vector<std::pair<int, ErrorCallback>> errorWithStatusCodeCallbacks;
    std::vector<Callback> finallyCallbacks;

private:
    /// The error being handled when it is the one given, since a copy made through a base reference loses its type.
    static std::exception_ptr InFlightOr(const std::exception& exception, std::exception_ptr copy);
    void Fail(std::exception_ptr exception, const std::exception* error);
    void Record(const std::exception_ptr& exception, const std::exception* error);
    void OnError();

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
        Complete([&] {
            result = std::get<0>(std::tuple(value..., true));
            for (const auto& callback : successCallbacks) callback(value...);
        });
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
