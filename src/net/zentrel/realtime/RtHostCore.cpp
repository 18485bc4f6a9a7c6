#include "net/zentrel/realtime/RtHostCore.h"

#include <utility>

#include "net/zentrel/realtime/RtCoreMessages.h"

namespace Zentrel::Realtime {
namespace {

template <class End>
void Unbind(std::vector<End*>& bound, End& end) {
    const auto found = std::ranges::find(bound, &end);
    if (found == bound.end()) return;
    bound.erase(found);
    end.RpcHost = nullptr;
}

}  // namespace

void RtHostCore::BindProxy(RtRpcProxy& proxy) { _proxies.emplace_back(&proxy)->RpcHost = this; }
void RtHostCore::UnbindProxy(RtRpcProxy& proxy) { Unbind(_proxies, proxy); }
void RtHostCore::BindStub(RtRpcStub& stub) { _stubs.emplace_back(&stub)->RpcHost = this; }
void RtHostCore::UnbindStub(RtRpcStub& stub) { Unbind(_stubs, stub); }

void RtHostCore::DetachAllRpcProxyAndStubs() {
    for (RtRpcProxy* proxy : std::exchange(_proxies, {})) proxy->RpcHost = nullptr;
    for (RtRpcStub* stub : std::exchange(_stubs, {})) stub->RpcHost = nullptr;
}

const RtHostCoreEventCallbacks& RtHostCore::CoreEventCallbacks() const {
    static const RtHostCoreEventCallbacks none;
    return none;
}

const RtHostOptions& RtHostCore::HostOptions() const {
    static const RtHostOptions defaults;
    return defaults;
}

bool RtHostCore::SendFreeform(const RtRemotes& remotes, const RtRpcCallOptions&, ByteSpan payload) {
    MessageOut header = RtLite::Compose(RtCoreMessageType::Freeform);
    MessageFormat::WriteCounter(header, static_cast<int>(payload.size()));
    RtSendOnlySegments segments(header);
    segments.Add(payload);
    return SendByRpcProxy(segments, {}, remotes);
}

void RtHostCore::DeliverFreeform(const RtReceivedMessage& received, const std::any& linkTag) {
    if (!HasFreeformReceivedCallback()) return;
    MessageIn& message = *received.Message;
    const int length = MessageFormat::ReadCounter(message);
    PreValidations::CheckState(length == message.ReadableLength(),
                               "Unnecessary freeform data reception has been detected.");
    InvokeFreeformReceivedCallback(received.RemoteID, RtRpcContext{nullptr, received.IsRelayed, linkTag},
                                   message.ReadRawBytes(length));
}

void RtHostCore::DispatchRpc(const RtReceivedMessage& received, const std::any& linkTag,
                             const FailureHandler& onFailure) {
    const auto attempt = [&](const auto& step) {
        try {
            step();
            return true;
        } catch (const MessageFormatException& error) {
            if (received.IsRelayed)
                QueueWarning(RtStatus(RtStatusCodes::MalformedMessageFormat, error.what(), received.RemoteID));
            else
                onFailure(error);
        } catch (const std::exception& error) {
            onFailure(error);
        }
        return false;
    };

    MessageIn& message = *received.Message;
    const int headerPosition = message.Position();
    RtRpcMessageHeader header;
    if (!attempt([&] { header.Read(HostOptions(), message); })) return;
    const int argumentsPosition = message.Position();

    bool handled = false;
    // By index, because a handler may bind or unbind.
    for (size_t index = 0; index < _stubs.size(); ++index) {
        RtRpcStub& stub = *_stubs[index];
        const bool isInternal = stub.InternalUseOnly;
        message.SetPosition(argumentsPosition);
        // A stub that throws has not handled the call, and the next one still gets it.
        attempt([&] { handled |= stub.ProcessReceivedMessage(header, received, linkTag); });
        if (handled && isInternal) return;
    }
    if (handled) return;
    message.SetPosition(headerPosition);
    attempt([&] { InvokeRpcUnhandledCallback(header.MethodID, header.MethodName); });
}

}  // namespace Zentrel::Realtime
