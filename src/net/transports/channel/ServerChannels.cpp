#include "net/transports/channel/ServerChannels.h"

#include <fmt/format.h>

namespace Zentrel::Channel::Server {

Task<std::shared_ptr<BaseChannel>> ServerChannel::AcceptAsync(CancellationToken token) {
    auto channel = co_await AcceptImplementationAsync(token);
    if (!channel) throw ChannelException("AcceptImplementationAsync should not return null.");
    co_return channel;
}

void TcpServerChannel::TakePort(int port) {
    try {
        auto listener = std::make_shared<TcpListener>(IPEndPoint{IPAddress(), CheckedPort(port)});
        listener->Bind();
        server = std::move(listener);
    } catch (const std::exception&) {
        throw ChannelException(fmt::format("Could not create ServerSocket on port {}.", port),
                               std::current_exception());
    }
}

void TcpServerChannel::Listen() {
    try {
        if (server) server->Start();
    } catch (const SocketException& error) {
        throw ChannelException(fmt::format("Could not accept on listening socket: {}", error.what()));
    }
}

void TcpServerChannel::Close() {
    try {
        if (server) server->Stop();
        server.reset();
    } catch (const std::exception& error) {
        throw ChannelException(fmt::format("{}Could not close server socket: {}", closeFailurePrefix, FullText(error)));
    }
}

Task<std::shared_ptr<BaseChannel>> TcpServerChannel::AcceptImplementationAsync(CancellationToken token) {
    ThrowIfCancelled(token);
    const auto listener = server;
    if (!listener) throw ChannelException(ChannelException::ExceptionType::NotOpen, "No underlying server socket.");
    try {
        co_return co_await MakeChannelAsync(co_await listener->AcceptAsync());
    } catch (const std::exception& error) {
        throw ChannelException(FullText(error));
    }
}

Task<std::shared_ptr<BaseChannel>> ServerSocketChannel::MakeChannelAsync(std::shared_ptr<TcpClient> client) {
    auto channel = std::make_shared<Client::SocketChannel>(std::move(client), Options);
    channel->SetTimeout(clientTimeout);
    co_return channel;
}

TlsSocketServerChannel::TlsSocketServerChannel(std::shared_ptr<TcpListener> listener, ChannelOptionsPtr options,
                                               TlsSettings tls)
    : TcpServerChannel(std::move(listener), std::move(options), "WARNING: "), tls(std::move(tls)) {
    if (!this->tls.Certificate || !this->tls.Certificate->HasPrivateKey()) {
        throw ChannelException("Your server-certificate needs to have a private key.");
    }
}

Task<std::shared_ptr<BaseChannel>> TlsSocketServerChannel::MakeChannelAsync(std::shared_ptr<TcpClient> client) {
    auto channel = std::make_shared<Client::TlsSocketChannel>(std::move(client), Options, tls, true);
    co_await channel->SetupTlsAsync();
    co_return channel;
}

}  // namespace Zentrel::Channel::Server
