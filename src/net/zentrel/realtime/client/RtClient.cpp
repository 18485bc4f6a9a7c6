/*
 * Takes one TCP link through a state machine: Connecting, Handshaking, Connected, Disconnecting,
 * NotConnected. Connect and Disconnect queue routines on the frame runner, while socket events and
 * failures ask for the next state and queue their reports. Heartbeat, called from the frame tick
 * or from a timer, first runs the queued work and then updates the states and tickables. What
 * belongs to one connection sits in the session, which is wiped on reaching NotConnected. The main
 * lock is taken before the queue and time locks.
 */
#include "net/zentrel/realtime/client/RtClient.h"

#include <fmt/format.h>

#include "net/zentrel/toolbox/Mathf.h"

namespace Zentrel::Realtime::Client {
namespace {

using enum RtConnectionState;
using Wait = FrameRunner::Wait;

constexpr float RoutinePauseSeconds = 0.15f;
constexpr float TaskPauseSeconds = 0.015f;
constexpr int LongestDisconnect = 100'000;
constexpr float TickSmoothing = 0.7f;

/// A handler that calls the client for as long as there is one.
auto WhileAlive(RtClient& client, auto handler) {
    // The locked pointer is held until the handler returns, so the client cannot be destroyed in
    // the middle of it and handlers may capture it raw.
    return [weak = client.weak_from_this(), handler](auto&&... arguments) {
        if (const auto alive = weak.lock()) handler(arguments...);
    };
}

/// Runs a routine, and is ready when that is done.
std::future<void> RunAsTask(FrameRunner& runner, FrameRunner::Routine routine) {
    // Shared, because a std::function must be copyable and a promise is not. If the routine is
    // dropped unfinished, the future reports a broken promise.
    const auto done = std::make_shared<std::promise<void>>();
    std::future<void> task = done->get_future();
    runner.EnqueueRoutine([done, routine = std::move(routine)] {
        const std::optional<Wait> wait = routine();
        if (!wait) done->set_value();
        return wait;
    });
    return task;
}

}  // namespace

std::shared_ptr<RtClient> RtClient::Create(std::shared_ptr<FrameRunner> runner, RtClientOptions options,
                                           ThreadingModel threadingModel) {
    // The handlers are subscribed here and not in the constructor, because weak_from_this gives an
    // empty pointer until a shared_ptr owns the client.
    const std::shared_ptr<RtClient> client(new RtClient(runner, std::move(options), threadingModel));
    RtClient& self = *client;
    self._pauseSubscription = runner->ApplicationPaused.Subscribe(
        WhileAlive(self, [&self](bool paused) { self.OnApplicationPaused(paused); }));
    self._quitSubscription = runner->ApplicationQuit.Subscribe(WhileAlive(self, [&self] { self.UnsafeCleanup(true); }));
    return client;
}

RtClient::RtClient(std::shared_ptr<FrameRunner> runner, RtClientOptions options, ThreadingModel threadingModel)
    : ClientOptions(std::move(options)), _runner(std::move(runner)), _threadingModel(threadingModel) {
    using Context = const RtRpcContext&;
    _proxyC2S.InternalUseOnly = _stubS2C.InternalUseOnly = true;
    _stubS2C.GroupMemberJoined = [this](LinkID, Context, int member, int group, int, Bytes userData) {
        OnGroupMemberJoined(LinkID{member}, LinkID{group}, std::move(userData));
    };
    _stubS2C.GroupMemberLeft = [this](LinkID, Context, int member, int group, int) {
        OnGroupMemberLeft(LinkID{member}, LinkID{group});
    };
    _stubS2C.ShutdownTcpAck = [this](LinkID, Context) { OnShutdownTcpAck(); };
    _stubS2C.RequestSelfClosingToClient = [this](LinkID, Context) {
        Fail(RtStatusCodes::DisconnectFromRemote, "SelfClosing requested by server");
    };
    RtHostCore::BindProxy(_proxyC2S);
    RtHostCore::BindStub(_stubS2C);
    RegisterStates();

    if (IsSingleThreaded()) return;
    _heartbeatTimer = std::make_unique<HighResolutionTimer>(static_cast<float>(ClientOptions.HeartbeatInterval));
    _heartbeatTimer->UseHighPriorityThread = ClientOptions.UseHighPriorityThreadedTimer;
    _heartbeatTimer->Elapsed.Subscribe([this](auto&&...) { Heartbeat(); });
}

RtClient::~RtClient() {
    // Stopped before the main lock is taken, because a heartbeat under way on the timer's thread
    // may need that lock to finish.
    if (_heartbeatTimer) _heartbeatTimer->Stop();
    _runner->Updated.Unsubscribe(_tickSubscription);
    _runner->ApplicationPaused.Unsubscribe(_pauseSubscription);
    _runner->ApplicationQuit.Unsubscribe(_quitSubscription);
    const auto guard = TimedLock::Lock(_mainLock);
    if (_session.toServerTcp) _session.toServerTcp->CloseSocketHandleOnly();
}

// The states

void RtClient::RegisterStates() {
    const auto action = [this](void (RtClient::*member)()) { return std::bind_front(member, this); };
    _stateMachine.AddState(Connecting, action(&RtClient::EnterConnecting), {}, action(&RtClient::UpdateConnecting));
    _stateMachine.AddState(Handshaking, action(&RtClient::StartHandshake), {}, {});
    _stateMachine.AddState(Connected, action(&RtClient::StartPingTimer), action(&RtClient::StopPingTimer),
                           action(&RtClient::UpdateConnected));
    _stateMachine.AddState(Disconnecting, action(&RtClient::EnterDisconnecting), {},
                           action(&RtClient::UpdateDisconnecting));
    _stateMachine.AddState(NotConnected, action(&RtClient::EnterNotConnected), {}, {});
}

RtConnectionState RtClient::ConnectionState() const {
    const auto guard = TimedLock::Lock(_mainLock);
    return _stateMachine.State();
}

// States move forward in the order of the enum, NotConnected last; the one way back is from there
// to Connecting. A late request for Handshaking is thus ignored once the client is Disconnecting.
bool RtClient::CanGoTo(RtConnectionState state) const {
    return state > _stateMachine.State() || (_stateMachine.State() == NotConnected && state == Connecting);
}

void RtClient::SetConnectionState(RtConnectionState state) {
    const auto guard = TimedLock::Lock(_mainLock);
    if (CanGoTo(state)) _stateMachine.SetState(state);
}

void RtClient::SetNextConnectionState(RtConnectionState state) {
    const auto guard = TimedLock::Lock(_mainLock);
    if (CanGoTo(state)) _stateMachine.SetNextState(state);
}

void RtClient::EnterConnecting() {
    QueueLog("OnStart() is called.");
    {
        // The times must be reset together with the clock. A heartbeatTime of 60000 left from the
        // last connection would make the single-threaded Heartbeat skip every beat until the new
        // clock had passed it.
        const std::scoped_lock guard(_timeSourceLock);
        _timing = {};
        _timeSource.Reset();
    }
    if (_heartbeatTimer) _heartbeatTimer->Start();
    try {
        _session.toServerTcp->Connect(_session.serverEndPoint);
    } catch (const RtTransportException& exception) {
        OnConnectionConnected(*_session.toServerTcp, &exception);
    }
}

void RtClient::UpdateConnecting() {
    if (_stateMachine.ElapsedTime() <= ClientOptions.ConnectionTimeout) return;
    QueueLog("Timedout to connecting to server.");
    Fail(RtStatusCodes::ConnectToServerTimedout);
}

// Ends a graceful disconnect that the server has not completed in time. Requested at 5000 with a
// timeout of 1000, it still waits at 6000 and ends at the first update with a later heartbeat
// time.
void RtClient::UpdateConnected() {
    const auto& requested = _session.shutdownTcpRequestedTime;
    if (requested && HeartbeatTime() - *requested > _session.gracefulDisconnectTimeout)
        SetNextConnectionState(Disconnecting);
}

void RtClient::EnterDisconnecting() {
    if (_session.toServerTcp) _session.toServerTcp->CloseSocketHandleOnly();
    _session.groups.clear();
    _session.peers.clear();
}

// Stays in this state until the socket's I/O is over and the queued user work has run, because
// EnterNotConnected clears the queue and would drop the events still in it.
void RtClient::UpdateDisconnecting() {
    if (!_session.toServerTcp) return SetConnectionState(NotConnected);
    if (_session.toServerTcp->HasPendingIOs()) return;
    if (const std::scoped_lock guard(_userWorkQueueLock); !_userWorkQueue.empty()) return;
    SetNextConnectionState(NotConnected);
}

void RtClient::EnterNotConnected() {
    // Not waited for: its thread may be waiting for the main lock.
    if (_heartbeatTimer) _heartbeatTimer->Stop(false);
    // Written directly, since the cleanup below would clear a queued line.
    if (CoreLogger()) CoreLogger()->Log("OnStop() is called.");
    UnsafeCleanup(true);
}

// Leaves the state as it is. The fresh session also resets hasFailed and disconnectAsyncCalled;
// otherwise the next connection could neither report a failure nor be disconnected.
void RtClient::UnsafeCleanup(bool clearWorkItems) {
    if (CoreLogger())
        CoreLogger()->Log(fmt::format("Call UnsafeClenaup(clearWorkItems:{})", clearWorkItems ? "True" : "False"));
    const auto guard = TimedLock::Lock(_mainLock);
    if (clearWorkItems) {
        const std::scoped_lock queueGuard(_userWorkQueueLock);
        _userWorkQueue.clear();
    }
    if (_session.toServerTcp) _session.toServerTcp->CloseSocketHandleOnly();
    _session = {};
    _tickables.Clear();
    const std::scoped_lock timeGuard(_timeSourceLock);
    _timeSource.Stop();
}

// Connecting

bool RtClient::Connect(const std::string& hostAddress, int port, std::string* errorMessage) {
    return Connect(IPAddress::Parse(hostAddress), port, errorMessage);
}

bool RtClient::Connect(const IPAddress& address, int port, std::string* errorMessage) {
    return Connect(MakeEndPoint(address, port), errorMessage);
}

// Disconnecting and NotConnected rank above Connected, so a call during a disconnect is accepted
// and its routine waits. The state does not change here: a second call before the next Update is
// accepted too, and its routine ends if it finds a connection under way.
bool RtClient::Connect(const IPEndPoint& endPoint, std::string* errorMessage) {
    const RtConnectionState state = ConnectionState();
    if (errorMessage)
        *errorMessage = state > Connected ? "" : state == Connected ? "Already connected." : "Already connecting.";
    if (state <= Connected) return false;
    _runner->EnqueueRoutine(ConnectRoutine(endPoint, {RoutinePauseSeconds, true}));
    return true;
}

// Makes no state check of its own. With a connection already up, the routine ends at its first
// step and the future becomes ready without a new attempt.
std::future<void> RtClient::ConnectAsync(const IPEndPoint& endPoint) {
    return RunAsTask(*_runner, ConnectRoutine(endPoint, {TaskPauseSeconds}));
}

void RtClient::SetGreetingData(Bytes greeting) {
    const auto guard = TimedLock::Lock(_mainLock);
    _greetingData = std::move(greeting);
}

// The count of disconnect requests is captured now and compared at each step. With 2 captured, a
// Disconnect before the start makes it 3, and the routine ends without connecting.
FrameRunner::Routine RtClient::ConnectRoutine(const IPEndPoint& endPoint, Wait pause) {
    const auto guard = TimedLock::Lock(_mainLock);
    return [=, weak = weak_from_this(), disconnects = _disconnectRequests]() -> std::optional<Wait> {
        const auto self = weak.lock();
        if (!self) return std::nullopt;
        // Held from the state tests through StartConnect, so the state cannot change in between.
        // The calls below take it again, so it has to be re-entrant.
        const auto stepGuard = TimedLock::Lock(self->_mainLock);
        if (self->_disconnectRequests != disconnects) return std::nullopt;
        if (self->IsDisconnecting()) return pause;
        if (self->IsNotConnected()) self->StartConnect(endPoint);
        return std::nullopt;
    };
}

void RtClient::StartConnect(const IPEndPoint& endPoint) {
    // A connection that ended without BeginDisconnect leaves its tick subscribed, and a second
    // subscription would tick twice a frame.
    _runner->Updated.Unsubscribe(_tickSubscription);
    _tickSubscription = _runner->Updated.Subscribe(WhileAlive(*this, [this] { SingleThreadedTick(); }));

    _session.serverEndPoint = endPoint;
    _session.greetingData = _greetingData;
    _session.toServerTcp = std::make_shared<RtTcpConnection>();
    RtTcpConnection& tcp = *_session.toServerTcp;
    tcp.Connected.Subscribe(WhileAlive(*this, std::bind_front(&RtClient::OnConnectionConnected, this)));
    tcp.DataReceived.Subscribe(WhileAlive(*this, std::bind_front(&RtClient::OnConnectionDataReceived, this)));
    tcp.Disconnected.Subscribe(
        WhileAlive(*this, [this](RtTcpConnection& connection, auto) { OnConnectionDisconnected(connection); }));
    // Comes last, because entering Connecting starts the socket's connect, which needs the end
    // point and the handlers. The state is set directly, as Heartbeat returns early in
    // NotConnected and would not update the state machine.
    SetConnectionState(Connecting);
}

void RtClient::OnConnectionConnected(RtTcpConnection& connection, const RtTransportException* exception) {
    const auto guard = TimedLock::Lock(_mainLock);
    // A completion can outlast its connection, or come just after the time-out.
    if (&connection != _session.toServerTcp.get() || _session.hasFailed) return;
    if (!exception) return SetNextConnectionState(Handshaking);
    QueueLog(fmt::format("ConnectionFailure: {}", exception->what()));
    Fail(RtStatusCodes::TcpConnectionFailure, {}, exception->SocketError());
}

void RtClient::OnConnectionDisconnected(RtTcpConnection& connection) {
    const auto guard = TimedLock::Lock(_mainLock);
    if (&connection != _session.toServerTcp.get()) return;
    if (!_session.suppressDisconnectedEvent) {
        QueueUserWork([this] {
            InvokeDisconnectedFromServerCallback(
                RtStatus(RtStatusCodes::DisconnectFromRemote, "Disconnected from server", LinkID::Server));
        });
    }
    SetNextConnectionState(Disconnecting);
}

// Disconnecting

bool RtClient::Disconnect(const RtDisconnectOptions& options) {
    const auto guard = TimedLock::Lock(_mainLock);
    // Counted before the early returns, so that a Connect still waiting to begin is withdrawn even
    // when there is no connection to end.
    ++_disconnectRequests;
    if (ConnectionState() >= Disconnecting) return true;
    if (_session.disconnectAsyncCalled) return false;

    _runner->EnqueueRoutine([weak = weak_from_this(), options, connection = std::weak_ptr(_session.toServerTcp),
                             startTime = std::optional<int64_t>()]() mutable -> std::optional<Wait> {
        const auto self = weak.lock();
        if (!self) return std::nullopt;
        // It must not end a later connection than the one that it was meant for.
        if (const auto stepGuard = TimedLock::Lock(self->_mainLock); connection.lock() != self->_session.toServerTcp)
            return std::nullopt;
        // The first step marks the session, ticks once in case the connection is ending already,
        // then asks for the shutdown and ticks again. Later steps, 0.15 unscaled seconds apart,
        // find startTime set and only tick.
        if (!startTime) {
            if (!self->BeginDisconnect(options)) return std::nullopt;
            startTime = SystemClock::Milliseconds();
            if (!self->ContinueDisconnect(*startTime)) return std::nullopt;
            self->RequestShutdown(options);
        }
        return self->ContinueDisconnect(*startTime) ? std::optional(Wait{RoutinePauseSeconds}) : std::nullopt;
    });
    return true;
}

std::future<void> RtClient::DisconnectAsync(const RtDisconnectOptions& options) {
    const bool wasEnding = ConnectionState() >= Disconnecting;
    if (!Disconnect(options) || wasEnding) {
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    }
    return RunAsTask(*_runner, [weak = weak_from_this()] {
        const auto self = weak.lock();
        return self && !self->IsNotConnected() ? std::optional(Wait{TaskPauseSeconds}) : std::nullopt;
    });
}

/// From here on the disconnect routine drives the client, in place of the frame tick.
bool RtClient::BeginDisconnect(const RtDisconnectOptions& options) {
    const auto guard = TimedLock::Lock(_mainLock);
    // Checked again, because time has passed since Disconnect answered: the connection may be
    // ending by now, or another queued routine may have come first.
    if (ConnectionState() >= Disconnecting || _session.disconnectAsyncCalled) return false;
    _session.disconnectAsyncCalled = true;
    _session.suppressDisconnectedEvent = options.SuppressDisconnectedEvent();
    _runner->Updated.Unsubscribe(_tickSubscription);
    QueueLog("DisconnectAsync() is called.");
    return true;
}

void RtClient::RequestShutdown(const RtDisconnectOptions& options) {
    const auto guard = TimedLock::Lock(_mainLock);
    // In the graceful case the state stays Connected until the server closes the connection or
    // UpdateConnected finds the timeout passed. A timeout of 0 disconnects at once.
    if (IsConnected() && options.GracefulDisconnectTimeout() > 0) {
        QueueLog("Start a graceful disconnectiong. We ask the server to block the `TCP` connection.");
        _session.shutdownTcpRequestedTime = HeartbeatTime();
        _session.gracefulDisconnectTimeout = options.GracefulDisconnectTimeout();
        _proxyC2S.ShutdownTcp(LinkID::Server, RtRpcCallOptions::ReliableCoreOnly, options.Comment());
        return;
    }
    QueueLog(IsConnected() ? "Start hard disconnecting."
                           : "It wasn't before the session was established, so it's safe to disconnect immediately.");
    SetConnectionState(Disconnecting);
}

// Returns true while the disconnect is still going on. Begun at 1000 on the system clock, it may
// go on at 101000 and is forced at the first step after that. NotConnected ranks last, so it can
// be forced from the other states.
bool RtClient::ContinueDisconnect(int64_t startTime) {
    SingleThreadedTick();
    if (!IsNotConnected()) {
        if (SystemClock::Milliseconds() - startTime <= LongestDisconnect) return true;
        if (CoreLogger()) {
            CoreLogger()->Log(
                "Stayed in the'Disconnecting' state for too long. Force disconnection procedure. This behavior may not "
                "be safe.");
        }
        SetConnectionState(NotConnected);
    }
    // Written directly, as no heartbeat is left to empty the queue.
    if (CoreLogger()) CoreLogger()->Log("DisconnectAsync() is done.");
    return false;
}

void RtClient::OnShutdownTcpAck() {
    const auto guard = TimedLock::Lock(_mainLock);
    if (!_session.shutdownTcpRequestedTime && _session.gracefulDisconnectTimeout > 0)
        _session.shutdownTcpRequestedTime = HeartbeatTime();
    _proxyC2S.ShutdownTcpHandshake(LinkID::Server);
}

// The heartbeat

void RtClient::SingleThreadedTick() {
    if (!IsSingleThreaded() || IsNotConnected()) return;
    Heartbeat();
    const std::scoped_lock guard(_timeSourceLock);
    const int64_t now = _timeSource.Milliseconds();
    _timing.tickDeltaTime = static_cast<int>(now - std::exchange(_timing.lastTickedTime, now));
    // The new tick weighs 0.7: from a smoothed 20 ms, a tick of 10 ms gives 20 + (10 - 20) * 0.7 =
    // 13 ms.
    _timing.smoothedTickDeltaTime = Mathf::Lerp(static_cast<float>(_timing.smoothedTickDeltaTime),
                                                static_cast<float>(_timing.tickDeltaTime), TickSmoothing);
    ++_timing.tickedCount;
}

void RtClient::Heartbeat() {
    if (IsNotConnected()) return;
    {
        const std::scoped_lock guard(_timeSourceLock);
        const int64_t now = _timeSource.Milliseconds();
        // Frames can come faster than beats are wanted, so early ones are skipped. With an
        // interval of 10 and the last beat at 100, a tick at 110 does nothing and one at 111
        // beats.
        if (IsSingleThreaded() && now - _timing.heartbeatTime <= ClientOptions.HeartbeatInterval) return;
        _timing.heartbeatDeltaTime = static_cast<int>(now - std::exchange(_timing.heartbeatTime, now));
        ++_timing.beatedCount;
    }
    // Called after the time lock is released and before the main lock is taken, since user code
    // may read the clocks. It precedes the state update so that UpdateDisconnecting can find the
    // queue empty.
    ProcessUserWork();
    try {
        const auto guard = TimedLock::Lock(_mainLock);
        _stateMachine.Update();
        _tickables.Update(HeartbeatDeltaTime());
    } catch (const std::exception& error) {
        InvokeExceptionCallback(LocalLinkID(), error);
        Fail(RtStatusCodes::Internal, error.what());
    }
}

// Items may hold a raw pointer to the client, because the queue is its member and its own
// ProcessUserWork runs them.
void RtClient::QueueUserWork(UserWorkItem item) {
    const std::scoped_lock guard(_userWorkQueueLock);
    _userWorkQueue.push_back(std::move(item));
}

void RtClient::ProcessUserWork() {
    while (true) {
        std::unique_lock guard(_userWorkQueueLock);
        if (_userWorkQueue.empty()) return;
        const UserWorkItem item = std::move(_userWorkQueue.front());
        _userWorkQueue.pop_front();
        // Unlocked before the call, because an item may queue more work and the mutex is not
        // recursive. What it adds is run by this same loop.
        guard.unlock();
        try {
            item();
        } catch (const std::exception& error) {
            FailInUserCode(error);
        }
    }
}

void RtClient::QueueLog(std::string line) {
    if (CoreLogger()) QueueUserWork([this, line = std::move(line)] { CoreLogger()->Log(line); });
}

void RtClient::QueueWarning(const RtStatus& status) {
    QueueUserWork([this, status] { InvokeWarningCallback(status); });
}

void RtClient::Fail(int reason, std::string detail, int socketError) {
    const auto guard = TimedLock::Lock(_mainLock);
    // Asked for on each failure, though just the first is reported: a socket error after a
    // time-out adds no second event. The report goes to the ConnectedToServer callback with an
    // error status, even if the connection had been up.
    SetNextConnectionState(Disconnecting);
    if (std::exchange(_session.hasFailed, true)) return;
    QueueLog("QueueConnectionFailureEvent() is called.");
    RtStatus status(reason, std::move(detail), LinkID::Server);
    status.SocketError = socketError;
    QueueUserWork([this, status] { InvokeConnectedToServerCallback(status, Bytes{}); });
}

void RtClient::FailInUserCode(const std::exception& error) {
    InvokeExceptionCallback(LocalLinkID(), error);
    Fail(RtStatusCodes::ExceptionFromUserFunction);
}

// The clocks

RtClient::Timing RtClient::Clocks() const {
    const std::scoped_lock guard(_timeSourceLock);
    return _timing;
}

int64_t RtClient::RealtimeTime() const {
    const std::scoped_lock guard(_timeSourceLock);
    return _timeSource.Milliseconds();
}

int RtClient::TicksPerSecond() const {
    const int delta = Clocks().tickDeltaTime;
    // Whole milliseconds: a delta of 16 gives 62. Below 1 there is no rate to give, and 0 would
    // divide by zero.
    return delta < 1 ? -1 : 1000 / delta;
}

int RtClient::SmoothedTicksPerSecond() const {
    const double delta = Clocks().smoothedTickDeltaTime;
    // Bounded before the cast: a smoothed delta of 0.0000001 gives 10000000000, more than an int
    // holds, and converting that is undefined.
    return delta > 0 ? static_cast<int>(std::min(1000 / delta, double{INT32_MAX})) : -1;
}

int RtClient::LastPing() const { return static_cast<int>(Clocks().lastPing.value_or(-1)); }

int64_t RtClient::ServerTime() const {
    // Reads the optional, because the -1 from ServerTimeDifference can also be a real difference.
    // A local time of 5000 and a difference of 120 give 5120.
    const std::optional<int> difference = Clocks().serverTimeDifference;
    return difference ? RealtimeTime() + *difference : -1;
}

}  // namespace Zentrel::Realtime::Client
