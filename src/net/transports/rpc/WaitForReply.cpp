/*
 * Settles a pending call that has failed, and wakes the coroutines that await it. Error finds out
 * the kind of exception and hands its code and texts to Fail, which claims the outcome, records
 * it, wakes the awaiters and runs the callbacks. One lock guards two flags: hasOutcome is set
 * before the outcome is written, to keep out a second one, and isComplete after it, so that
 * awaiters find finished values.
 */
#include "net/transports/rpc/WaitForReply.h"

#include "net/zentrel/base/Status.h"

namespace Zentrel::Client {

void WaitForReplyBase::Error(std::exception_ptr exception) {
    // Rethrowing a null pointer is undefined behaviour, so this comes first.
    PreValidations::CheckNotNull(exception, "exception");
    try {
        // Throwing it again reveals the type. The handlers run from derived to base: with
        // ZentrelException first, an RpcException would lose its server call stack.
        std::rethrow_exception(exception);
    } catch (const Rpc::RpcException& error) {
        Fail(exception, error.StatusCode(), error.what(), error.ServerCallstack);
    } catch (const ZentrelException& error) {
        Fail(exception, error.StatusCode(), error.what(), {});
    } catch (const std::exception& error) {
        Fail(exception, StatusCodes::Internal, error.what(), {});
    } catch (...) {
        // Not a standard error: it has no message to record.
        Fail(exception, StatusCodes::Internal, {}, {});
    }
}

std::exception_ptr WaitForReplyBase::InFlightOr(const std::exception& exception, std::exception_ptr copy) {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& inFlight) {
            // The same address means that the caller is inside the handler that caught this very
            // error, so the original with its full type is kept.
            if (&inFlight == &exception) return current;
        } catch (...) {
            // Another error is being handled.
        }
    }
    return copy;
}

void WaitForReplyBase::Claim() {
    const std::scoped_lock guard(lock);
    // exchange returns the old value: false for the first caller, who passes, and true for a later
    // one, who fails before changing anything.
    PreValidations::CheckState(!std::exchange(hasOutcome, true), "The call already has its outcome.");
}

void WaitForReplyBase::WakeAwaiters() {
    std::unique_lock guard(lock);
    isComplete = true;
    // Taken under the same lock that sets isComplete, so a coroutine is either in this list or
    // turned away by TryAddAwaiter.
    const auto waiting = std::move(awaiters);
    // A resumed coroutine may take the lock again or destroy this object, so the lock is released
    // and the list is local.
    guard.unlock();
    for (const auto awaiter : waiting) awaiter.resume();
}

bool WaitForReplyBase::TryAddAwaiter(std::coroutine_handle<> awaiter) {
    const std::scoped_lock guard(lock);
    // False makes await_suspend continue at once instead of sleeping with nobody left to wake it.
    if (!isComplete) awaiters.push_back(awaiter);
    return !isComplete;
}

void WaitForReplyBase::Fail(std::exception_ptr exception, int statusCode, std::string message,
                            std::string serverCallstack) {
    Claim();
    LastException = std::move(exception);
    StatusCode = statusCode;
    ErrorMessage = std::move(message);
    ServerCallstack = std::move(serverCallstack);

    // The callbacks see the outcome as it stands now, after the awaiters have gone on.
    const ClientErrorDetails details = *this;
    // What the callbacks need is moved or copied into locals, because no member may be touched
    // after WakeAwaiters.
    BaseClient& owner = client;
    const auto byStatusCode = std::move(errorWithStatusCodeCallbacks);
    const auto general = std::move(errorCallbacks);
    const auto finally = TakeFinallyCallbacks();
    WakeAwaiters();

    bool matched = false;
    for (const auto& [code, callback] : byStatusCode) {
        if (code != details.StatusCode) continue;
        matched = true;
        callback(details);
    }
    // For status 14, every callback registered for 14 runs and the general ones do not. The
    // default handler steps in only when neither kind exists.
    if (!matched) {
        for (const auto& callback : general) callback(details);
        if (general.empty() && owner.DefaultErrorHandler) owner.DefaultErrorHandler(owner, details);
    }
    if (owner.LoggingAllApiExceptions && owner.DefaultLogErrorHandler) owner.DefaultLogErrorHandler(owner, details);
    for (const auto& callback : finally) callback();
}

}  // namespace Zentrel::Client
