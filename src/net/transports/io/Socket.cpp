/*
 * Turns asio's callbacks into awaitable tasks for TCP and local sockets, with time-outs,
 * cancellation and disposal. Asynchronous connects, accepts, reads and writes go through Perform,
 * which starts the asio operation under the socket's lock, suspends the coroutine and has the
 * completion handler resume it on an I/O thread. The lock, the sockets and the flags are in a
 * SocketState, held by pointer by the object and by whatever is in progress, so it can outlast the
 * object. A listener binds, then listens, and gives each accepted connection a state of its own.
 */
#include "net/transports/io/Socket.h"

#include <poll.h>

#include <asio/basic_socket_acceptor.hpp>
#include <asio/generic/stream_protocol.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/thread_pool.hpp>

namespace Zentrel {
namespace {

using namespace std::chrono_literals;
using Protocol = asio::generic::stream_protocol;
using asio::ip::tcp;

constexpr int ThreadsInAPool = 4;

// Neither pool is ever destroyed: sockets in static objects may outlive any order of destruction.
asio::thread_pool& IoThreads() {
    static auto& pool = *new asio::thread_pool(ThreadsInAPool);
    return pool;
}

asio::thread_pool& WorkerThreads() {
    static auto& pool = *new asio::thread_pool(ThreadsInAPool);
    return pool;
}

/// Suspends, and hands the coroutine to a function that has it resumed.
template <class Start>
struct Suspend : std::suspend_always {
    explicit Suspend(Start start) : start(std::move(start)) {}
    /// From a copy, because the coroutine may be resumed and end before the function has returned.
    void await_suspend(std::coroutine_handle<> coroutine) { Start(std::move(start))(coroutine); }

    Start start;
};

void Check(asio::error_code error) {
    if (error) throw SocketException(error.message());
}

Protocol::endpoint ToEndpoint(const IPEndPoint& endPoint, bool dualMode) {
    auto address = asio::ip::make_address(endPoint.Address.ToString());
    if (dualMode && address.is_v4()) {
        address = address.is_unspecified() ? asio::ip::address_v6::any()
                                           : make_address_v6(asio::ip::v4_mapped, address.to_v4());
    }
    return tcp::endpoint(address, endPoint.Port);
}

IPAddress ToAddress(const asio::ip::address& address) {
    return address.is_v4() ? IPAddress(address.to_v4().to_bytes()) : IPAddress(address.to_v6().to_bytes());
}

IPEndPoint FromEndpoint(const Protocol::endpoint& generic) {
    tcp::endpoint endpoint;
    std::memcpy(endpoint.data(), generic.data(), std::min(generic.size(), endpoint.capacity()));
    return {ToAddress(endpoint.address()), endpoint.port()};
}

}  // namespace

/// One of the socket and the acceptor is used. Everything is touched under the lock only.
struct SocketState {
    void Cancel() {
        asio::error_code ignored;
        socket.cancel(ignored);
    }

    void Close() {
        asio::error_code ignored;
        if (connected) socket.shutdown(Protocol::socket::shutdown_send, ignored);
        socket.close(ignored);
        acceptor.close(ignored);
        connected = false;
        disposed = true;
    }

    void CheckAlive() const {
        if (disposed) throw ObjectDisposedException("The socket");
    }

    /// A fresh socket for each attempt, since one whose connect failed cannot try again.
    void Open(const Protocol::endpoint& remote) {
        CheckAlive();
        asio::error_code error, ignored;
        socket.close(ignored);
        Check(socket.open(remote.protocol(), error));
        if (remote.protocol().family() == AF_INET6) socket.set_option(asio::ip::v6_only(false), ignored);
    }

    void OnConnected() {
        CheckAlive();
        asio::error_code ignored;
        // A local socket refuses this TCP option, which is how the two kinds are told apart.
        isTcp = !socket.set_option(tcp::no_delay(true), ignored);
        // TryWrite depends on this: on a blocking socket its write could wait while holding the
        // lock.
        socket.non_blocking(true, ignored);
        connected = true;
    }

    std::mutex lock;
    Protocol::socket socket{IoThreads()};
    asio::basic_socket_acceptor<Protocol> acceptor{IoThreads()};
    IPEndPoint remote;
    // Cleared by Close and by a failed operation in Perform, but not by the end of the data, a
    // time-out or a cancellation.
    bool connected = false;
    bool isTcp = true;
    bool disposed = false;
    int timeout = 0;
};

namespace {

/// One call of the system in progress.
struct Operation {
    /// Under the lock.
    void Arm(std::shared_ptr<Operation> self, std::shared_ptr<SocketState> state) {
        timer.emplace(IoThreads(), std::chrono::milliseconds(state->timeout));
        timer->async_wait([self, state](asio::error_code) {
            const std::scoped_lock guard(state->lock);
            // The lock settles which came first. If the operation has finished, nothing is
            // cancelled, so a late timer cannot end a later operation on the same socket.
            self->timedOut = !self->finished;
            if (self->timedOut) state->Cancel();
        });
    }

    std::optional<asio::steady_timer> timer;
    asio::error_code error;
    size_t transferred = 0;
    bool finished = false;
    bool timedOut = false;
};

enum class Timing { Unlimited, Limited };

/// Calls start(handler) under the lock and waits for the handler. The end of the data is a count of 0.
template <class Start>
Task<size_t> Perform(std::shared_ptr<SocketState> state, Timing timing, CancellationToken token, Start start) {
    const auto operation = std::make_shared<Operation>();
    // If the token is already cancelled, the callback runs at once on this thread, so the lock
    // must not be held yet.
    const std::stop_callback onCancel(token, [state] {
        const std::scoped_lock guard(state->lock);
        state->Cancel();
    });
    co_await Suspend([state, operation, timing, &token, &start](std::coroutine_handle<> coroutine) {
        // The handler needs this lock before it can resume the coroutine, so token, start and the
        // rest of the frame stay alive until the timer is armed.
        const std::scoped_lock guard(state->lock);
        state->CheckAlive();
        // Checked under the lock, so that no cancellation is lost: an earlier one is seen here,
        // and a later one finds the operation started and cancels it. An exception from here comes
        // out of the co_await, and no handler exists yet that could resume the coroutine a second
        // time.
        ThrowIfCancelled(token);
        start([state, operation, coroutine](asio::error_code error, size_t transferred = 0) {
            std::unique_lock held(state->lock);
            operation->finished = true;
            operation->error = error;
            operation->transferred = transferred;
            operation->timer.reset();
            // The resumed coroutine locks the same mutex on this thread, so holding it here would
            // deadlock.
            held.unlock();
            coroutine.resume();
        });
        if (timing == Timing::Limited && state->timeout > 0) operation->Arm(operation, state);
    });

    // Declared after onCancel and therefore released before that is destroyed. The destructor of
    // onCancel waits for a callback running on another thread, which may itself be waiting for
    // this lock.
    const std::scoped_lock guard(state->lock);
    state->CheckAlive();
    // An abort has several causes. Disposal has been reported above; next come this operation's
    // own time-out and its token. If neither applies, another operation on the socket was timed
    // out or cancelled, and Check throws a SocketException.
    if (operation->error == asio::error::operation_aborted) {
        if (operation->timedOut) throw TimeoutException();
        ThrowIfCancelled(token);
    } else if (operation->error == asio::error::eof) {
        co_return 0;
    } else if (operation->error) {
        state->connected = false;
    }
    Check(operation->error);
    co_return operation->transferred;
}

Task<> ConnectTo(std::shared_ptr<SocketState> state, Protocol::endpoint remote, CancellationToken token) {
    co_await Perform(state, Timing::Unlimited, token, [&](auto handler) {
        state->Open(remote);
        state->socket.async_connect(remote, handler);
    });
    const std::scoped_lock guard(state->lock);
    state->OnConnected();
}

}  // namespace

Socket::Socket() : state(std::make_shared<SocketState>()) {}

Socket::Socket(std::shared_ptr<SocketState> accepted) : state(std::move(accepted)) {}

bool Socket::SupportsIPv6() {
    asio::error_code error;
    return !tcp::socket(IoThreads()).open(tcp::v6(), error);
}

std::vector<IPAddress> Socket::Resolve(const std::string& hostName) {
    asio::error_code error;
    const auto entries = tcp::resolver(IoThreads()).resolve(hostName, "", tcp::resolver::flags(), error);
    Check(error);
    std::vector<IPAddress> addresses;
    for (const auto& entry : entries) addresses.push_back(ToAddress(entry.endpoint().address()));
    return addresses;
}

void Socket::Connect(const std::string& hostName, int port) {
    const auto addresses = Resolve(hostName);
    const std::scoped_lock guard(state->lock);
    // Stays in place when there is no address to try or all are skipped, so that Check throws and
    // an unconnected socket is not marked as connected.
    asio::error_code error = asio::error::host_not_found;
    for (const IPAddress& address : addresses) {
        if (address.IsV6() && !SupportsIPv6()) continue;
        state->remote = {address, CheckedPort(port)};
        const auto endpoint = ToEndpoint(state->remote, false);
        state->Open(endpoint);
        if (!state->socket.connect(endpoint, error)) break;
    }
    Check(error);
    state->OnConnected();
}

Task<> Socket::ConnectAsync(IPEndPoint remote, bool dualMode) {
    const std::scoped_lock guard(state->lock);
    state->CheckAlive();
    state->remote = remote;
    // The task begins only when it is awaited, after this lock has been released, so ConnectTo can
    // lock again. The empty token never cancels.
    return ConnectTo(state, ToEndpoint(remote, dualMode), {});
}

Task<> Socket::ConnectLocalAsync(std::filesystem::path path, int timeoutMilliseconds, CancellationToken token) {
    constexpr auto RetryInterval = 10ms;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const asio::local::stream_protocol::endpoint endpoint(path.string());
    for (;;) {
        try {
            // Only SocketException leads to a retry; cancellation and disposal pass through. A
            // cancellation during the delay is noticed at the next attempt.
            co_return co_await ConnectTo(state, endpoint, token);
        } catch (const SocketException&) {
            if (access(path.c_str(), W_OK) != 0 && errno != ENOENT) throw;  // Waiting would not help.
            // Tested after an attempt, so a time-out of 0 still tries once. With 25 and attempts
            // that fail at once, tries come at about 0, 10, 20 and 30 ms, and the last one ends in
            // TimeoutException.
            if (timeoutMilliseconds >= 0 && std::chrono::steady_clock::now() >= deadline) throw TimeoutException();
        }
        co_await Delay(RetryInterval);
    }
}

bool Socket::Connected() const {
    const std::scoped_lock guard(state->lock);
    return state->connected;
}

bool Socket::IsTcp() const {
    const std::scoped_lock guard(state->lock);
    return state->isTcp;
}

IPEndPoint Socket::RemoteEndPoint() const {
    const std::scoped_lock guard(state->lock);
    return state->remote;
}

int Socket::Timeout() const {
    const std::scoped_lock guard(state->lock);
    return state->timeout;
}

void Socket::SetTimeout(int milliseconds) {
    const std::scoped_lock guard(state->lock);
    state->timeout = milliseconds;
}

Task<int> Socket::ReadAsync(MutableByteSpan buffer, CancellationToken token) {
    co_return static_cast<int>(co_await Perform(state, Timing::Limited, token, [&](auto handler) {
        state->socket.async_read_some(asio::buffer(buffer.data(), buffer.size()), handler);
    }));
}

Task<> Socket::WriteAsync(ByteSpan data, CancellationToken token) {
    while (!data.empty()) {
        // The system may take only part of the data: if it takes 6000 of 10000 bytes, the next
        // round sends the other 4000. The time-out starts afresh for each part.
        data = data.subspan(co_await Perform(state, Timing::Limited, token, [&](auto handler) {
            state->socket.async_write_some(asio::buffer(data.data(), data.size()), handler);
        }));
    }
}

size_t Socket::TryWrite(std::span<const ByteSpan> segments) {
    std::vector<asio::const_buffer> buffers;
    for (const ByteSpan segment : segments) buffers.emplace_back(segment.data(), segment.size());
    const std::scoped_lock guard(state->lock);
    asio::error_code error;
    const size_t written = state->socket.write_some(buffers, error);
    // A full send buffer is no error and gives 0. The count may also end inside a segment: 120 for
    // segments of 100 and 50 leaves the caller 30 bytes to send.
    if (error != asio::error::would_block) Check(error);
    return written;
}

void Socket::Dispose() {
    const std::scoped_lock guard(state->lock);
    state->Close();
}

TcpListener::TcpListener(IPEndPoint local, bool dualMode)
    : state(std::make_shared<SocketState>()), local(local), dualMode(dualMode) {}

TcpListener::~TcpListener() { Stop(); }

void TcpListener::Bind() {
    const std::scoped_lock guard(state->lock);
    state->CheckAlive();
    if (state->acceptor.is_open()) return;
    const auto endpoint = ToEndpoint(local, dualMode);
    // Becomes the listener's own only when every step has succeeded, so a failed Bind leaves
    // nothing open and can be repeated.
    asio::basic_socket_acceptor<Protocol> acceptor(IoThreads());
    asio::error_code error;
    Check(acceptor.open(endpoint.protocol(), error));
    Check(acceptor.set_option(asio::socket_base::reuse_address(true), error));
    if (dualMode) Check(acceptor.set_option(asio::ip::v6_only(false), error));
    Check(acceptor.bind(endpoint, error));
    local.Port = FromEndpoint(acceptor.local_endpoint()).Port;
    state->acceptor = std::move(acceptor);
}

void TcpListener::Start(int backlog) {
    // Bind takes and releases the lock itself, so it must come before the guard.
    Bind();
    const std::scoped_lock guard(state->lock);
    asio::error_code error;
    Check(state->acceptor.listen(backlog, error));
}

void TcpListener::Stop() {
    const std::scoped_lock guard(state->lock);
    state->Close();
}

bool TcpListener::Pending() const {
    const std::scoped_lock guard(state->lock);
    // Before Bind and after Stop the handle is -1, which poll passes over, so the answer is false.
    pollfd waiting{.fd = state->acceptor.native_handle(), .events = POLLIN};
    return poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) != 0;
}

IPEndPoint TcpListener::LocalEndPoint() const {
    const std::scoped_lock guard(state->lock);
    return local;
}

Task<std::shared_ptr<TcpClient>> TcpListener::AcceptAsync() {
    const auto accepted = std::make_shared<SocketState>();
    Protocol::endpoint remote;
    co_await Perform(state, Timing::Unlimited, {},
                     [&](auto handler) { state->acceptor.async_accept(accepted->socket, remote, handler); });
    // This goes without a lock because nothing else knows the accepted state yet.
    accepted->remote = FromEndpoint(remote);
    accepted->OnConnected();
    co_return std::make_shared<TcpClient>(accepted);
}

Task<> Delay(std::chrono::milliseconds time) {
    const auto timer = std::make_shared<asio::steady_timer>(IoThreads(), time);
    // The lambda's own pointer keeps the timer alive if the coroutine is resumed and ends before
    // async_wait has returned.
    co_await Suspend([timer](std::coroutine_handle<> coroutine) {
        timer->async_wait([coroutine](asio::error_code) { coroutine.resume(); });
    });
}

Task<> SwitchToWorkerThread() {
    co_await Suspend(
        [](std::coroutine_handle<> coroutine) { asio::post(WorkerThreads(), [coroutine] { coroutine.resume(); }); });
}

uint16_t CheckedPort(int port) {
    // 0 is let through, since a listener uses it to have the system choose. Without the test,
    // 65536 would turn into 0 in the cast.
    if (port < 0 || port > UINT16_MAX) throw ArgumentOutOfRangeException("port");
    return static_cast<uint16_t>(port);
}

}  // namespace Zentrel
