#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>

#include "net/zentrel/format/MessageFormat.h"
#include "net/zentrel/realtime/RtMessageStream.h"
#include "net/zentrel/runtime/Clocks.h"

namespace Zentrel::Rpc {

/// The arguments of a method that has none. Such a call has no body, not even a length.
struct RtRpcEmptyArgs : IGeneratedStruct {
    static const std::shared_ptr<RtRpcEmptyArgs>& Instance();

    void Write(IMessageOut&) const override {}
    void Read(IMessageIn& input) override;
    int GetByteLength() const override { return 0; }
    std::string ToStringCore(bool fieldsOnly) const override;
    static std::tuple<> Tie(const RtRpcEmptyArgs&) { return {}; }
};

}  // namespace Zentrel::Rpc

// One-way remote calls. RtService.h makes a service's proxies and stubs from these.
namespace Zentrel::Realtime {

using Rpc::RtRpcEmptyArgs;
using LinkIDs = std::vector<LinkID>;

/// Who calls whom: client, server, or either.
enum class RtRpcMethodType { Unknown, C2S, S2C, C2C, S2S, X2X };

struct IRtRpcMethod {
    using Activator = std::shared_ptr<IGeneratedStruct> (*)();

    std::string ToString() const;

    const RtRpcMethodType Type;
    const std::string ServiceName;
    const std::string Name;
    const RpcID ID;
    const std::string FullName;
    const std::type_info& ArgsType;
    const Activator ArgsActivator;
    const IRtRpcMethod* const ReturnMethod;
};

template <class Args>
struct RtRpcMethod : IRtRpcMethod {
    RtRpcMethod(RtRpcMethodType type, const std::string& serviceName, const std::string& name, RpcID id,
                const IRtRpcMethod* returnMethod = nullptr)
        : IRtRpcMethod{type,         serviceName, name,        id, "/" + serviceName + "/" + name,
                       typeid(Args), Activate,    returnMethod} {}

private:
    static std::shared_ptr<IGeneratedStruct> Activate() {
        if constexpr (std::same_as<Args, RtRpcEmptyArgs>) return RtRpcEmptyArgs::Instance();
        return std::make_shared<Args>();
    }
};

using RtRpcMethods = std::span<const IRtRpcMethod* const>;

/// A caller's wish, told apart by identity. Everything travels on one TCP stream, so only a tracker sees it.
struct RtRpcCallOptions {
    static const RtRpcCallOptions Reliable, Unreliable, WeakSecureReliable, WeakSecureUnreliable, StrongSecureReliable,
        StrongSecureUnreliable, ReliableCoreOnly, UnreliableCoreOnly;

    std::string ToString() const { return "{}"; }
};

struct RtSendOptions {};

/// What a handler knows of a call besides its arguments.
struct RtRpcContext {
    int64_t ElaspsedTicks() const { return SystemClock::Ticks() - Timestamp; }
    int64_t ElaspsedMilliseconds() const { return ElaspsedTicks() / SystemClock::TicksPerMillisecond; }
    std::string ToString() const;

    const IRtRpcMethod* Method = nullptr;
    bool IsRelayed = false;  ///< It came from a peer.
    std::any LinkTag;
    int StatusCode = 0;
    std::string StatusDetail;
    int64_t Timestamp = SystemClock::Ticks();
};

class IRtRpcTracker {
public:
    virtual ~IRtRpcTracker() = default;

    virtual void TrackCalledFromStub(LinkID remoteID, const RtRpcContext& context, const IGeneratedStruct& args) = 0;
    virtual void TrackBeforeRpcInvocation(LinkID remoteID, const RtRpcContext& context) = 0;
    virtual void TrackAfterRpcInvocation(LinkID remoteID, const RtRpcContext& context) = 0;
    virtual void TrackSendByProxy(LinkID sendTo, const IRtRpcMethod& method, const RtRpcCallOptions& callOptions,
                                  const IGeneratedStruct& args) = 0;
};

class IRtCoreLogger {
public:
    virtual ~IRtCoreLogger() = default;

    virtual void Log(const std::string& message) = 0;
};

struct RtHostOptions {
    void UseDefaultRpcTracker() { UseDefaultEngineRpcTracker(); }
    void UseDefaultEngineRpcTracker();
    void UseDefaultConsoleRpcTracker();
    void ClearRpcTacker() { RpcTracker.reset(); }
    void UseDefaultCoreLogger() { UseDefaultEngineCoreLogger(); }
    void UseDefaultEngineCoreLogger();
    void ClearCoreLogger() { CoreLogger.reset(); }
    std::string ToString() const;

    SemVersion ProtocolVersion{1, 0, 0};
    bool SendRpcNames = false;
    bool WithHeaderMarkers = false;  ///< Both ends must agree on it.
    std::shared_ptr<IRtRpcTracker> RpcTracker;
    std::shared_ptr<IRtCoreLogger> CoreLogger;
    bool UseHighPriorityThreadedTimer = false;
};

struct RtRpcMessageHeader {
    static constexpr uint32_t HeaderBeginMarkerValue = 0x22BEEF22;
    static constexpr uint32_t HeaderEndMarkerValue = 0x33BEEF33;

    static void Write(const RtHostOptions& hostOptions, IMessageOut& output, const IRtRpcMethod& method, int statusCode,
                      std::string_view statusDetail) {
        Write(hostOptions, output, method.ID, method.FullName, statusCode, statusDetail);
    }
    static void Write(const RtHostOptions& hostOptions, IMessageOut& output, RpcID methodID,
                      std::string_view methodName, int statusCode, std::string_view statusDetail);
    void Read(const RtHostOptions& hostOptions, IMessageIn& input);
    std::string ToString() const;

    RpcID MethodID{};
    std::string MethodName;
    int StatusCode = 0;
    std::string StatusDetail;
};

class RtRpcProxy;
class RtRpcStub;

/// What proxies and stubs need of the client or server that they are bound to.
class IRtRpcHost {
public:
    virtual ~IRtRpcHost() = default;

    virtual const RtHostOptions& HostOptions() const = 0;
    virtual IRtCoreLogger* CoreLogger() const = 0;
    virtual LinkID LocalLinkID() const = 0;
    virtual bool IsServer() const = 0;
    virtual void BindProxy(RtRpcProxy& proxy) = 0;
    virtual void UnbindProxy(RtRpcProxy& proxy) = 0;
    virtual void BindStub(RtRpcStub& stub) = 0;
    virtual void UnbindStub(RtRpcStub& stub) = 0;
    virtual bool SendByRpcProxy(const RtSendOnlySegments& data, RtSendOptions options, const LinkIDs& sendTo) = 0;
    virtual void ExpandSendToList(const LinkIDs& input, LinkIDs& output) const = 0;
    virtual void PostCheckReadMessage(IMessageIn& message, const IRtRpcMethod& method) = 0;
    virtual void QueueWarning(const RtStatus& status) = 0;
};

/// What a proxy and a stub have in common.
class RtRpcEnd {
public:
    RtRpcEnd() = default;
    RtRpcEnd(const RtRpcEnd&) = delete;
    virtual ~RtRpcEnd() = default;

    /// The whole service, in every direction.
    virtual RtRpcMethods DeclaredMethods() const = 0;
    IRtRpcTracker* RpcTracker() const { return RpcHost ? RpcHost->HostOptions().RpcTracker.get() : nullptr; }
    bool ShouldRpcTracking() const { return !InternalUseOnly && RpcTracker(); }

    IRtRpcHost* RpcHost = nullptr;
    bool InternalUseOnly = false;
};

/// The sending end. Each of these throws InvalidOperationException until it is bound.
class RtRpcProxy : public RtRpcEnd {
public:
    /// Writes the header and the arguments, and sends them.
    bool Call(const LinkIDs& remotes, const RtRpcCallOptions& callOptions, const IRtRpcMethod& method,
              const IGeneratedStruct& args);
    bool RpcSend(const LinkIDs& remotes, const RtRpcCallOptions& callOptions, const IMessageOut& message,
                 const IRtRpcMethod& method, const IGeneratedStruct& args);
    /// Tells callers that their call has failed.
    bool ReturnFailure(const LinkIDs& remotes, RpcID stubMethodID, std::string_view stubMethodName, int statusCode,
                       std::string_view statusDetail);

private:
    IRtRpcHost& AttachedHost() const;
};

struct RtStubMethodDefinition {
    const IRtRpcMethod* Method;
    /// The message stands at the arguments.
    std::function<void(LinkID, const RtRpcContext&, IMessageIn&)> Handler;
};

/// A call for which its stub was given no handler. The message is the method's full name.
class NotImplementedException : public Exception {
    using Exception::Exception;
};

/// The receiving end.
class RtRpcStub : public RtRpcEnd {
public:
    /// False when the call is not for this stub, or is not one that a peer may make and yet was relayed.
    bool ProcessReceivedMessage(const RtRpcMessageHeader& header, const RtReceivedMessage& received,
                                const std::any& linkTag);

    void AddMethod(RtStubMethodDefinition definition);
    /// The first half of every handler.
    void ReadArguments(LinkID sender, const RtRpcContext& context, IMessageIn& message, IGeneratedStruct& args);

private:
    std::map<RpcID, RtStubMethodDefinition> _methodDefs;
};

}  // namespace Zentrel::Realtime
