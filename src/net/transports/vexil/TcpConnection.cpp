#include "net/transports/vexil/TcpConnection.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include "net/zentrel/format/MessageFormat.h"

namespace Vexil::Tcp {
namespace {

using namespace Zentrel;
using namespace std::chrono_literals;

using Header = std::array<uint8_t, 4>;

/// A failed accept may mean that descriptors have run out, and trying again at once would only spin.
constexpr auto AcceptRetryPause = 20ms;

bool IsDualMode(const NetworkEndPoint& endpoint) {
    if (endpoint.IPMode == IPMode::IPv6 && !Socket::SupportsIPv6()) throw VexilException("IPV6 not supported!");
    return endpoint.IPMode == IPMode::IPv6;
}

std::exception_ptr Failure(const std::string& message, std::exception_ptr cause) {
    return std::make_exception_ptr(VexilException(message, std::move(cause)));
}

}  // namespace

TcpConnection::TcpConnection(const NetworkEndPoint& endpoint) : socket(std::make_shared<Socket>()) {
    EndPoint = std::make_shared<NetworkEndPoint>(endpoint);
    RemoteEndPoint = endpoint.EndPoint;
    IPMode = IsDualMode(endpoint) ? IPMode::IPv6 : IPMode::IPv4;
}

TcpConnection::TcpConnection(std::shared_ptr<Socket> socket) : socket(PreValidations::CheckNotNull(socket, "socket")) {
    PreValidations::CheckArgument(socket->IsTcp(), "A TcpConnection requires a TCP socket.");
    RemoteEndPoint = socket->RemoteEndPoint();
    EndPoint = std::make_shared<NetworkEndPoint>(RemoteEndPoint);
    SetState(ConnectionState::Connected);
}

void TcpConnection::Connect() {
    const std::scoped_lock guard(socketLock);
    if (State() != ConnectionState::NotConnected) return;
    SetState(ConnectionState::Connecting);
    try {
        FinishConnectAsync(shared_from_this(), socket->ConnectAsync(RemoteEndPoint, IPMode == IPMode::IPv6)).Start();
    } catch (const std::exception&) {
        Dispose();
        throw VexilException("Could not connect as an exception occured.", std::current_exception());
    }
}

Task<> TcpConnection::FinishConnectAsync(std::shared_ptr<TcpConnection> self, Task<> connect) {
    std::exception_ptr failure;
    try {
        co_await connect;
    } catch (const std::exception& error) {
        failure = Failure("Connection failed: " + FullText(error), std::current_exception());
    }
    const std::scoped_lock guard(socketLock);
    if (State() != ConnectionState::Connecting) co_return;
    if (!failure) SetState(ConnectionState::Connected);
    InvokeConnected(failure);
    StartReceiving();
}

void TcpConnection::StartReceiving() {
    const std::scoped_lock guard(socketLock);
    if (State() == ConnectionState::Connected && !std::exchange(isReceiving, true))
        ReceiveAsync(shared_from_this()).Start();
}

Task<> TcpConnection::ReceiveAsync(std::shared_ptr<TcpConnection> self) {
    std::exception_ptr reason;
    try {
        for (Header header; co_await FillAsync(header);) {
            const auto length = static_cast<int32_t>(ntohl(std::bit_cast<uint32_t>(header)));
            if (length < 0) throw MessageFormatException::NegativeSize();
            if (length > MessageFormatConfig::MessageMaxLength) throw MessageFormatException::MessageInSizeLimited();
            Bytes body(length);
            if (!co_await FillAsync(body)) break;
            Statistics.LogFragmentedReceive(length, length + std::ssize(header));
            InvokeDataReceived(std::move(body), SendOption::FragmentedReliable);
        }
    } catch (const MessageFormatException&) {
        reason = Failure("An exception occured while initiating a body receive operation.", std::current_exception());
    } catch (const std::exception&) {
        reason = Failure("An exception occured while completing a chunk read operation.", std::current_exception());
    }
    HandleDisconnect(reason);
}

Task<bool> TcpConnection::FillAsync(MutableByteSpan buffer) {
    while (!buffer.empty()) {
        const int count = co_await socket->ReadAsync(buffer, {});
        if (count == 0) co_return false;
        buffer = buffer.subspan(count);
    }
    co_return true;
}

void TcpConnection::Send(const RtSendOnlySegments& data, SendOption) {
    const int64_t length = data.TotalLength();
    const auto header = std::bit_cast<Header>(htonl(static_cast<uint32_t>(length)));
    std::vector<ByteSpan> frame{header};
    frame.insert(frame.end(), data.Segments().begin(), data.Segments().end());

    const std::scoped_lock guard(socketLock);
    if (State() != ConnectionState::Connected) return;
    size_t taken = 0;
    try {
        if (!isSending) taken = socket->TryWrite(frame);
    } catch (const SocketException& error) {
        return fmt::print("Send failure: {}\n", FullText(error));
    }
    for (const ByteSpan segment : frame) {
        const size_t skipped = std::min(taken, segment.size());
        backlog.insert(backlog.end(), segment.begin() + skipped, segment.end());
        taken -= skipped;
    }
    Statistics.LogFragmentedSend(length, length + std::ssize(header));
    if (!backlog.empty() && !std::exchange(isSending, true)) SendBacklogAsync(shared_from_this()).Start();
}

Task<> TcpConnection::SendBacklogAsync(std::shared_ptr<TcpConnection> self) {
    const auto takeBacklog = [this] {
        const std::scoped_lock guard(socketLock);
        isSending = !backlog.empty();
        return std::exchange(backlog, {});
    };
    for (Bytes sending = takeBacklog(); !sending.empty(); sending = takeBacklog()) {
        try {
            co_await socket->WriteAsync(sending, {});
        } catch (const Zentrel::Exception&) {
            // The receiving side finds the connection broken too, and reports it.
        }
    }
}

void TcpConnection::HandleDisconnect(std::exception_ptr reason) {
    {
        const std::scoped_lock guard(socketLock);
        if (State() != ConnectionState::Connected) return;
        SetState(ConnectionState::Disconnecting);
    }
    InvokeDisconnected(std::move(reason));
    Dispose();
}

void TcpConnection::Dispose() {
    const std::scoped_lock guard(socketLock);
    SetState(ConnectionState::NotConnected);
    socket->Dispose();
}

TcpConnectionListener::TcpConnectionListener(const NetworkEndPoint& endpoint)
    : listener(endpoint.EndPoint, IsDualMode(endpoint)) {
    EndPoint = endpoint.EndPoint;
    IPMode = endpoint.IPMode;
}

void TcpConnectionListener::Start() {
    const std::scoped_lock guard(lock);
    try {
        listener.Start();
    } catch (const SocketException&) {
        throw VexilException("Could not start listening as a SocketException occured", std::current_exception());
    }
    EndPoint = listener.LocalEndPoint();
    AcceptAsync(shared_from_this()).Start();
}

/// Ends when the listener is disposed, by the ObjectDisposedException of its accept.
Task<> TcpConnectionListener::AcceptAsync(std::shared_ptr<TcpConnectionListener> self) {
    for (;;) {
        try {
            const auto accepted = co_await listener.AcceptAsync();
            const std::scoped_lock guard(lock);
            if (!disposed) InvokeNewConnection({}, std::make_shared<TcpConnection>(accepted));
            continue;
        } catch (const SocketException&) {
            // One client's failure, or a passing shortage, is no reason to stop listening.
        }
        co_await Delay(AcceptRetryPause);
    }
}

void TcpConnectionListener::Dispose() {
    const std::scoped_lock guard(lock);
    disposed = true;
    listener.Stop();
}

}  // namespace Vexil::Tcp
