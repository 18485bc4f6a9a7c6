#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <set>

#include "net/zentrel/realtime/RealtimeEngine.h"
#include "net/zentrel/realtime/RtHostCore.h"
#include "net/zentrel/realtime/RtTcpConnection.h"

namespace Lurewick::Server {

using Zentrel::Realtime::LinkID;
using Zentrel::Realtime::LinkIDs;

/// The server's end of the realtime framework: handshake, pongs, groups, relay and orderly shutdown. It knows nothing
/// of matches. Bound stubs get the calls meant for the server and overhear those that are relayed.
///
/// A relayed call goes on only to those targets that share a group with its sender, only when its method is one that
/// may be relayed, and only when a stub that overhears it lets it through. A call of another method ends its sender's
/// link.
///
/// Make it with make_shared. Handlers run on the socket thread with Lock held; everybody else takes Lock first.
class LinkServer : public Zentrel::Realtime::RtHostCore, public std::enable_shared_from_this<LinkServer> {
public:
    using Segments = Zentrel::Realtime::RtSendOnlySegments;

    LinkServer();

    std::mutex Lock;
    /// A client asks for a session with its greeting. Gives 0 to let it in, or the status code of the refusal.
    std::function<int(LinkID, const Zentrel::Bytes& greeting)> OnGreeting;
    /// A client has gone, in whatever way. Its group has been told.
    std::function<void(LinkID)> OnLeft;

    /// Gives the port; 0 asks for a free one. Throws when it cannot listen.
    int Start(const std::string& host, int port);
    /// No handler runs after this.
    void Stop();
    /// Drops the clients that never finished the handshake, have long been silent, or do not read.
    void DropDeadLinks();
    /// Closes a client's link, also from a handler of its call. Its groups are told, and OnLeft follows.
    void Drop(LinkID link);

    /// For a group, or for a member that is no client.
    LinkID NewLinkID() { return LinkID{++_lastLinkID}; }
    /// Tells each member of all the members.
    LinkID FormGroup(const LinkIDs& members);
    /// Without telling anybody.
    void ForgetGroup(LinkID group) { _groups.erase(group); }
    /// Passes a call, from its type byte on, to those targets that share a group with the sender.
    void Relay(LinkID sender, const LinkIDs& targets, const Segments& call);
    /// The methods whose calls clients may have relayed.
    void RelayOnly(const std::vector<Zentrel::RpcID>& methods) { _relayable = {methods.begin(), methods.end()}; }
    /// Called by a stub's handler of a relayed call: the call may go on.
    void PassOn() { _isPassedOn = true; }

    bool IsServer() const override { return true; }
    LinkID LocalLinkID() const override { return LinkID::Server; }
    bool SendByRpcProxy(const Segments& data, Zentrel::Realtime::RtSendOptions, const LinkIDs& sendTo) override;
    void ExpandSendToList(const LinkIDs& input, LinkIDs& output) const override;

private:
    enum class Phase { Hello, Handshake, Session, Established, Rejected };

    struct Client {
        std::shared_ptr<Zentrel::Realtime::RtTcpConnection> connection;
        Phase phase = Phase::Hello;
        std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
    };

    void Accept(const std::shared_ptr<Zentrel::Realtime::RtTcpConnection>& connection);
    void Receive(LinkID link);
    void ShakeHands(LinkID link, Client& client, Zentrel::IMessageIn& message);
    void Serve(const Zentrel::Realtime::RtReceivedMessage& received);
    void RelayFor(const Zentrel::Realtime::RtReceivedMessage& received);
    void Dispatch(const Zentrel::Realtime::RtReceivedMessage& received);
    void Send(LinkID link, const Segments& data);

    const Zentrel::Guid _instanceID = Zentrel::Guid::NewGuid();
    const std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    const std::shared_ptr<Zentrel::Realtime::RtTcpListener> _listener;
    Zentrel::Realtime::RealtimeEngine::ProxyS2C _proxy;
    Zentrel::Realtime::RealtimeEngine::StubC2S _stub;
    std::map<LinkID, Client> _clients;
    std::map<LinkID, LinkIDs> _groups;
    std::set<Zentrel::RpcID> _relayable;
    bool _isPassedOn = false;
    int _lastLinkID = static_cast<int>(LinkID::Last);
};

}  // namespace Lurewick::Server
