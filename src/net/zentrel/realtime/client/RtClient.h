#pragma once

#include <deque>
#include <thread>

#include "net/zentrel/realtime/RealtimeEngine.h"
#include "net/zentrel/realtime/RtCoreMessages.h"
#include "net/zentrel/realtime/RtTcpConnection.h"
#include "net/zentrel/realtime/client/FrameRunner.h"
#include "net/zentrel/realtime/client/RtClientOptions.h"
#include "net/zentrel/runtime/StateMachine.h"
#include "net/zentrel/runtime/Tickables.h"
#include "net/zentrel/runtime/TimedLock.h"
#include "net/zentrel/toolbox/Random.h"

namespace Zentrel::Realtime::Client {

enum class HandshakeState {
    None,
    WaitingForServerHello,
    WaitingForServerHandshake,
    WaitingForConnectToServerSuccess,
    WaitingForMessageAck,
    Established
};

struct RtPeerGroupInfo {
    LinkID GroupID = LinkID::None;
    LinkIDs Members;
};

struct RtPeerInfo {};
struct RtPeerStats {};
struct RtClientStats {};

namespace Internal {

struct RtPeer {
    std::any LinkTag;
    LinkIDs JoinedGroups;
};

struct RtPeerGroup {
    std::any LinkTag;
    LinkIDs Members;
};

}  // namespace Internal

/// One link to a realtime server at a time, and the peers behind it.
///
/// The socket thread shakes hands, answers pings and queues all else. The heartbeat empties that queue, so every event
/// and every call reaches user code on the runner's thread or, in the multi-threaded model, on a timer's. Failures are
/// reported, never thrown; after one the client returns to NotConnected and can connect again.
class RtClient : public RtHostCore, public std::enable_shared_from_this<RtClient> {
public:
    static constexpr int MessageMaxLength = 1 << 20;
    static constexpr const char* PingTickableName = "PING_TICKABLE";

    static std::shared_ptr<RtClient> Create(std::shared_ptr<FrameRunner> runner, RtClientOptions options = {},
                                            ThreadingModel threadingModel = ThreadingModel::SingleThreaded);
    ~RtClient() override;

    const RtClientOptions ClientOptions;
    /// When set, it gets every event in place of the callbacks.
    IRtClientEventListener* ClientEventListener = nullptr;
    RtClientEventCallbacks ClientEventCallbacks;

    /// False, with the reason, while there is a connection or one is being made. The outcome comes as an event. The
    /// address is numeric: anything else throws FormatException.
    bool Connect(const std::string& hostAddress, int port, std::string* errorMessage = nullptr);
    bool Connect(const IPAddress& address, int port, std::string* errorMessage = nullptr);
    bool Connect(const IPEndPoint& endPoint, std::string* errorMessage = nullptr);
    /// Ready once the attempt has begun.
    std::future<void> ConnectAsync(const IPEndPoint& endPoint);
    /// Sent in the session request of the connections that begin from now on, in place of the options' GreetingData:
    /// for a server that hands out a new one for each connection.
    void SetGreetingData(Bytes greeting);
    /// False while an earlier disconnect is still under way. Also withdraws a Connect that has not begun yet.
    bool Disconnect(const RtDisconnectOptions& options = RtDisconnectOptions::DefaultOptions());
    /// Ready once the state is NotConnected, or at once when the connection was ending anyway.
    std::future<void> DisconnectAsync(const RtDisconnectOptions& options = RtDisconnectOptions::DefaultOptions());

    RtConnectionState ConnectionState() const;
    bool IsConnecting() const { return ConnectionState() == RtConnectionState::Connecting; }
    bool IsHandshaking() const { return ConnectionState() == RtConnectionState::Handshaking; }
    bool IsConnected() const { return ConnectionState() == RtConnectionState::Connected; }
    bool IsDisconnecting() const { return ConnectionState() == RtConnectionState::Disconnecting; }
    bool IsNotConnected() const { return ConnectionState() == RtConnectionState::NotConnected; }
    bool IsSingleThreaded() const { return _threadingModel == ThreadingModel::SingleThreaded; }
    bool IsInCurentlyMainThread() const { return std::this_thread::get_id() == _mainThreadID; }
    bool IsPingingEnabled() const;
    Guid ServerInstanceID() const;
    LinkID LocalLinkID() const override;

    // Milliseconds since the connect. What is not known yet is -1.
    int64_t RealtimeTime() const;
    int64_t Uptime() const { return RealtimeTime(); }
    int64_t HeartbeatTime() const { return Clocks().heartbeatTime; }
    int HeartbeatDeltaTime() const { return Clocks().heartbeatDeltaTime; }
    int64_t HeartbeatCount() const { return Clocks().beatedCount; }
    int64_t TickedTime() const { return Clocks().lastTickedTime; }
    int64_t TickedCount() const { return Clocks().tickedCount; }
    int TicksPerSecond() const;
    int SmoothedTicksPerSecond() const;
    /// One way.
    int LastPing() const;
    int ServerTimeDifference() const { return Clocks().serverTimeDifference.value_or(-1); }
    int64_t ServerTime() const;

    std::optional<RtPeerGroupInfo> GetGroupInfo(LinkID groupID) const;
    /// Resets `info` first, so an unknown group leaves it empty.
    bool GetGroupInfo(LinkID groupID, RtPeerGroupInfo& info) const;
    /// Throws ArgumentException for a group that is known already.
    Internal::RtPeerGroup& CreateGroup(LinkID groupID);
    /// Null for an unknown id. The group stays until the client leaves it or the connection ends.
    Internal::RtPeerGroup* GetGroup(LinkID groupID);
    /// Null for an unknown id. A peer stays until the connection ends.
    Internal::RtPeer* GetPeer(LinkID linkID);
    /// For the client itself, the server, or a peer or group that is known. A sender's tag comes with its calls.
    bool SetLinkTag(LinkID linkID, std::any tag);
    std::any GetLinkTag(LinkID linkID) const;

    const RtHostOptions& HostOptions() const override { return ClientOptions; }
    IRtHostCoreEventListener* CoreEventListener() const override { return ClientEventListener; }
    const RtHostCoreEventCallbacks& CoreEventCallbacks() const override { return ClientEventCallbacks; }
    void QueueWarning(const RtStatus& status) override;
    /// Without a connection the message is dropped; the answer is true all the same.
    bool SendByRpcProxy(const RtSendOnlySegments& data, RtSendOptions options, const LinkIDs& sendTo) override;
    /// Sorted and without repeats; a group becomes its other members.
    void ExpandSendToList(const LinkIDs& input, LinkIDs& output) const override;

    RT_ROUTE_EVENT(ConnectedToServer, ClientEventListener, ClientEventCallbacks)
    RT_ROUTE_EVENT(DisconnectedFromServer, ClientEventListener, ClientEventCallbacks)
    RT_ROUTE_EVENT(GroupMemberJoined, ClientEventListener, ClientEventCallbacks)
    RT_ROUTE_EVENT(GroupMemberLeft, ClientEventListener, ClientEventCallbacks)
    RT_ROUTE_EVENT(SynchronizeServerTime, ClientEventListener, ClientEventCallbacks)

protected:
    RtClient(std::shared_ptr<FrameRunner> runner, RtClientOptions options, ThreadingModel threadingModel);

    /// What the socket thread does with the messages of one receive, and with the error of a bad frame behind them.
    void ProcessMessages(const std::vector<RtReceivedMessage>& messages, int framingError);
    void ProcessUserWork();
    void StartHandshake();

private:
    struct Timing {
        int64_t heartbeatTime = 0;
        int heartbeatDeltaTime = 0;
        int64_t beatedCount = 0;
        int64_t lastTickedTime = 0;
        int tickDeltaTime = 0;
        double smoothedTickDeltaTime = 0;
        int64_t tickedCount = 0;
        std::optional<float> lastPing;
        std::optional<int> serverTimeDifference;
    };

    /// All that lasts from a connect to its cleanup.
    struct Session {
        std::shared_ptr<RtTcpConnection> toServerTcp;
        IPEndPoint serverEndPoint;
        Bytes greetingData;
        HandshakeState handshakeState = HandshakeState::None;
        std::optional<RtRemoteConnectionConfig> remoteConnectionConfig;
        LinkID localLinkID = LinkID::None;
        Guid serverInstanceID;
        IPEndPoint localExternalAddress;
        std::any localLinkTag;
        std::any serverLinkTag;
        std::map<LinkID, Internal::RtPeerGroup> groups;
        std::map<LinkID, Internal::RtPeer> peers;
        bool hasFailed = false;
        bool disconnectAsyncCalled = false;
        bool suppressDisconnectedEvent = false;
        std::optional<int64_t> shutdownTcpRequestedTime;
        int gracefulDisconnectTimeout = 0;
    };

    /// An event to deliver, a call to dispatch or a line to log.
    using UserWorkItem = std::function<void()>;

    // RtClient.cpp: the states, the heartbeat, connecting and disconnecting.
    void RegisterStates();
    bool CanGoTo(RtConnectionState state) const;
    void SetConnectionState(RtConnectionState state);
    void SetNextConnectionState(RtConnectionState state);
    void EnterConnecting();
    void UpdateConnecting();
    void UpdateConnected();
    void EnterDisconnecting();
    void UpdateDisconnecting();
    void EnterNotConnected();
    void UnsafeCleanup(bool clearWorkItems);

    FrameRunner::Routine ConnectRoutine(const IPEndPoint& endPoint, FrameRunner::Wait pause);
    void StartConnect(const IPEndPoint& endPoint);
    void OnConnectionConnected(RtTcpConnection& connection, const RtTransportException* exception);
    void OnConnectionDisconnected(RtTcpConnection& connection);
    bool BeginDisconnect(const RtDisconnectOptions& options);
    void RequestShutdown(const RtDisconnectOptions& options);
    bool ContinueDisconnect(int64_t startTime);
    void OnShutdownTcpAck();

    Timing Clocks() const;
    void SingleThreadedTick();
    void Heartbeat();
    void QueueUserWork(UserWorkItem item);
    void QueueLog(std::string line);
    /// Reports the connection's first failure, and ends the connection.
    void Fail(int reason, std::string detail = {}, int socketError = 0);
    void FailInUserCode(const std::exception& error);

    // RtClientMessages.cpp: the handshake, pings, peers and groups.
    void OnConnectionDataReceived(RtTcpConnection& connection);
    void ProcessMessage(const RtReceivedMessage& received);
    void QueueRpc(RtReceivedMessage received);
    void SendToServer(const IMessageOut& message);
    bool AdvanceHandshake(HandshakeState expected, HandshakeState next);
    void OnServerHello(IMessageIn& message);
    void OnServerHandshake();
    void OnConnectToServerSuccess(IMessageIn& message);
    void OnConnectToServerRejected(IMessageIn& message);
    void OnClientPong(IMessageIn& message);
    void OnServerPing(IMessageIn& message);
    void StartPingTimer();
    void StopPingTimer() { _tickables.Remove(PingTickableName); }
    void OnApplicationPaused(bool paused);
    void OnGroupMemberJoined(LinkID memberID, LinkID groupID, Bytes userData);
    void OnGroupMemberLeft(LinkID memberID, LinkID groupID);
    static auto* FindLinkTag(auto& session, LinkID linkID);

    const std::shared_ptr<FrameRunner> _runner;
    const ThreadingModel _threadingModel;
    const std::thread::id _mainThreadID = std::this_thread::get_id();
    RealtimeEngine::ProxyC2S _proxyC2S;
    RealtimeEngine::StubS2C _stubS2C;
    Event<>::Subscription _tickSubscription = 0, _pauseSubscription = 0, _quitSubscription = 0;

    /// Guards what follows. It comes before the other two locks, and before the connection's.
    mutable LockObject _mainLock;
    StateMachine<RtConnectionState> _stateMachine{RtConnectionState::NotConnected};
    Session _session;
    Bytes _greetingData = ClientOptions.GreetingData;
    TickableList _tickables;
    RandomMT _random;
    /// Counts calls of Disconnect, so that a connect routine can tell that one came after it.
    int _disconnectRequests = 0;
    bool _isApplicationPaused = false;

    mutable std::mutex _timeSourceLock;
    mutable TimeSource _timeSource;
    Timing _timing;

    std::mutex _userWorkQueueLock;
    std::deque<UserWorkItem> _userWorkQueue;

    /// For the multi-threaded model.
    std::unique_ptr<HighResolutionTimer> _heartbeatTimer;
};

}  // namespace Zentrel::Realtime::Client
