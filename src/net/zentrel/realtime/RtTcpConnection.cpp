/*
 * Runs framed TCP connections and a listener on one process-wide asio thread. `Connect` or an
 * accept leads to `Connected`; from there each finished read queues its bytes, raises
 * `DataReceived` and starts the next read, while `Send` appends to a queue that is written one
 * piece at a time. Pending operations hold a `shared_ptr` to their owner, so it outlives them.
 * `_socketLock` guards the state and the send buffers, `_receiveLock` the received stream, and
 * events are raised after the locks are released. A handler that blocks therefore delays the
 * completions of all the other sockets.
 */
#include "net/zentrel/realtime/RtTcpConnection.h"

#include <fcntl.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/steady_timer.hpp>
#include <thread>

#include "net/zentrel/base/Logging.h"

namespace Zentrel::Realtime {
namespace {

using asio::ip::tcp;
using enum RtConnectionState;
using namespace std::chrono_literals;

/// A failed accept may mean that descriptors have run out for a moment, and trying again at once would only spin.
constexpr auto AcceptRetryPause = 20ms;

/// Completes the socket operations of the whole process.
class SocketThread {
public:
    static asio::io_context& Context() {
        // Created by whichever thread first needs a socket; the language makes this initialisation
        // happen once even under contention.
        static SocketThread instance;
        return instance.context;
    }

    ~SocketThread() {
        // `stop` makes `run` return, and the join must come before the context is destroyed under
        // the running thread.
        context.stop();
        thread.join();
    }

private:
    // An exception from a handler leaves `run` but does not stop the context, so after logging it
    // the loop enters `run` again and the other sockets carry on.
    void Run() {
        while (!context.stopped()) {
            try {
                context.run();
            } catch (const std::exception& error) {
                CoreLogging::LogError(std::string("A socket's handler has failed: ") + error.what());
            }
        }
    }

    asio::io_context context;
    // Without this guard `run` would return, and the context would count as stopped, whenever no
    // operation was pending.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(context);
    // Declared last so that the thread starts only after the context and the guard it depends on
    // are constructed.
    std::thread thread{[this] { Run(); }};
};

tcp::endpoint ToAsio(const IPEndPoint& endPoint) {
    return {asio::ip::make_address(endPoint.Address.ToString()), endPoint.Port};
}

IPEndPoint FromAsio(const tcp::endpoint& endPoint) {
    const asio::ip::address address = endPoint.address();
    return {address.is_v4() ? IPAddress(address.to_v4().to_bytes()) : IPAddress(address.to_v6().to_bytes()),
            endPoint.port()};
}

// Keeps the cause as a `std::system_error` inside the exception, which is where `SocketError`
// finds the number again.
RtTransportException Failure(const char* step, std::error_code cause) {
    return RtTransportException(step, std::make_exception_ptr(std::system_error(cause)));
}

/// A program that this one starts must not keep the connection open.
void KeepFromChildren(auto& socket) { fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC); }

/// An IPv6 socket serves IPv4 too.
void Open(auto& socket, const tcp::endpoint& endPoint) {
    std::error_code error;
    socket.open(endPoint.protocol(), error);
    if (error == asio::error::address_family_not_supported) throw Failure("IPV6 not supported!", error);
    if (error) throw std::system_error(error);
    KeepFromChildren(socket);
    // Has to be set before the socket is bound, which is why it is done as part of opening.
    if (endPoint.address().is_v6()) socket.set_option(asio::ip::v6_only(false));
}

}  // namespace

IPEndPoint MakeEndPoint(const IPAddress& address, int port) {
    // Checked while still an `int`, because the cast would quietly wrap: 70000 would become port
    // 4464.
    if (port < 0 || port > UINT16_MAX) throw ArgumentOutOfRangeException("port");
    return {address, static_cast<uint16_t>(port)};
}

// An exception pointer reveals its type only by being rethrown. Causes of other types are
// swallowed here and give 0.
int RtTransportException::SocketError() const {
    try {
        if (InnerException) std::rethrow_exception(InnerException);
    } catch (const std::system_error& cause) {
        return cause.code().value();
    } catch (...) {
    }
    return 0;
}

struct RtTcpConnection::Socket : tcp::socket {
    Socket() : tcp::socket(SocketThread::Context()) {}
};

RtTcpConnection::RtTcpConnection() : _socket(std::make_unique<Socket>()) {}
// Defaulted here and not in the header because `unique_ptr` needs the complete `Socket` type to
// destroy it.
RtTcpConnection::~RtTcpConnection() = default;

void RtTcpConnection::Connect(const IPAddress& address, int port) { Connect(MakeEndPoint(address, port)); }

void RtTcpConnection::Connect(const IPEndPoint& endPoint) {
    const std::scoped_lock guard(_socketLock);
    // A closed connection is back in `NotConnected`, so the second test is what tells a used
    // object from a fresh one.
    if (_state != NotConnected || _isSocketClosed) return;
    _state = Connecting;
    try {
        Open(*_socket, ToAsio(endPoint));
        _socket->set_option(tcp::no_delay(true));
        // `shared_from_this` works only when a `shared_ptr` already owns the object. The captured
        // pointer keeps the connection alive until the attempt completes, even if its owner lets
        // go.
        _socket->async_connect(ToAsio(endPoint),
                               [self = shared_from_this()](std::error_code error) { self->FinishConnect(error); });
    } catch (const std::system_error& cause) {
        // Takes `_socketLock` again on the same thread, which is possible because the mutex is
        // recursive.
        CloseSocketHandleOnly();
        throw Failure("Could not connect as an exception occured.", cause.code());
    }
}

void RtTcpConnection::FinishConnect(std::error_code error) {
    {
        const std::scoped_lock guard(_socketLock);
        // The owner closed the connection while the attempt was under way, so no outcome is
        // reported.
        if (_isSocketClosed) return;
        if (!error) _state = RtConnectionState::Connected;
        // Messages passed to `Send` while still connecting have been waiting in `_sendQueue`, and
        // this starts them off.
        if (!error) BeginSend();
    }
    if (error) {
        const RtTransportException failure = Failure("Connection failure.", error);
        return Connected.Raise(*this, &failure);
    }
    Connected.Raise(*this, nullptr);
    // Comes after the handlers so that they can subscribe to `DataReceived` without missing bytes.
    // If one of them closed the connection, the state check makes this do nothing.
    StartReceiving();
}

void RtTcpConnection::StartReceiving() {
    const std::scoped_lock guard(_socketLock);
    // Allows one read at a time, since each read fills the same `_receiveBuffer`.
    if (_isReceiving || _state != RtConnectionState::Connected) return;
    _isReceiving = true;
    _socket->async_read_some(
        asio::buffer(_receiveBuffer),
        [self = shared_from_this()](std::error_code error, size_t length) { self->FinishReceive(error, length); });
}

void RtTcpConnection::FinishReceive(std::error_code error, size_t length) {
    if (!error) {
        // The bytes are copied out before `_isReceiving` is cleared below, so a new read cannot
        // overwrite them. The two locks are taken one after the other, not nested.
        const std::scoped_lock guard(_receiveLock);
        _receiveQueue.EnqueueCopy(ByteSpan(_receiveBuffer).first(length));
    }
    {
        const std::scoped_lock guard(_socketLock);
        _isReceiving = false;
        if (_isSocketClosed) return;
    }
    // End of file is the peer's orderly close, so it is reported without an exception.
    if (error == asio::error::eof) return HandleDisconnect(nullptr);
    if (error) {
        const auto failure = Failure("An exception occured while completing a chunk read operation.", error);
        return HandleDisconnect(&failure);
    }
    DataReceived.Raise(*this);
    // Starts the next read only once the handlers have returned, so one connection's
    // `DataReceived` calls come in order.
    StartReceiving();
}

int RtTcpConnection::DequeueReceivedMessages(LinkID sender, std::vector<RtReceivedMessage>& out, int messageMaxLength,
                                             int& error) {
    const std::scoped_lock guard(_receiveLock);
    return RtMessageStreamHelpers::DequeueMessagesFromStream(_receiveQueue, out, sender, messageMaxLength, error);
}

void RtTcpConnection::Send(const RtSendOnlySegments& data) {
    MessageOut header;
    RtSendOnlySegments frame;
    // The frame is put together before the lock is taken, and its bytes are copied below while
    // `header` and the caller's data still exist.
    RtMessageStreamHelpers::AddStreamHeader(header, data, frame);

    const std::scoped_lock guard(_socketLock);
    if (_isSocketClosed) return;
    // All segments go in under one hold of the lock, so messages from different threads cannot
    // mix. Once the socket is closed a message is dropped without an error.
    for (const ByteSpan segment : frame.Segments()) _sendQueue.insert(_sendQueue.end(), segment.begin(), segment.end());
    BeginSend();
}

// The caller must hold `_socketLock`. Calling it at any time is harmless: it returns if a write is
// pending, if the connection is not `Connected` or if nothing is queued.
void RtTcpConnection::BeginSend() {
    if (_isSending || _state != RtConnectionState::Connected) return;
    // Takes new data only when the old is fully written. If 60 of 100 bytes went out, the next
    // write starts at offset 60; after all 100, the buffers swap and whatever `Send` gathered
    // meanwhile goes out together.
    if (_sentOfInFlight == _inFlight.size()) {
        _inFlight.clear();
        _inFlight.swap(_sendQueue);
        _sentOfInFlight = 0;
    }
    if (_inFlight.empty()) return;
    _isSending = true;
    _socket->async_write_some(
        asio::buffer(_inFlight) + _sentOfInFlight,
        [self = shared_from_this()](std::error_code error, size_t length) { self->FinishSend(error, length); });
}

void RtTcpConnection::FinishSend(std::error_code error, size_t length) {
    {
        const std::scoped_lock guard(_socketLock);
        _isSending = false;
        // `async_write_some` may take only part of the buffer, so progress is counted before
        // `BeginSend` decides what comes next.
        _sentOfInFlight += length;
        if (!error) return BeginSend();
    }
    const auto failure = Failure("An exception occured while end-send operation.", error);
    HandleDisconnect(&failure);
}

void RtTcpConnection::HandleDisconnect(const RtTransportException* exception) {
    {
        const std::scoped_lock guard(_socketLock);
        // A read and a write can both fail on one broken connection; the first to get here leaves
        // `Connected` and the second returns, so `Disconnected` is raised once. A close by the
        // owner has already changed the state, so it raises nothing.
        if (_state != RtConnectionState::Connected) return;
        _state = Disconnecting;
    }
    // Raised before the close, so handlers can still ask for the endpoints unless the owner has
    // closed the socket meanwhile.
    Disconnected.Raise(*this, exception);
    CloseSocketHandleOnly();
}

void RtTcpConnection::CloseSocketHandleOnly() {
    const std::scoped_lock guard(_socketLock);
    // Makes repeated calls harmless, including the one from `HandleDisconnect` after a handler has
    // closed the connection itself.
    if (_state == NotConnected) return;
    _state = NotConnected;
    // Set before the close, which aborts pending operations, so their completions find the flag
    // and stay quiet.
    _isSocketClosed = true;
    std::error_code ignored;
    _socket->shutdown(tcp::socket::shutdown_send, ignored);
    _socket->close(ignored);
}

IPEndPoint RtTcpConnection::LocalEndPoint() const {
    const std::scoped_lock guard(_socketLock);
    std::error_code ignored;
    return FromAsio(_socket->local_endpoint(ignored));
}

IPEndPoint RtTcpConnection::RemoteEndPoint() const {
    const std::scoped_lock guard(_socketLock);
    std::error_code ignored;
    return FromAsio(_socket->remote_endpoint(ignored));
}

RtConnectionState RtTcpConnection::State() const {
    const std::scoped_lock guard(_socketLock);
    return _state;
}

// Stores the state and nothing more: it starts no read or write.
void RtTcpConnection::SetState(RtConnectionState state) {
    const std::scoped_lock guard(_socketLock);
    _state = state;
}

bool RtTcpConnection::IsSocketClosed() const {
    const std::scoped_lock guard(_socketLock);
    return _isSocketClosed;
}

bool RtTcpConnection::IsSending() const {
    const std::scoped_lock guard(_socketLock);
    return _isSending;
}

bool RtTcpConnection::IsReceiving() const {
    const std::scoped_lock guard(_socketLock);
    return _isReceiving;
}

int RtTcpConnection::UnsentLength() const {
    const std::scoped_lock guard(_socketLock);
    // With 40 bytes queued and 60 of 100 in flight already written, this gives 40 + 100 - 60 = 80.
    return static_cast<int>(_sendQueue.size() + _inFlight.size() - _sentOfInFlight);
}

struct RtTcpListener::Socket : tcp::acceptor {
    Socket() : tcp::acceptor(SocketThread::Context()) {}
};

RtTcpListener::RtTcpListener() : _socket(std::make_unique<Socket>()) {}
RtTcpListener::~RtTcpListener() = default;

void RtTcpListener::StartListening(const std::string& host, int port, int backlog) {
    const IPAddress address = host.empty() ? IPAddress() : IPAddress::Parse(host == "localhost" ? "127.0.0.1" : host);
    StartListening(MakeEndPoint(address, port), backlog);
}

void RtTcpListener::StartListening(const IPEndPoint& endPoint, int backlog) {
    // Checked before anything is opened, because a client can be accepted as soon as listening
    // starts.
    if (!NewConnection.HasHandlers()) {
        throw ArgumentNullException("NewConnection",
                                    "Make sure to set up a `NewConnection` callback before starting listening.");
    }
    const std::scoped_lock guard(_socketLock);
    try {
        Open(*_socket, ToAsio(endPoint));
        // Must precede `bind` to have an effect; it lets a restarted server take its port while
        // old connections are still in their closing wait.
        _socket->set_option(tcp::acceptor::reuse_address(true));
        _socket->bind(ToAsio(endPoint));
        // Read back after `bind`, since for port 0 the system has only now picked the real number.
        _endPoint = FromAsio(_socket->local_endpoint());
        _socket->listen(backlog);
    } catch (const std::system_error& cause) {
        std::error_code ignored;
        // `_isSocketClosed` stays false here, so after a failed bind, such as for a port in use,
        // the same listener can be tried again.
        _socket->close(ignored);
        throw Failure("Could not start listening as a SocketException occured", cause.code());
    }
    BeginAccept();
}

void RtTcpListener::BeginAccept() {
    const std::scoped_lock guard(_socketLock);
    if (_isSocketClosed) return;
    // The handler owns the listener while an accept is pending, so a listener that nobody else
    // holds still goes on until it is closed.
    _socket->async_accept([self = shared_from_this()](std::error_code error, tcp::socket accepted) {
        // One client's failure, or a passing shortage, is no reason to stop listening; only a close is.
        if (error == asio::error::operation_aborted || self->IsSocketClosed()) return;
        if (error) {
            // The timer is held by its own handler; without that it would be destroyed on return
            // and its wait cancelled at once.
            const auto pause = std::make_shared<asio::steady_timer>(SocketThread::Context(), AcceptRetryPause);
            return pause->async_wait([self, pause](std::error_code) { self->BeginAccept(); });
        }
        KeepFromChildren(accepted);
        // The result is not examined: a client that has already gone shows up later, when the
        // connection is used.
        accepted.set_option(tcp::no_delay(true), error);
        const auto connection = std::make_shared<RtTcpConnection>();
        // Replaces the unopened socket made by the constructor with the accepted one; both belong
        // to the same context.
        static_cast<tcp::socket&>(*connection->_socket) = std::move(accepted);
        // Needed before the connection is handed out, as `StartReceiving` and `BeginSend` do
        // nothing in another state.
        connection->SetState(Connected);
        // The next accept is under way before the handlers run, so an exception from one of them
        // does not end the listening.
        self->BeginAccept();
        self->NewConnection.Raise(connection);
    });
}

void RtTcpListener::CloseSocketHandleOnly() {
    const std::scoped_lock guard(_socketLock);
    _isSocketClosed = true;
    std::error_code ignored;
    // Closing completes a pending accept with `operation_aborted`, which ends the accept loop and
    // releases its hold on the listener.
    _socket->close(ignored);
}

bool RtTcpListener::IsSocketClosed() const {
    const std::scoped_lock guard(_socketLock);
    return _isSocketClosed;
}

IPEndPoint RtTcpListener::EndPoint() const {
    const std::scoped_lock guard(_socketLock);
    return _endPoint;
}

}  // namespace Zentrel::Realtime
