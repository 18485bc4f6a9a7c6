#pragma once

#include "net/transports/channel/BaseChannel.h"
#include "net/transports/rpc/RpcMessage.h"

namespace Zentrel::Client {

class BaseClient;
class CallContext;
using CallContextPtr = std::shared_ptr<CallContext>;

/// The outcome of a call, as error callbacks see it.
struct ClientErrorDetails {
    bool Succeeded() const { return StatusCode == 0; }
    bool Failed() const { return !Succeeded(); }

    int StatusCode = 0;
    std::string ErrorMessage;
    std::string ServerCallstack;
    std::exception_ptr LastException;
    const Rpc::IRpcMethod* Method = nullptr;
};

/// Runs a call through its context's filters, the first outermost, and then through its client.
struct ClientFilteredInvoker {
    /// The rest of a chain. It is only a position, so a chain of any length allocates nothing.
    struct Next {
        Task<CallContextPtr> operator()(CallContextPtr context) const {
            return InvokeAsyncRecursive(index, std::move(context));
        }
        int index;
    };

    static Task<CallContextPtr> InvokeAsync(CallContextPtr context) {
        return InvokeAsyncRecursive(-1, std::move(context));
    }
    /// Goes on behind the filter at the index.
    static Task<CallContextPtr> InvokeAsyncRecursive(int index, CallContextPtr context);
};

/// Acts before and after the rest of a call, which it may also give another context or leave out.
class IClientFilter {
public:
    virtual ~IClientFilter() = default;
    virtual Task<CallContextPtr> InvokeAsync(CallContextPtr context, ClientFilteredInvoker::Next next) = 0;
};

struct ClientEnvironment {
    /// Headers for every call of the process. Set them before the calls begin.
    static Metadata& GlobalMetadata();
};

struct ClientOptions {
    std::string ToString() const;

    Metadata PerClientDefaultMetadata;
    bool SendRpcNames = false;
    std::vector<std::shared_ptr<IClientFilter>> Filters;
};

struct CallOptions {
    CallOptions WithMetadata(Zentrel::Metadata value) const { return {std::move(value), Timeout, CancellationToken}; }
    CallOptions WithTimeout(TimeSpan value) const { return {Metadata, value, CancellationToken}; }
    CallOptions WithCancellationToken(Zentrel::CancellationToken value) const {
        return {Metadata, Timeout, std::move(value)};
    }

    std::optional<Zentrel::Metadata> Metadata;
    /// For filters; the client does not act on it.
    std::optional<TimeSpan> Timeout;
    Zentrel::CancellationToken CancellationToken;
};

/// One call, from its request to its response. Its client and its method must outlive it.
class CallContext {
public:
    using Transform = std::function<Bytes(Bytes)>;
    /// Turns RawResponse into Response.
    using Handler = std::function<void(CallContext&)>;

    CallContext(const Rpc::IRpcMethod& method, BaseClient& client, uint32_t xid,
                std::shared_ptr<IGeneratedStruct> request, Handler responseHandler = {},
                Zentrel::Client::CallOptions options = {});

    static Bytes PassthruTransform(Bytes data) { return data; }
    const Transform& GetRawRequestTransform() const { return rawRequestTransform; }
    const Transform& GetRawResponseTransform() const { return rawResponseTransform; }
    /// These add to a chain. Added as A and B, they run A then B on a request and B then A on a reply.
    void SetRawRequestTransform(Transform transform);
    void SetRawResponseTransform(Transform transform);
    /// These replace it.
    void ResetRawRequestTransform(Transform transform = PassthruTransform) {
        rawRequestTransform = std::move(transform);
    }
    void ResetRawResponseTransform(Transform transform = PassthruTransform) {
        rawResponseTransform = std::move(transform);
    }

    TimeSpan ElapsedTime() const { return TimeSpan(DateTime::UtcNow().Ticks() - Timestamp.Ticks()); }
    /// The last step of the filter chain.
    Task<CallContextPtr> RequestMethod(CallContextPtr context) const;

    BaseClient& Client;
    /// For the filters' own notes. The headers that are sent are those of the CallOptions.
    Zentrel::Metadata Metadata;
    std::shared_ptr<IGeneratedStruct> Request;
    std::shared_ptr<IGeneratedStruct> Response;
    Bytes RawRequest;
    Bytes RawResponse;
    const std::vector<std::shared_ptr<IClientFilter>> Filters;
    const DateTime Timestamp = DateTime::UtcNow();
    const Rpc::IRpcMethod& Method;
    const uint32_t XID;
    Handler ResponseHandler;
    Zentrel::Client::CallOptions CallOptions;

private:
    Transform rawRequestTransform = PassthruTransform;
    Transform rawResponseTransform = PassthruTransform;
};

/// The base of a service's client. It makes one call at a time, and takes the next frame that arrives as its reply.
class BaseClient {
public:
    using ErrorHandlerDelegate = std::function<void(BaseClient& client, const ClientErrorDetails& error)>;
    using LogErrorDelegate = ErrorHandlerDelegate;
    using ChannelPtr = std::shared_ptr<Channel::BaseChannel>;

    BaseClient(const BaseClient&) = delete;
    virtual ~BaseClient() = default;

    virtual Task<> OpenChannelAsync(CancellationToken token = {});
    /// Disposes the channels.
    virtual void Dispose();
    const ChannelPtr& InputChannel() const { return inputChannel; }
    const ChannelPtr& OutputChannel() const { return outputChannel; }

    uint32_t NextXID() { return nextXID++; }
    /// The global headers, overridden by the client's, overridden by these.
    Metadata MergeMetadata(const std::optional<Metadata>& extraMetadata) const;
    /// Performs the call without its filters. Throws the server's RpcException.
    Task<CallContextPtr> RequestMethodAsync(CallContextPtr context);

    const Guid ClientId = Guid::NewGuid();
    ClientOptions Options;
    /// For a failed call without an error callback.
    ErrorHandlerDelegate DefaultErrorHandler;
    bool LoggingAllApiExceptions = false;
    LogErrorDelegate DefaultLogErrorHandler;

protected:
    explicit BaseClient(const ChannelPtr& channel, ClientOptions options = {})
        : BaseClient(channel, channel, std::move(options)) {}
    BaseClient(ChannelPtr inputChannel, ChannelPtr outputChannel, ClientOptions options = {});

    virtual Task<> BeforeRpcInvocation(CallContextPtr context);
    virtual Task<> AfterRpcInvocation(CallContextPtr context);
    /// A frame is the message behind its length in four bytes, low byte first.
    Task<> SendRequestToServerAsync(Rpc::RpcMessage requestMessage, CancellationToken token);
    Task<Rpc::RpcMessage> WaitResponseFromServerAsync(CancellationToken token);

private:
    ChannelPtr inputChannel;
    ChannelPtr outputChannel;
    uint32_t nextXID;
};

}  // namespace Zentrel::Client
