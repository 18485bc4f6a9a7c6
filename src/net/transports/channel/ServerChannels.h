#pragma once

#include "net/transports/channel/SocketChannels.h"

namespace Zentrel::Channel::Server {

/// Hands out a channel for each connection that arrives, one accept at a time.
class ServerChannel {
public:
    explicit ServerChannel(ChannelOptionsPtr options = {}) : Options(GivenOrNewOptions(std::move(options))) {}
    virtual ~ServerChannel() = default;

    virtual void Listen() = 0;
    virtual void Close() = 0;
    virtual bool IsClientPending() = 0;
    /// The token is only looked at before the wait begins; Close ends the wait.
    Task<std::shared_ptr<BaseChannel>> AcceptAsync(CancellationToken token = {});

    /// Shared by every accepted channel.
    ChannelOptionsPtr Options;

protected:
    virtual Task<std::shared_ptr<BaseChannel>> AcceptImplementationAsync(CancellationToken token) = 0;
};

/// What the plain and the TLS listener share.
class TcpServerChannel : public ServerChannel {
public:
    void Listen() override;
    void Close() override;
    bool IsClientPending() override { return server && server->Pending(); }
    /// Null after Close.
    const std::shared_ptr<TcpListener>& Listener() const { return server; }

protected:
    TcpServerChannel(std::shared_ptr<TcpListener> listener, ChannelOptionsPtr options, std::string closeFailurePrefix)
        : ServerChannel(std::move(options)),
          server(std::move(listener)),
          closeFailurePrefix(std::move(closeFailurePrefix)) {}

    /// On every IPv4 address of this machine.
    void TakePort(int port);
    virtual Task<std::shared_ptr<BaseChannel>> MakeChannelAsync(std::shared_ptr<TcpClient> client) = 0;

private:
    Task<std::shared_ptr<BaseChannel>> AcceptImplementationAsync(CancellationToken token) final;

    std::shared_ptr<TcpListener> server;
    std::string closeFailurePrefix;
};

class ServerSocketChannel final : public TcpServerChannel {
public:
    explicit ServerSocketChannel(std::shared_ptr<TcpListener> listener, ChannelOptionsPtr options = {},
                                 int clientTimeout = 0)
        : TcpServerChannel(std::move(listener), std::move(options), ""), clientTimeout(clientTimeout) {}
    explicit ServerSocketChannel(int port, ChannelOptionsPtr options = {}, int clientTimeout = 0)
        : ServerSocketChannel(nullptr, std::move(options), clientTimeout) {
        TakePort(port);
    }

private:
    Task<std::shared_ptr<BaseChannel>> MakeChannelAsync(std::shared_ptr<TcpClient> client) override;

    int clientTimeout;
};

/// Its channels have finished their handshake.
class TlsSocketServerChannel final : public TcpServerChannel {
public:
    TlsSocketServerChannel(std::shared_ptr<TcpListener> listener, ChannelOptionsPtr options, TlsSettings tls);
    TlsSocketServerChannel(int port, ChannelOptionsPtr options, TlsSettings tls)
        : TlsSocketServerChannel(nullptr, std::move(options), std::move(tls)) {
        TakePort(port);
    }

private:
    Task<std::shared_ptr<BaseChannel>> MakeChannelAsync(std::shared_ptr<TcpClient> client) override;

    TlsSettings tls;
};

}  // namespace Zentrel::Channel::Server
