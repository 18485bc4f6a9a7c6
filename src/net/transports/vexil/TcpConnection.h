#pragma once

#include "net/transports/io/Socket.h"
#include "net/transports/vexil/Connection.h"

namespace Vexil::Tcp {

/// Carries each message behind its length in four bytes, high byte first. Messages are delivered one after another, in
/// order. A length that is negative or beyond the framework's longest message ends the connection.
class TcpConnection final : public NetworkConnection, public std::enable_shared_from_this<TcpConnection> {
public:
    /// To Connect with.
    explicit TcpConnection(const NetworkEndPoint& endpoint);
    /// Around a connected socket. Nothing is read until StartReceiving.
    explicit TcpConnection(std::shared_ptr<Zentrel::Socket> socket);

    /// Only from NotConnected. After a failure the state stays Connecting.
    void Connect() override;
    void StartReceiving();
    /// Does nothing unless connected. What the system does not take at once is copied, so the data is free on return.
    void Send(const RtSendOnlySegments& data, SendOption sendOption = SendOption::None) override;
    void Dispose() override;

private:
    // Each of these holds the connection, as `self`, for as long as it runs.
    Zentrel::Task<> FinishConnectAsync(std::shared_ptr<TcpConnection> self, Zentrel::Task<> connect);
    Zentrel::Task<> ReceiveAsync(std::shared_ptr<TcpConnection> self);
    Zentrel::Task<> SendBacklogAsync(std::shared_ptr<TcpConnection> self);
    /// False when the other side closed first.
    Zentrel::Task<bool> FillAsync(Zentrel::MutableByteSpan buffer);
    void HandleDisconnect(std::exception_ptr reason);

    const std::shared_ptr<Zentrel::Socket> socket;
    std::recursive_mutex socketLock;
    Zentrel::Bytes backlog;
    bool isSending = false;
    bool isReceiving = false;
};

class TcpConnectionListener final : public NetworkConnectionListener,
                                    public std::enable_shared_from_this<TcpConnectionListener> {
public:
    explicit TcpConnectionListener(const NetworkEndPoint& endpoint);
    TcpConnectionListener(const Zentrel::IPAddress& address, int port, Vexil::IPMode mode = IPMode::IPv4)
        : TcpConnectionListener(NetworkEndPoint(address, port, mode)) {}

    void Start() override;
    /// Waits for a running NewConnection handler; none follows.
    void Dispose() override;

private:
    Zentrel::Task<> AcceptAsync(std::shared_ptr<TcpConnectionListener> self);

    Zentrel::TcpListener listener;
    std::recursive_mutex lock;
    bool disposed = false;
};

}  // namespace Vexil::Tcp
