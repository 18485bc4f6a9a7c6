/*
 * Serves many TCP clients: it shakes hands with each, answers its remote calls and passes calls
 * between members of a group. Receive gives a message to ShakeHands until the link is established
 * and to Serve afterwards; from there a call is dispatched to the bound stubs and, when it is
 * meant for peers, relayed only if a handler has let it pass. Connection events take `Lock`
 * themselves, while Stop and DropDeadLinks take none, so their caller must hold it.
 */
#include "server/battle/LinkServer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "net/zentrel/realtime/RtCoreMessages.h"

namespace Lurewick::Server {
namespace {

using namespace std::chrono_literals;
using namespace Zentrel;
using namespace Zentrel::Realtime;
using RtLite::Compose;
using RtLite::Read;
using Type = RtCoreMessageType;
using Clock = std::chrono::steady_clock;

constexpr int Backlog = 128;
/// Far above a profile, the longest thing that a game sends.
constexpr int LongestMessage = 64 << 10;
constexpr int MostUnsentBytes = 1 << 20;
constexpr int MostRelayTargets = 64;
constexpr std::chrono::milliseconds PingInterval = 3s;
constexpr auto HandshakePatience = 60s;
/// A minimised game sends no pings, and may come back before its match ends.
constexpr std::chrono::milliseconds SilencePatience = 10min;

// These go to the client in the answer to its hello, with times in milliseconds: 3 s is sent as
// 3000 and 10 min as 600000.
RtRemoteConnectionConfig Parameters() {
    return {{.PingInterval = static_cast<int>(PingInterval.count()),
             .PingTimeout = static_cast<int>(SilencePatience.count()),
             .MessageMaxLength = LongestMessage,
             .OverSendSuspectingThresholdInBytes = MostUnsentBytes,
             .TcpNoDelay = true}};
}

bool Has(const LinkIDs& links, LinkID link) { return std::ranges::count(links, link) > 0; }

}  // namespace

LinkServer::LinkServer() : _listener(std::make_shared<RtTcpListener>()) {
    _proxy.InternalUseOnly = _stub.InternalUseOnly = true;
    _stub.ShutdownTcp = [this](LinkID link, auto&&...) { _proxy.ShutdownTcpAck(link); };
    _stub.ShutdownTcpHandshake = [this](LinkID link, auto&&...) { Drop(link); };
    // This server keeps no logs of its clients.
    _stub.ReportClientCoreLogsToServer = [](auto&&...) {};
    RtHostCore::BindProxy(_proxy);
    RtHostCore::BindStub(_stub);
}

int LinkServer::Start(const std::string& host, int port) {
    // A strong pointer here would make a cycle, as this object holds the listener that keeps the
    // handler.
    _listener->NewConnection.Subscribe([weak = weak_from_this()](const auto& connection) {
        if (const auto self = weak.lock()) self->Accept(connection);
    });
    _listener->StartListening(host, port, Backlog);
    return _listener->EndPoint().Port;
}

void LinkServer::Stop() {
    _listener->CloseSocketHandleOnly();
    // The map is emptied before the sockets close, so late events find no client and do nothing,
    // and OnLeft is not called.
    for (const auto& [link, client] : std::exchange(_clients, {})) client.connection->CloseSocketHandleOnly();
    DetachAllRpcProxyAndStubs();
}

void LinkServer::Accept(const std::shared_ptr<RtTcpConnection>& connection) {
    const std::scoped_lock guard(Lock);
    if (_listener->IsSocketClosed()) return;
    const LinkID link = NewLinkID();
    // Makes an event handler that does nothing once the server or the link is gone, as either
    // event may come after the other has dropped the link.
    const auto locked = [link, weak = weak_from_this()](void (LinkServer::*member)(LinkID)) {
        return [=](auto&&...) {
            const auto self = weak.lock();
            if (!self) return;
            const std::scoped_lock eventGuard(self->Lock);
            if (self->_clients.contains(link)) (*self.*member)(link);
        };
    };
    // Entered before receiving starts, because the handlers ignore links that are not in the map.
    _clients[link].connection = connection;
    connection->DataReceived.Subscribe(locked(&LinkServer::Receive));
    connection->Disconnected.Subscribe(locked(&LinkServer::Drop));
    connection->StartReceiving();
}

void LinkServer::Receive(LinkID link) {
    std::vector<RtReceivedMessage> messages;
    int error = 0;
    _clients.at(link).connection->DequeueReceivedMessages(link, messages, LongestMessage, error);
    try {
        for (const RtReceivedMessage& received : messages) {
            // Looked up again for each message, since handling one may drop the link: if the
            // second of three does, the third is ignored.
            const auto found = _clients.find(link);
            if (found == _clients.end()) return;
            Client& client = found->second;
            if (client.phase != Phase::Established) {
                ShakeHands(link, client, *received.Message);
            } else {
                // Set before Serve, which may drop the link and destroy `client`.
                client.lastHeard = Clock::now();
                Serve(received);
            }
        }
    } catch (const Zentrel::Exception&) {
        error = RtStatusCodes::MalformedMessageFormat;
    }
    if (error != 0) Drop(link);
}

// Phases run Hello, Handshake, Session, Established, and each before the last accepts one type of
// message. A rejected link is not closed here, so that its answer can still go out; DropDeadLinks
// closes it once nothing is unsent. Remote calls that come too early are ignored, and any other
// message out of turn drops the link.
void LinkServer::ShakeHands(LinkID link, Client& client, IMessageIn& message) {
    const auto answer = [&](Phase next, const MessageOut& reply) {
        client.phase = next;
        client.connection->Send(Segments(reply));
    };
    const auto type = Read<Type>(message);
    if (client.phase == Phase::Hello && type == Type::ClientHello) {
        if (Read<SemVersion>(message) == HostOptions().ProtocolVersion)
            return answer(Phase::Handshake, Compose(Type::ServerHello, Parameters()));
        constexpr int Code = RtStatusCodes::ProtocolVersionMismatched;
        answer(Phase::Rejected, Compose(Type::ConnectToServerRejected, Code, Status::CodeDescription(Code), Bytes{}));
    } else if (client.phase == Phase::Handshake && type == Type::ClientHandshake) {
        answer(Phase::Session, Compose(Type::ServerHandshake));
    } else if (client.phase == Phase::Session && type == Type::RequestSessionEstablishment) {
        const auto greeting = Read<Bytes>(message);
        if (const int code = OnGreeting ? OnGreeting(link, greeting) : 0; code != 0)
            return answer(Phase::Rejected,
                          Compose(Type::ConnectToServerRejected, code, Status::CodeDescription(code), Bytes{}));
        answer(Phase::Established,
               Compose(Type::ConnectToServerSuccess, link, _instanceID, Bytes{}, client.connection->RemoteEndPoint()));
    } else if (type != Type::RPC && type != Type::RelayedSend) {
        Drop(link);
    }
}

void LinkServer::Serve(const RtReceivedMessage& received) {
    MessageIn& message = *received.Message;
    switch (Read<Type>(message)) {
        case Type::RPC: return Dispatch(received);
        case Type::RelayedSend: return RelayFor(received);
        case Type::ClientPing: {
            const auto clientTime = Read<uint64_t>(message);
            const int64_t serverTime = (Clock::now() - _started) / 1ms;
            return Send(received.RemoteID, Segments(Compose(Type::ClientPong, clientTime, serverTime, Bytes{})));
        }
        default: return;
    }
}

void LinkServer::RelayFor(const RtReceivedMessage& received) {
    MessageIn& message = *received.Message;
    const int count = MessageFormat::ReadCounter(message);
    // Checked before the list is made, because a negative count would turn into a huge size.
    if (count < 0 || count > MostRelayTargets) throw MessageFormatException::CollectionCountLimited();
    LinkIDs targets(count);
    for (LinkID& target : targets) target = Read<LinkID>(message);

    // Taken before the type is read, so the relayed bytes hold the whole call, type included.
    const ByteSpan call = message.Data().subspan(message.Position());
    if (Read<Type>(message) != Type::RPC) throw MessageFormatException::MalformedFormat();
    const int headerPosition = message.Position();
    RtRpcMessageHeader header;
    header.Read(HostOptions(), message);
    if (!_relayable.contains(header.MethodID)) {
        Engine::Log::Warning(fmt::format("Link {} is dropped: it asked to relay method {:#x}, which no client may send",
                                         ToString(received.RemoteID), static_cast<uint32_t>(header.MethodID)));
        return Drop(received.RemoteID);
    }
    // The header was read only to check the method; Dispatch has to start at it again, as it does
    // for a direct call.
    message.SetPosition(headerPosition);
    _isPassedOn = false;
    Dispatch({received.Message, received.RemoteID, !Has(targets, LinkID::Server)});
    // The flag was cleared just before the dispatch, so a mark left by an earlier call cannot
    // count. The sender is looked up again because a failing handler drops it.
    if (std::exchange(_isPassedOn, false) && _clients.contains(received.RemoteID))
        Relay(received.RemoteID, targets, Segments(call));
}

void LinkServer::Dispatch(const RtReceivedMessage& received) {
    DispatchRpc(received, {}, [&](const std::exception& error) {
        Engine::Log::Warning(fmt::format("Link {} is dropped: {}", ToString(received.RemoteID), error.what()));
        Drop(received.RemoteID);
    });
}

void LinkServer::Relay(LinkID sender, const LinkIDs& targets, const Segments& call) {
    const MessageOut header = Compose(Type::RelayedReceive, sender);
    Segments relayed(header);
    relayed.Add(call);
    // Targets count only where they share a group with the sender: from 5 in a group of 5, 6 and
    // 7, a call for 6 and 9 reaches 6 alone.
    for (const auto& [group, members] : _groups) {
        if (!Has(members, sender)) continue;
        for (const LinkID member : members) {
            if (member != sender && Has(targets, member)) Send(member, relayed);
        }
    }
}

void LinkServer::Send(LinkID link, const Segments& data) {
    if (const auto client = _clients.find(link); client != _clients.end()) client->second.connection->Send(data);
}

bool LinkServer::SendByRpcProxy(const Segments& data, RtSendOptions, const LinkIDs& sendTo) {
    for (const LinkID link : sendTo) Send(link, data);
    return true;
}

// A group's ID becomes its members and any other ID is kept as a link: with group 20 holding 5 and
// 6, the list 20, 7 becomes 5, 6, 7. Repeats are not removed.
void LinkServer::ExpandSendToList(const LinkIDs& input, LinkIDs& output) const {
    for (const LinkID link : input) {
        const auto group = _groups.find(link);
        if (group == _groups.end())
            output.push_back(link);
        else
            output.insert(output.end(), group->second.begin(), group->second.end());
    }
}

LinkID LinkServer::FormGroup(const LinkIDs& members) {
    const LinkID group = NewLinkID();
    // Stored first, so that the calls below can be expanded to the members. For 5 and 6, the group
    // hears of 5 with count 1, then of 6 with count 2.
    _groups[group] = members;
    for (int count = 0; const LinkID member : members)
        _proxy.GroupMemberJoined(group, static_cast<int>(member), static_cast<int>(group), ++count, {});
    return group;
}

void LinkServer::Drop(LinkID link) {
    // Taken out of the map first, so a second Drop of the same link returns at once and OnLeft is
    // not called again.
    const auto client = _clients.extract(link);
    if (!client) return;
    client.mapped().connection->CloseSocketHandleOnly();
    for (auto& [group, members] : _groups) {
        if (std::erase(members, link) == 0) continue;
        _proxy.GroupMemberLeft(group, static_cast<int>(link), static_cast<int>(group),
                               static_cast<int>(members.size()));
    }
    if (OnLeft) OnLeft(link);
}

void LinkServer::DropDeadLinks() {
    // Collected first, because Drop erases from the map that is being walked.
    LinkIDs dead;
    for (const auto& [link, client] : _clients) {
        const auto patience = client.phase == Phase::Established ? SilencePatience : HandshakePatience;
        const int unsent = client.connection->UnsentLength();
        if (Clock::now() - client.lastHeard > patience || unsent > MostUnsentBytes ||
            (client.phase == Phase::Rejected && unsent == 0))
            dead.push_back(link);
    }
    for (const LinkID link : dead) Drop(link);
}

}  // namespace Lurewick::Server
