#include "net/zentrel/realtime/RtRpc.h"

#include <fmt/format.h>

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/base/Utility.h"
#include "net/zentrel/format/FlexFormat.h"
#include "net/zentrel/realtime/RtCoreMessages.h"

namespace Zentrel::Rpc {

const std::shared_ptr<RtRpcEmptyArgs>& RtRpcEmptyArgs::Instance() {
    static const auto instance = std::make_shared<RtRpcEmptyArgs>();
    return instance;
}

void RtRpcEmptyArgs::Read(IMessageIn& input) {
    while (const uint32_t tag = FlexFormat::ReadTag(input)) FlexFormat::SkipField(input, tag);
}

std::string RtRpcEmptyArgs::ToStringCore(bool fieldsOnly) const {
    return fieldsOnly ? "{}" : R"({"$type": "RtRpcEmptyArgs"})";
}

}  // namespace Zentrel::Rpc

namespace Zentrel::Realtime {
namespace {

bool HasBody(const IRtRpcMethod& method) { return method.ArgsType != typeid(RtRpcEmptyArgs); }

void ReadMarker(IMessageIn& input, uint32_t expected, std::string_view which) {
    const uint32_t marker = input.ReadFixed32();
    if (marker == expected) return;
    throw InvalidOperationException(
        fmt::format("The {} of the message header is invalid. 0x{:X} != 0x{:X}", which, marker, expected));
}

}  // namespace

const RtRpcCallOptions RtRpcCallOptions::Reliable, RtRpcCallOptions::Unreliable, RtRpcCallOptions::WeakSecureReliable,
    RtRpcCallOptions::WeakSecureUnreliable, RtRpcCallOptions::StrongSecureReliable,
    RtRpcCallOptions::StrongSecureUnreliable, RtRpcCallOptions::ReliableCoreOnly, RtRpcCallOptions::UnreliableCoreOnly;

std::string IRtRpcMethod::ToString() const {
    constexpr std::array TypeNames{"Unknown", "C2S", "S2C", "C2C", "S2S", "X2X"};
    std::string text = Stringify::Begin();
    Stringify::Append(text, "type", TypeNames.at(static_cast<size_t>(Type)));
    Stringify::Append(text, "fullName", FullName);
    Stringify::Append(text, "name", Name);
    Stringify::Append(text, "serviceName", ServiceName);
    Stringify::Append(text, "id", fmt::format("0x{:X}", static_cast<uint32_t>(ID)));
    Stringify::Append(text, "argsType", TypeName(ArgsType));
    if (ReturnMethod) Stringify::Append(text, "returnMethod", ReturnMethod->FullName);
    return Stringify::End(text);
}

std::string RtRpcContext::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "method", Method ? std::optional(Method->FullName) : std::nullopt);
    if (IsRelayed) Stringify::Append(text, "isRelayed", true);
    if (LinkTag.has_value()) Stringify::Append(text, "linkTag", TypeName(LinkTag.type()));
    if (StatusCode != 0) Stringify::Append(text, "statusCode", StatusCode);
    if (!StatusDetail.empty()) Stringify::Append(text, "statusDetail", StatusDetail);
    return Stringify::End(text);
}

std::string RtHostOptions::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "sendRpcNames", SendRpcNames);
    Stringify::Append(text, "withHeaderMarkers", WithHeaderMarkers);
    Stringify::Append(text, "useHighPriorityThreadedTimer", UseHighPriorityThreadedTimer);
    return Stringify::End(text);
}

void RtRpcMessageHeader::Write(const RtHostOptions& hostOptions, IMessageOut& output, RpcID methodID,
                               std::string_view methodName, int statusCode, std::string_view statusDetail) {
    if (hostOptions.WithHeaderMarkers) output.WriteFixed32(HeaderBeginMarkerValue);
    RtLite::Write(output, methodID);
    MessageFormat::WriteString(output, hostOptions.SendRpcNames ? methodName : "");
    MessageFormat::WriteOptimalInt32(output, statusCode);
    MessageFormat::WriteString(output, statusDetail);
    if (hostOptions.WithHeaderMarkers) output.WriteFixed32(HeaderEndMarkerValue);
}

void RtRpcMessageHeader::Read(const RtHostOptions& hostOptions, IMessageIn& input) {
    if (hostOptions.WithHeaderMarkers) ReadMarker(input, HeaderBeginMarkerValue, "beginning");
    MethodID = RtLite::Read<RpcID>(input);
    MethodName = MessageFormat::ReadString(input);
    StatusCode = MessageFormat::ReadOptimalInt32(input);
    StatusDetail = MessageFormat::ReadString(input);
    if (hostOptions.WithHeaderMarkers) ReadMarker(input, HeaderEndMarkerValue, "ending");
}

std::string RtRpcMessageHeader::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "methodID", MethodID);
    Stringify::Append(text, "methodName", MethodName);
    Stringify::Append(text, "statusCode", StatusCode);
    Stringify::Append(text, "statusDetail", StatusDetail);
    return Stringify::End(text);
}

IRtRpcHost& RtRpcProxy::AttachedHost() const {
    PreValidations::CheckState(RpcHost != nullptr, "Realtime RPC proxy is not attached yet.");
    return *RpcHost;
}

bool RtRpcProxy::Call(const LinkIDs& remotes, const RtRpcCallOptions& callOptions, const IRtRpcMethod& method,
                      const IGeneratedStruct& args) {
    MessageOut message;
    RtRpcMessageHeader::Write(AttachedHost().HostOptions(), message, method, StatusCodes::OK, {});
    if (HasBody(method)) FlexFormat::WriteStruct(message, args);
    return RpcSend(remotes, callOptions, message, method, args);
}

bool RtRpcProxy::RpcSend(const LinkIDs& remotes, const RtRpcCallOptions& callOptions, const IMessageOut& message,
                         const IRtRpcMethod& method, const IGeneratedStruct& args) {
    IRtRpcHost& host = AttachedHost();
    LinkIDs targets;
    host.ExpandSendToList(remotes, targets);

    MessageOut prefix;
    if (!host.IsServer() && std::ranges::any_of(targets, [](LinkID target) { return target != LinkID::Server; })) {
        RtLite::Write(prefix, RtCoreMessageType::RelayedSend);
        MessageFormat::WriteCounter(prefix, static_cast<int>(targets.size()));
        for (const LinkID target : targets) RtLite::Write(prefix, target);
    }
    RtLite::Write(prefix, RtCoreMessageType::RPC);
    RtSendOnlySegments segments(prefix);
    segments.Add(message);
    const bool result = host.SendByRpcProxy(segments, {}, targets);

    if (ShouldRpcTracking()) {
        for (const LinkID target : targets) RpcTracker()->TrackSendByProxy(target, method, callOptions, args);
    }
    return result;
}

bool RtRpcProxy::ReturnFailure(const LinkIDs& remotes, RpcID stubMethodID, std::string_view stubMethodName,
                               int statusCode, std::string_view statusDetail) {
    IRtRpcHost& host = AttachedHost();
    MessageOut message = RtLite::Compose(RtCoreMessageType::RPC);
    RtRpcMessageHeader::Write(host.HostOptions(), message, stubMethodID, stubMethodName, statusCode, statusDetail);
    return host.SendByRpcProxy(RtSendOnlySegments(message), {}, remotes);
}

void RtRpcStub::AddMethod(RtStubMethodDefinition definition) {
    const RpcID id = PreValidations::CheckNotNull(definition.Method, "method")->ID;
    PreValidations::CheckNotNull(definition.Handler, "handler");
    PreValidations::CheckArgument(_methodDefs.try_emplace(id, std::move(definition)).second,
                                  "The stub has a method with that id already.");
}

bool RtRpcStub::ProcessReceivedMessage(const RtRpcMessageHeader& header, const RtReceivedMessage& received,
                                       const std::any& linkTag) {
    const auto found = _methodDefs.find(header.MethodID);
    if (found == _methodDefs.end()) return false;
    const auto& [method, handler] = found->second;
    // Anybody can have anything relayed: without this a peer could speak as the server.
    if (received.IsRelayed && method->Type != RtRpcMethodType::C2C && method->Type != RtRpcMethodType::X2X)
        return false;

    const RtRpcContext context{method, received.IsRelayed, linkTag, header.StatusCode, header.StatusDetail};
    if (ShouldRpcTracking()) RpcTracker()->TrackBeforeRpcInvocation(received.RemoteID, context);
    handler(received.RemoteID, context, *received.Message);
    if (ShouldRpcTracking()) RpcTracker()->TrackAfterRpcInvocation(received.RemoteID, context);
    return true;
}

void RtRpcStub::ReadArguments(LinkID sender, const RtRpcContext& context, IMessageIn& message, IGeneratedStruct& args) {
    if (HasBody(*context.Method)) MessageFormat::ReadNested(message, args);
    if (RpcHost) RpcHost->PostCheckReadMessage(message, *context.Method);
    if (ShouldRpcTracking()) RpcTracker()->TrackCalledFromStub(sender, context, args);
}

}  // namespace Zentrel::Realtime
