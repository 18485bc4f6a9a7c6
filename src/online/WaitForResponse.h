#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "net/packet/records/Body.h"

namespace Lurewick {

using Packet::SERVER_ERROR;

/// What a request and those who wait for it share, whatever its response type. Only the pipeline delivers through it.
class PendingResponse {
public:
    using Body = Packet::ResponseBodyBase;
    using Callback = std::function<void(const Body&)>;

    /// The lists of callbacks, in the order in which they run.
    enum class Stage { Success, AfterSuccess, ErrorWithId, Error, AfterError };

    void Add(Stage stage, Engine::Owner owner, Callback callback, SERVER_ERROR code = {});
    bool Has(Stage stage) const;

    /// Each runs its callbacks and then resumes whoever awaits. A callback that throws stops the rest and fails the
    /// wait.
    void Success(std::shared_ptr<const Body> value);
    void Error(std::shared_ptr<const Body> value);
    /// Runs no callback.
    void DefaultError(std::shared_ptr<const Body> value);
    /// For a request that will never be answered.
    void Cancel();

    const Body* Value() const { return body.get(); }
    Engine::Task<> Done() const { return done.GetTask(); }

private:
    struct Entry {
        Stage stage;
        SERVER_ERROR code;
        Engine::Owner owner;
        Callback callback;
    };

    void Deliver(std::shared_ptr<const Body> value, std::initializer_list<Stage> stages);

    std::vector<Entry> callbacks;
    std::shared_ptr<const Body> body;
    Engine::CompletionSource<> done;
};

/// The answer to a request that was sent. Copies share it; dropping it does not stop the request.
///
///     auto res = co_await Packet::Send<Packet::GetEnergyPacket>().OnSuccess(this, [this](const auto& res) { ... });
///
/// Register callbacks in the frame of the send. They take the body or nothing, run before the awaiting code resumes,
/// and are skipped once their owner has ended; leave the owner out only where they capture nothing that can go.
/// Awaiting gives the body after a success and after a delivered error alike. After a fatal error (codes 1 to 100
/// without an OnErrorWithId) no callback runs, and the wait is cancelled at the scene change.
template <class T>
class WaitForResponse {
    using Stage = PendingResponse::Stage;

public:
    /// Already answered, without a body, for code that need not ask the server. Awaiting it gives an empty body.
    static WaitForResponse NullResponse() {
        WaitForResponse answered(std::make_shared<PendingResponse>());
        answered.pending->Success(nullptr);
        return answered;
    }

    explicit WaitForResponse(std::shared_ptr<PendingResponse> pending) : pending(std::move(pending)) {}

    /// SUCCEED until the answer is there.
    SERVER_ERROR Code() const { return static_cast<SERVER_ERROR>(HasBody() ? pending->Value()->error_code : 0); }
    bool IsSuccess() const { return Code() == SERVER_ERROR::SUCCEED; }
    bool IsError() const { return !IsSuccess(); }
    bool HasBody() const { return pending->Value() != nullptr; }

    WaitForResponse OnSuccess(Engine::Owner owner, auto callback) const { return Add(Stage::Success, owner, callback); }
    WaitForResponse OnSuccessContinueWith(Engine::Owner owner, auto callback) const {
        return Add(Stage::AfterSuccess, owner, callback);
    }
    WaitForResponse OnError(Engine::Owner owner, auto callback) const { return Add(Stage::Error, owner, callback); }
    WaitForResponse OnErrorContinueWith(Engine::Owner owner, auto callback) const {
        return Add(Stage::AfterError, owner, callback);
    }
    /// One such callback, for whatever code, keeps every error of this request away from the fatal alert.
    WaitForResponse OnErrorWithId(Engine::Owner owner, SERVER_ERROR code, auto callback) const {
        return Add(Stage::ErrorWithId, owner, callback, code);
    }

    WaitForResponse OnSuccess(auto callback) const { return OnSuccess({}, callback); }
    WaitForResponse OnSuccessContinueWith(auto callback) const { return OnSuccessContinueWith({}, callback); }
    WaitForResponse OnError(auto callback) const { return OnError({}, callback); }
    WaitForResponse OnErrorContinueWith(auto callback) const { return OnErrorContinueWith({}, callback); }
    WaitForResponse OnErrorWithId(SERVER_ERROR code, auto callback) const { return OnErrorWithId({}, code, callback); }

    /// Answers with an empty body that carries the code.
    void SetResponseError(SERVER_ERROR code) const {
        const auto body = std::make_shared<T>();
        body->error_code = static_cast<int>(code);
        pending->Error(body);
    }

    Engine::Task<T> GetTask() const { return BodyOf(pending); }
    auto operator co_await() const { return GetTask().operator co_await(); }
    /// For WhenAll, and for functions that give back only the wait.
    operator Engine::Task<>() const { return pending->Done(); }

private:
    template <class Callback>
    WaitForResponse Add(Stage stage, const Engine::Owner& owner, Callback callback, SERVER_ERROR code = {}) const {
        if constexpr (std::is_constructible_v<bool, Callback> && !std::is_empty_v<Callback>)
            if (!callback) return *this;
        pending->Add(
            stage, owner,
            [callback](const PendingResponse::Body& body) mutable {
                if constexpr (std::is_invocable_v<Callback>)
                    callback();
                else
                    callback(static_cast<const T&>(body));
            },
            code);
        return *this;
    }

    static Engine::Task<T> BodyOf(std::shared_ptr<PendingResponse> pending) {
        co_await pending->Done();
        co_return pending->Value() ? static_cast<const T&>(*pending->Value()) : T{};
    }

    std::shared_ptr<PendingResponse> pending;
};

}  // namespace Lurewick
