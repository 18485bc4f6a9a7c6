#include <fmt/format.h>

#include "net/zentrel/realtime/client/RtClient.h"
#include "net/zentrel/toolbox/Mathf.h"

namespace Zentrel::Realtime::Client {
namespace {

using RtLite::Compose;
using RtLite::Read;
using Type = RtCoreMessageType;
using enum HandshakeState;

constexpr int EarliestFirstPing = 100;
constexpr float PingSmoothing = 0.8f;
/// Keeps an absurd echo within what the estimates can hold.
constexpr int64_t LongestLatency = 1 << 30;

const char* NameOf(HandshakeState state) {
    constexpr std::array Names{"None",
                               "WaitingForServerHello",
                               "WaitingForServerHandshake",
                               "WaitingForConnectToServerSuccess",
                               "WaitingForMessageAck",
                               "Established"};
    return Names.at(static_cast<size_t>(state));
}

/// A time's field has 64 bits, of which the client fills the low 32.
uint64_t WireTime(uint64_t time) { return static_cast<uint32_t>(time); }

void RemoveFirst(LinkIDs& list, LinkID linkID) {
    if (const auto found = std::ranges::find(list, linkID); found != list.end()) list.erase(found);
}

}  // namespace

void RtClient::OnConnectionDataReceived(RtTcpConnection& connection) {
    std::vector<RtReceivedMessage> messages;
    int error = 0;
    connection.DequeueReceivedMessages(LinkID::Server, messages, MessageMaxLength, error);
    // Nothing behind a bad frame can be understood, so no more is taken in.
    if (error != 0) connection.CloseSocketHandleOnly();

    const auto guard = TimedLock::Lock(_mainLock);
    if (&connection == _session.toServerTcp.get() && !IsDisconnecting()) ProcessMessages(messages, error);
}

void RtClient::ProcessMessages(const std::vector<RtReceivedMessage>& messages, int framingError) {
    const auto guard = TimedLock::Lock(_mainLock);
    for (const RtReceivedMessage& received : messages) {
        if (_session.hasFailed) return;
        try {
            ProcessMessage(received);
        } catch (const Zentrel::Exception&) {
            Fail(RtStatusCodes::MalformedMessageFormat);
        }
    }
    if (framingError != 0) Fail(framingError);
}

void RtClient::ProcessMessage(const RtReceivedMessage& received) {
    MessageIn& message = *received.Message;
    switch (Read<Type>(message)) {
        case Type::RPC: return QueueRpc(received);
        case Type::ServerHello: return OnServerHello(message);
        case Type::ServerHandshake: return OnServerHandshake();
        case Type::ConnectToServerSuccess: return OnConnectToServerSuccess(message);
        case Type::ConnectToServerRejected: return OnConnectToServerRejected(message);
        case Type::ClientPong: return OnClientPong(message);
        case Type::ServerPing: return OnServerPing(message);
        case Type::RelayedReceive: {
            const auto sender = Read<LinkID>(message);
            Read<Type>(message);
            return QueueRpc({received.Message, sender, true});
        }
        default: return;
    }
}

void RtClient::QueueRpc(RtReceivedMessage received) {
    QueueUserWork([this, received = std::move(received)] {
        DispatchRpc(received, GetLinkTag(received.RemoteID), std::bind_front(&RtClient::FailInUserCode, this));
    });
}

void RtClient::SendToServer(const IMessageOut& message) { SendByRpcProxy(RtSendOnlySegments(message), {}, {}); }

bool RtClient::SendByRpcProxy(const RtSendOnlySegments& data, RtSendOptions, const LinkIDs&) {
    const auto guard = TimedLock::Lock(_mainLock);
    if (_session.toServerTcp) _session.toServerTcp->Send(data);
    return true;
}

// The handshake

void RtClient::StartHandshake() {
    _session.handshakeState = WaitingForServerHello;
    SendToServer(Compose(Type::ClientHello, ClientOptions.ProtocolVersion, NetworkConfig::CoreVersion));
}

bool RtClient::AdvanceHandshake(HandshakeState expected, HandshakeState next) {
    if (_session.handshakeState != expected) {
        Fail(RtStatusCodes::WrongHandshakeSequence,
             fmt::format("It should be the state {}, which is {}.", NameOf(expected), NameOf(_session.handshakeState)));
        return false;
    }
    _session.handshakeState = next;
    return true;
}

void RtClient::OnServerHello(IMessageIn& message) {
    if (!AdvanceHandshake(WaitingForServerHello, WaitingForServerHandshake)) return;
    _session.remoteConnectionConfig = Read<RtRemoteConnectionConfig>(message);
    SendToServer(Compose(Type::ClientHandshake));
}

void RtClient::OnServerHandshake() {
    if (!AdvanceHandshake(WaitingForServerHandshake, WaitingForConnectToServerSuccess)) return;
    const IPEndPoint local = _session.toServerTcp ? _session.toServerTcp->LocalEndPoint() : IPEndPoint{};
    SendToServer(Compose(Type::RequestSessionEstablishment, _session.greetingData, local));
}

void RtClient::OnConnectToServerSuccess(IMessageIn& message) {
    if (!AdvanceHandshake(WaitingForConnectToServerSuccess, Established)) return;
    const auto linkID = Read<LinkID>(message);
    const auto instanceID = Read<Guid>(message);
    auto reply = Read<Bytes>(message);
    _session.localExternalAddress = Read<IPEndPoint>(message);
    _session.localLinkID = linkID;
    _session.serverInstanceID = instanceID;
    SetConnectionState(RtConnectionState::Connected);
    QueueUserWork([this, reply = std::move(reply)] { InvokeConnectedToServerCallback(RtStatus(), reply); });
}

/// The state stays as it is: the server closes the link.
void RtClient::OnConnectToServerRejected(IMessageIn& message) {
    const auto code = Read<int32_t>(message);
    // A rejection must never read as a success.
    const RtStatus status(code != 0 ? code : RtStatusCodes::ConnectToServerDenied, Read<std::string>(message),
                          LinkID::Server);
    QueueUserWork([this, status, reply = Read<Bytes>(message)] { InvokeConnectedToServerCallback(status, reply); });
    _session.handshakeState = None;
}

Guid RtClient::ServerInstanceID() const {
    const auto guard = TimedLock::Lock(_mainLock);
    return _session.serverInstanceID;
}

LinkID RtClient::LocalLinkID() const {
    const auto guard = TimedLock::Lock(_mainLock);
    return _session.localLinkID;
}

// Pings

bool RtClient::IsPingingEnabled() const {
    const auto guard = TimedLock::Lock(_mainLock);
    const auto& config = _session.remoteConnectionConfig;
    return !ClientOptions.DisablePing && config && config->PingInterval > 0;
}

void RtClient::StartPingTimer() {
    StopPingTimer();
    if (!IsPingingEnabled() || _isApplicationPaused) return;
    const int interval = _session.remoteConnectionConfig->PingInterval;
    const int delay =
        interval > EarliestFirstPing ? RandomExtensions::Range(_random, EarliestFirstPing, interval) : interval;
    _tickables.Add(std::make_shared<LoopingTickable>(PingTickableName, delay, interval, [this](int) {
        SendToServer(Compose(Type::ClientPing, WireTime(RealtimeTime()), ClientOptions.PingPayload));
    }));
}

void RtClient::OnApplicationPaused(bool paused) {
    const auto guard = TimedLock::Lock(_mainLock);
    _isApplicationPaused = paused;
    QueueLog(fmt::format("RtClient.OnApplicationPaused({}) is called.", paused ? "True" : "False"));
    if (paused) StopPingTimer();
    if (!paused && IsConnected() && !_session.shutdownTcpRequestedTime) StartPingTimer();
}

void RtClient::OnClientPong(IMessageIn& message) {
    const auto echoedTime = Read<uint64_t>(message);
    const auto serverTime = Read<uint64_t>(message);
    Read<Bytes>(message);

    // Unsigned, so that whatever the server says wraps around.
    const uint64_t now = RealtimeTime();
    const int64_t oneWay = std::clamp(static_cast<int64_t>(now - echoedTime) / 2, -LongestLatency, LongestLatency);
    {
        const std::scoped_lock guard(_timeSourceLock);
        const auto latency = static_cast<float>(oneWay);
        _timing.lastPing = Mathf::Lerp(_timing.lastPing.value_or(latency), latency, PingSmoothing);
        _timing.serverTimeDifference = static_cast<int>(serverTime + oneWay - now);
    }
    QueueUserWork([this] { InvokeSynchronizeServerTimeCallback(); });
}

void RtClient::OnServerPing(IMessageIn& message) {
    const auto serverTime = Read<uint64_t>(message);
    SendToServer(Compose(Type::ServerPong, WireTime(serverTime), WireTime(RealtimeTime()), Read<Bytes>(message)));
}

// Peers and groups. The member counts are the client's own, not those that the server sends.

void RtClient::OnGroupMemberJoined(LinkID memberID, LinkID groupID, Bytes userData) {
    const auto guard = TimedLock::Lock(_mainLock);
    LinkIDs& members = _session.groups[groupID].Members;
    if (memberID != LinkID::Server) {
        _session.peers[memberID].JoinedGroups.push_back(groupID);
        members.push_back(memberID);
    }
    QueueUserWork([=, this, count = static_cast<int>(members.size())] {
        InvokeGroupMemberJoinedCallback(memberID, groupID, count, userData);
    });
}

void RtClient::OnGroupMemberLeft(LinkID memberID, LinkID groupID) {
    const auto guard = TimedLock::Lock(_mainLock);
    int count = 0;
    if (const auto group = _session.groups.find(groupID); group != _session.groups.end()) {
        RemoveFirst(group->second.Members, memberID);
        count = static_cast<int>(group->second.Members.size());
    }
    if (const auto peer = _session.peers.find(memberID); peer != _session.peers.end())
        RemoveFirst(peer->second.JoinedGroups, groupID);
    if (memberID == _session.localLinkID) _session.groups.erase(groupID);
    QueueUserWork([=, this] { InvokeGroupMemberLeftCallback(memberID, groupID, count); });
}

std::optional<RtPeerGroupInfo> RtClient::GetGroupInfo(LinkID groupID) const {
    RtPeerGroupInfo info;
    if (!GetGroupInfo(groupID, info)) return std::nullopt;
    return info;
}

bool RtClient::GetGroupInfo(LinkID groupID, RtPeerGroupInfo& info) const {
    info = {};
    const auto guard = TimedLock::Lock(_mainLock);
    const auto group = _session.groups.find(groupID);
    if (group == _session.groups.end()) return false;
    info = {groupID, group->second.Members};
    return true;
}

Internal::RtPeerGroup& RtClient::CreateGroup(LinkID groupID) {
    const auto guard = TimedLock::Lock(_mainLock);
    const auto [group, created] = _session.groups.try_emplace(groupID);
    if (!created)
        throw ArgumentException(fmt::format("A group with the id {} is known already.", static_cast<int>(groupID)),
                                "groupID");
    return group->second;
}

Internal::RtPeerGroup* RtClient::GetGroup(LinkID groupID) {
    const auto guard = TimedLock::Lock(_mainLock);
    const auto group = _session.groups.find(groupID);
    return group == _session.groups.end() ? nullptr : &group->second;
}

Internal::RtPeer* RtClient::GetPeer(LinkID linkID) {
    const auto guard = TimedLock::Lock(_mainLock);
    const auto peer = _session.peers.find(linkID);
    return peer == _session.peers.end() ? nullptr : &peer->second;
}

auto* RtClient::FindLinkTag(auto& session, LinkID linkID) {
    const auto tagIn = [&](auto& links) {
        const auto found = links.find(linkID);
        return found == links.end() ? nullptr : &found->second.LinkTag;
    };
    return linkID == LinkID::None           ? nullptr
           : linkID == session.localLinkID  ? &session.localLinkTag
           : linkID == LinkID::Server       ? &session.serverLinkTag
           : session.peers.contains(linkID) ? tagIn(session.peers)
                                            : tagIn(session.groups);
}

bool RtClient::SetLinkTag(LinkID linkID, std::any tag) {
    const auto guard = TimedLock::Lock(_mainLock);
    std::any* slot = FindLinkTag(_session, linkID);
    if (slot) *slot = std::move(tag);
    return slot != nullptr;
}

std::any RtClient::GetLinkTag(LinkID linkID) const {
    const auto guard = TimedLock::Lock(_mainLock);
    const std::any* slot = FindLinkTag(_session, linkID);
    return slot ? *slot : std::any();
}

void RtClient::ExpandSendToList(const LinkIDs& input, LinkIDs& output) const {
    const auto guard = TimedLock::Lock(_mainLock);
    LinkIDs targets;
    for (const LinkID linkID : input) {
        const auto group = _session.groups.find(linkID);
        if (linkID == LinkID::Server || _session.peers.contains(linkID) || group == _session.groups.end())
            targets.push_back(linkID);
        else
            targets.insert(targets.end(), group->second.Members.begin(), group->second.Members.end());
    }
    std::erase(targets, _session.localLinkID);
    output = Utility::ToFlattenList(targets, LinkIDComparer::Compare);
}

}  // namespace Zentrel::Realtime::Client
