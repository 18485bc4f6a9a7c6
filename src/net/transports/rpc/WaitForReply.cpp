#include "net/transports/rpc/WaitForReply.h"

#include "net/zentrel/base/Status.h"

namespace Zentrel::Client {

void WaitForReplyBase::Error(std::exception_ptr exception) {
    PreValidations::CheckNotNull(exception, "exception");
    const std::exception* error = nullptr;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& thrown) {
        error = &thrown;  // Lives as long as the exception_ptr.
    } catch (...) {
        // Not a standard error: it has no message to record.
    }
    Fail(std::move(exception), error);
}

std::exception_ptr WaitForReplyBase::InFlightOr(const std::exception& exception, std::exception_ptr copy) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& inFlight) {
            if (&inFlight == &exception) return current;
        } catch (...) {
            // Another error is being handled.
        }
    }
    return copy;
}

void WaitForReplyBase::Fail(std::exception_ptr exception, const std::exception* error) {
    Complete([&] {
        Record(exception, error);
        OnError();
    });
}

void WaitForReplyBase::Complete(const Callback& recordAndDispatch) {
    std::unique_lock guard(lock);
    PreValidations::CheckState(!std::exchange(hasOutcome, true), "The call already has its outcome.");
    guard.unlock();

    std::exception_ptr callbackError;
    try {
        recordAndDispatch();
        for (const auto& callback : finallyCallbacks) callback();
    } catch (...) {
        callbackError = std::current_exception();
    }

    guard.lock();
    isComplete = true;
    const auto waiting = std::move(awaiters);
    guard.unlock();
    // An awaiter may destroy this object.
    for (const auto awaiter : waiting) awaiter.resume();
    if (callbackError) std::rethrow_exception(callbackError);
}

bool WaitForReplyBase::TryAddAwaiter(std::coroutine_handle<> awaiter) {
    const std::scoped_lock guard(lock);
    if (!isComplete) awaiters.push_back(awaiter);
    return !isComplete;
}

void WaitForReplyBase::Record(const std::exception_ptr& exception, const std::exception* error) {
    LastException = exception;
    StatusCode = StatusCodes::Internal;
    if (!error) return;
    ErrorMessage = error->what();
    if (const auto* coded = dynamic_cast<const ZentrelException*>(error)) StatusCode = coded->StatusCode();
    if (const auto* remote = dynamic_cast<const Rpc::RpcException*>(error)) ServerCallstack = remote->ServerCallstack;
}

void WaitForReplyBase::OnError() {
    bool matched = false;
    for (const auto& [statusCode, callback] : errorWithStatusCodeCallbacks) {
        if (statusCode != StatusCode) continue;
        matched = true;
        callback(*this);
    }
    if (!matched) {
        for (const auto& callback : errorCallbacks) callback(*this);
        if (errorCallbacks.empty() && client.DefaultErrorHandler) client.DefaultErrorHandler(client, *this);
    }
    if (client.LoggingAllApiExceptions && client.DefaultLogErrorHandler) client.DefaultLogErrorHandler(client, *this);
}

}  // namespace Zentrel::Client
