#pragma once

#include "net/zentrel/realtime/RtService.h"

namespace Zentrel::Realtime {

class IRtHostCoreEventListener {
public:
    virtual ~IRtHostCoreEventListener() = default;

    virtual void Information(const RtStatus& status) = 0;
    virtual void Warning(const RtStatus& status) = 0;
    virtual void Error(const RtStatus& status) = 0;
    virtual void Exception(LinkID remoteID, const std::exception& exception) = 0;
    virtual void RpcUnhandled(RpcID methodID, const std::string& qualifiedMethodName) = 0;
    virtual void FreeformReceived(LinkID remoteID, const RtRpcContext& context, const Bytes& payload) = 0;
};

/// The listener's operations, one by one.
struct RtHostCoreEventCallbacks {
    std::function<void(const RtStatus&)> Error, Warning, Information;
    std::function<void(LinkID, const std::exception&)> Exception;
    std::function<void(RpcID, const std::string&)> RpcUnhandled;
    std::function<void(LinkID, const RtRpcContext&, const Bytes&)> FreeformReceived;
};

/// Declares HasXCallback and InvokeXCallback: an event goes to the listener if there is one, else to its callback.
#define RT_ROUTE_EVENT(Name, listener, callbacks)                               \
    bool Has##Name##Callback() const { return (listener) || (callbacks).Name; } \
    void Invoke##Name##Callback(const auto&... arguments) const {               \
        if (listener) return (listener)->Name(arguments...);                    \
        if ((callbacks).Name) (callbacks).Name(arguments...);                   \
    }

/// The base of a client or a server: its bound proxies and stubs, which it does not own, and its events. Binding is
/// for setting up and tearing down; it takes no lock.
class RtHostCore : public IRtRpcHost {
public:
    void BindProxy(RtRpcProxy& proxy) override;
    void UnbindProxy(RtRpcProxy& proxy) override;
    /// Stubs get a call in the order in which they were bound.
    void BindStub(RtRpcStub& stub) override;
    void UnbindStub(RtRpcStub& stub) override;
    void DetachAllRpcProxyAndStubs();

    virtual IRtHostCoreEventListener* CoreEventListener() const { return nullptr; }
    virtual const RtHostCoreEventCallbacks& CoreEventCallbacks() const;
    const RtHostOptions& HostOptions() const override;
    IRtCoreLogger* CoreLogger() const override { return HostOptions().CoreLogger.get(); }
    LinkID LocalLinkID() const override { return LinkID::None; }
    bool IsServer() const override { return false; }
    virtual void QueueError(const RtStatus&) {}
    void QueueWarning(const RtStatus&) override {}
    void PostCheckReadMessage(IMessageIn&, const IRtRpcMethod&) override {}
    bool SendByRpcProxy(const RtSendOnlySegments&, RtSendOptions, const LinkIDs&) override { return false; }
    void ExpandSendToList(const LinkIDs&, LinkIDs&) const override {}

    /// Bytes outside any service. The remotes are neither expanded nor relayed to.
    virtual bool SendFreeform(const RtRemotes& remotes, const RtRpcCallOptions& options, ByteSpan payload);
    bool SendFreeform(const RtRemotes& remotes, ByteSpan payload) {
        return SendFreeform(remotes, RtRpcCallOptions::Reliable, payload);
    }

    RT_ROUTE_EVENT(Exception, CoreEventListener(), CoreEventCallbacks())
    RT_ROUTE_EVENT(Error, CoreEventListener(), CoreEventCallbacks())
    RT_ROUTE_EVENT(Warning, CoreEventListener(), CoreEventCallbacks())
    RT_ROUTE_EVENT(Information, CoreEventListener(), CoreEventCallbacks())
    RT_ROUTE_EVENT(RpcUnhandled, CoreEventListener(), CoreEventCallbacks())
    RT_ROUTE_EVENT(FreeformReceived, CoreEventListener(), CoreEventCallbacks())

protected:
    using FailureHandler = std::function<void(const std::exception&)>;

    /// Offers a call, which stands at its header, to the stubs. What a stub throws goes to `onFailure` and does not
    /// keep the call from the next one. A peer's call that cannot be read is only a warning: it is not the link's
    /// fault.
    void DispatchRpc(const RtReceivedMessage& received, const std::any& linkTag, const FailureHandler& onFailure);
    void DeliverFreeform(const RtReceivedMessage& received, const std::any& linkTag);

private:
    std::vector<RtRpcProxy*> _proxies;
    std::vector<RtRpcStub*> _stubs;
};

}  // namespace Zentrel::Realtime
