/*
 * Takes a call from its typed request to its typed response over an input and an output channel.
 * ClientFilteredInvoker walks the context's filters and ends at CallContext::RequestMethod, which
 * hands over to BaseClient::RequestMethodAsync. That serializes and transforms the request, merges
 * the headers and sends one frame; a unary call then reads one frame, from which AcceptReply fills
 * the context. The context carries the state between these steps, while failures travel as
 * exceptions. A reply is only checked against the request's XID, not routed to a waiting caller,
 * so calls on one client must not overlap.
 */
#include "net/transports/rpc/BaseClient.h"

#include <fmt/format.h>

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"

namespace Zentrel::Client {
namespace {

using namespace Rpc;
using PreValidations::CheckNotNull;

constexpr int PrefixLength = 4;

// Null transforms are refused here, when the chain is built, rather than in the middle of a call.
CallContext::Transform Chain(CallContext::Transform first, CallContext::Transform second) {
    return [first = CheckNotNull(std::move(first), "transform"), second = CheckNotNull(std::move(second), "transform")](
               Bytes data) { return second(first(std::move(data))); };
}

// Returns a reference of the caller's own, so a Dispose during an await cannot destroy the channel
// in use.
BaseClient::ChannelPtr Require(BaseClient::ChannelPtr channel) {
    if (!channel) throw ObjectDisposedException("The client");
    return channel;
}

void AcceptReply(CallContext& context, const RpcMessage& request, RpcMessage reply) {
    if (reply.XID != request.XID) throw RpcException::BadSequenceId(request, reply);
    // Done before the type is looked at, so a serialized exception passes through the response
    // transforms too, and RawResponse is filled even when the call then fails.
    context.RawResponse = context.GetRawResponseTransform()(std::move(reply.RawBody));
    if (reply.Type == RpcMessageType::Exception)
        throw ZentrelSerializer::Deserialize<RpcException>(context.RawResponse);
    if (reply.Type != RpcMessageType::Reply) throw RpcException::InvalidMessageType(reply);
    if (!context.ResponseHandler) {
        context.Response = RpcEmptyResponse::Instance();
        return;
    }
    context.ResponseHandler(context);
    // A handler may leave Response null only if the method declares the empty response as its
    // type.
    if (!context.Response && context.Method.ResponseType != typeid(RpcEmptyResponse))
        throw RpcException::MissingResult(reply);
}

}  // namespace

// The index is that of the filter that ran last, -1 at the start. With two filters it goes from -1
// to 0, from 0 to 1, and then 2 equals the size, so the request is made. A filter that does not
// call its next stops the chain there.
Task<CallContextPtr> ClientFilteredInvoker::InvokeAsyncRecursive(int index, CallContextPtr context) {
    const int next = index + 1;
    if (next >= std::ssize(CheckNotNull(context, "context")->Filters)) return context->RequestMethod(context);
    return context->Filters[next]->InvokeAsync(context, {next});
}

Metadata& ClientEnvironment::GlobalMetadata() {
    static Metadata metadata;
    return metadata;
}

std::string ClientOptions::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "$type", "ClientOptions");
    // The headers print as their own dump does, not as a list of quoted texts.
    text += R"(,"perClientDefaultMetadata":)" + PerClientDefaultMetadata.ToString();
    Stringify::Append(text, "sendRpcNames", SendRpcNames);
    return Stringify::End(text);
}

// Filters is a copy of the client's list, so later changes to the client's options leave this
// call's chain as it was.
CallContext::CallContext(const IRpcMethod& method, BaseClient& client, uint32_t xid,
                         std::shared_ptr<IGeneratedStruct> request, Handler responseHandler,
                         Zentrel::Client::CallOptions options)
    : Client(client),
      Request(CheckNotNull(std::move(request), "request")),
      Filters(client.Options.Filters),
      Method(method),
      XID(xid),
      ResponseHandler(std::move(responseHandler)),
      CallOptions(std::move(options)) {}

void CallContext::SetRawRequestTransform(Transform transform) {
    rawRequestTransform = Chain(rawRequestTransform, std::move(transform));
}

// The new transform goes in front, the reverse of the request side. If compression was added
// before encryption, a reply is decrypted first and then decompressed.
void CallContext::SetRawResponseTransform(Transform transform) {
    rawResponseTransform = Chain(std::move(transform), rawResponseTransform);
}

Task<CallContextPtr> CallContext::RequestMethod(CallContextPtr context) const {
    return Client.RequestMethodAsync(std::move(context));
}

// The counter is unsigned, so NextXID wraps to 0 after 4294967295 instead of overflowing.
BaseClient::BaseClient(ChannelPtr inputChannel, ChannelPtr outputChannel, ClientOptions options)
    : Options(std::move(options)),
      inputChannel(CheckNotNull(std::move(inputChannel), "inputChannel")),
      outputChannel(CheckNotNull(std::move(outputChannel), "outputChannel")),
      nextXID(CryptoHelpers::NextRand(0, INT_MAX)) {}

Task<> BaseClient::OpenChannelAsync(CancellationToken token) {
    // Both channels are held before the first await. When one channel serves both directions, the
    // second turn finds it open and skips it.
    const std::array channels{Require(inputChannel), Require(outputChannel)};
    for (const auto& channel : channels) {
        if (!channel->IsOpened()) co_await channel->OpenAsync(token);
    }
}

// Each pointer is cleared before its channel is disposed, so a repeated call does nothing and
// later requests throw ObjectDisposedException. A channel that serves both directions is disposed
// twice and must allow that.
void BaseClient::Dispose() {
    if (inputChannel) std::exchange(inputChannel, nullptr)->Dispose();
    if (outputChannel) std::exchange(outputChannel, nullptr)->Dispose();
}

// Later sources win, so the order of the merges is the order of precedence.
Metadata BaseClient::MergeMetadata(const std::optional<Metadata>& extraMetadata) const {
    Metadata merged;
    merged.MergeFrom(&ClientEnvironment::GlobalMetadata());
    merged.MergeFrom(&Options.PerClientDefaultMetadata);
    if (extraMetadata) merged.MergeFrom(&*extraMetadata);
    return merged;
}

Task<CallContextPtr> BaseClient::RequestMethodAsync(CallContextPtr context) {
    const bool awaitsReply = context->Method.Type == RpcMethodType::Unary;
    context->RawRequest = context->GetRawRequestTransform()(ZentrelSerializer::Serialize(*context->Request));
    // The message is put together before BeforeRpcInvocation runs, so headers that the hook adds
    // to the call options come too late for this call.
    const RpcMessage request{.Type = awaitsReply ? RpcMessageType::Call : RpcMessageType::Oneway,
                             .Name = context->Method.Name,
                             .ID = context->Method.ID,
                             .XID = context->XID,
                             .Metadata = MergeMetadata(context->CallOptions.Metadata),
                             .RawBody = context->RawRequest};

    co_await BeforeRpcInvocation(context);
    co_await SendRequestToServerAsync(request, context->CallOptions.CancellationToken);
    // A oneway call is done once it has been sent, and Response is not set here.
    if (awaitsReply)
        AcceptReply(*context, request, co_await WaitResponseFromServerAsync(context->CallOptions.CancellationToken));
    // Reached only on success: a failed send or a refused reply throws past this hook.
    co_await AfterRpcInvocation(context);
    co_return context;
}

Task<> BaseClient::BeforeRpcInvocation(CallContextPtr) {
    fmt::print("BeforeRpcInvocation:\n");
    return Task<>::Completed();
}

Task<> BaseClient::AfterRpcInvocation(CallContextPtr) {
    fmt::print("AfterRpcInvocation:\n");
    return Task<>::Completed();
}

Task<> BaseClient::SendRequestToServerAsync(RpcMessage requestMessage, CancellationToken token) {
    const auto channel = Require(outputChannel);
    MessageOut frame;
    // The length is known only after the message has been written, so room is left for it and
    // filled in afterwards. It does not count itself: a message of 300 bytes gets the prefix 2C 01
    // 00 00 in a frame of 304.
    const int prefix = frame.MakeHole(PrefixLength);
    requestMessage.Write(frame, Options.SendRpcNames);
    frame.PokeFixed32(prefix, frame.Length() - PrefixLength);
    co_await channel->WriteAsync(frame.AsMemory(), token);
    co_await channel->FlushAsync(token);
}

Task<RpcMessage> BaseClient::WaitResponseFromServerAsync(CancellationToken token) {
    const auto channel = Require(inputChannel);
    channel->ResetMessageSize();  // An input channel of its own is never flushed, and would run out of budget.
    std::array<uint8_t, PrefixLength> prefix{};
    co_await channel->ReadAllAsync(prefix, 0, PrefixLength, token);
    // Read as signed, so a prefix of FF FF FF FF becomes -1 and is refused. Both checks must
    // precede the allocation below, since the peer chooses this number.
    const auto length = static_cast<int32_t>(MessageIn(ByteSpan(prefix)).ReadFixed32());
    if (length < 0) throw MessageFormatException::NegativeSize();
    if (length > MessageFormatConfig::MessageMaxLength) throw MessageFormatException::MessageInSizeLimited();

    Bytes body(length);
    co_await channel->ReadAllAsync(body, 0, length, token);
    MessageIn input(body);
    RpcMessage reply;
    reply.Read(input);
    co_return reply;
}

}  // namespace Zentrel::Client
