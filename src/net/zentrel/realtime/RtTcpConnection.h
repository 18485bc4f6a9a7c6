#pragma once

#include <any>
#include <memory>
#include <mutex>

#include "net/zentrel/base/Event.h"
#include "net/zentrel/realtime/RtMessageStream.h"

namespace Zentrel::Realtime {

/// In the order in which a connection passes through them.
enum class RtConnectionState : uint8_t { Connecting, Handshaking, Connected, Disconnecting, NotConnected };

class RtTransportException : public IOException {
public:
    using IOException::IOException;

    /// The operating system's error number when the cause is a std::system_error, else 0.
    int SocketError() const;
};

/// One framed TCP stream, good for one connection; make it with make_shared. Safe from any thread. Its events come on
/// the process's socket thread with none of its locks held, so an owner's lock always comes before them.
class RtTcpConnection : public std::enable_shared_from_this<RtTcpConnection> {
public:
    RtTcpConnection();
    ~RtTcpConnection();

    /// The outcome of Connect. Receiving begins only after the handlers have returned.
    Event<RtTcpConnection&, const RtTransportException*> Connected;
    Event<RtTcpConnection&> DataReceived;
    /// At most once, and never for a close by the owner. There is no exception after an orderly close by the peer.
    Event<RtTcpConnection&, const RtTransportException*> Disconnected;
    std::any Tag;

    /// These do nothing unless the state is NotConnected. The host is a numeric address.
    void Connect(const std::string& host, int port) { Connect(IPAddress::Parse(host), port); }
    void Connect(const IPAddress& address, int port);
    void Connect(const IPEndPoint& endPoint);
    /// For an accepted connection, once its events have handlers.
    void StartReceiving();

    /// Queues one message; the caller's bytes are free again on return.
    void Send(const RtSendOnlySegments& data);
    /// As RtMessageStreamHelpers::DequeueMessagesFromStream.
    int DequeueReceivedMessages(LinkID sender, std::vector<RtReceivedMessage>& out, int messageMaxLength, int& error);
    void CloseSocketHandleOnly();

    /// 0.0.0.0:0 when there is none.
    IPEndPoint LocalEndPoint() const;
    IPEndPoint RemoteEndPoint() const;
    RtConnectionState State() const;
    void SetState(RtConnectionState state);
    bool IsSocketClosed() const;
    bool IsSending() const;
    bool IsReceiving() const;
    bool HasPendingIOs() const { return IsSending() || IsReceiving(); }
    /// What the peer has not taken yet.
    int UnsentLength() const;

private:
    friend class RtTcpListener;
    struct Socket;
    static constexpr int BufferLength = 8192;

    void FinishConnect(std::error_code error);
    void FinishReceive(std::error_code error, size_t length);
    void BeginSend();
    void FinishSend(std::error_code error, size_t length);
    void HandleDisconnect(const RtTransportException* exception);

    mutable std::recursive_mutex _socketLock;
    std::unique_ptr<Socket> _socket;
    bool _isSocketClosed = false;
    RtConnectionState _state = RtConnectionState::NotConnected;
    bool _isSending = false;
    bool _isReceiving = false;
    /// The socket reads from _inFlight while Send appends to _sendQueue, so neither moves under the other.
    Bytes _sendQueue;
    Bytes _inFlight;
    size_t _sentOfInFlight = 0;

    std::mutex _receiveLock;
    std::array<uint8_t, BufferLength> _receiveBuffer{};
    StreamQueue _receiveQueue{BufferLength};
};

/// Accepts connections for a server until it is closed; make it with make_shared.
class RtTcpListener : public std::enable_shared_from_this<RtTcpListener> {
public:
    RtTcpListener();
    ~RtTcpListener();

    /// On the socket thread. The connection does not receive until it is told to.
    Event<std::shared_ptr<RtTcpConnection>> NewConnection;

    /// The host is a numeric address, "localhost", or empty for any IPv4 address. Port 0 picks a free one.
    void StartListening(const std::string& host, int port, int backlog);
    void StartListening(const IPEndPoint& endPoint, int backlog);
    void CloseSocketHandleOnly();
    bool IsSocketClosed() const;
    IPEndPoint EndPoint() const;

private:
    struct Socket;

    void BeginAccept();

    mutable std::recursive_mutex _socketLock;
    std::unique_ptr<Socket> _socket;
    bool _isSocketClosed = false;
    IPEndPoint _endPoint;
};

/// Throws ArgumentOutOfRangeException for a number that is no port.
IPEndPoint MakeEndPoint(const IPAddress& address, int port);

}  // namespace Zentrel::Realtime
