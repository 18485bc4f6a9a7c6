#pragma once

#include "net/transports/channel/BaseChannel.h"
#include "net/transports/io/Socket.h"
#include "net/transports/io/TlsStream.h"

namespace Zentrel::Channel::Client {

/// Reads from one stream and writes to another, without buffering and without regard to the size budget.
class StreamChannel : public EndpointChannel {
public:
    StreamChannel(std::shared_ptr<Stream> inputStream, std::shared_ptr<Stream> outputStream,
                  ChannelOptionsPtr options = {})
        : EndpointChannel(std::move(options)),
          inputStream(std::move(inputStream)),
          outputStream(std::move(outputStream)) {}

    bool IsOpened() const override { return true; }
    /// Disposes the streams and forgets them.
    void Close() override;
    /// Disposes the streams but keeps them, so that what comes after meets their own disposed error.
    void Dispose() override;

protected:
    explicit StreamChannel(ChannelOptionsPtr options) : EndpointChannel(std::move(options)) {}
    void SetInputOutputStream(const std::shared_ptr<Stream>& stream);

    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) override;
    Task<> FlushCoreAsync(CancellationToken token) override;

private:
    std::shared_ptr<Stream> RequireOutput() const;

    std::shared_ptr<Stream> inputStream;
    std::shared_ptr<Stream> outputStream;
    bool disposed = false;
};

/// What the plain and the TLS channel share. Time-outs are in milliseconds, 0 for none.
class TcpChannel : public StreamChannel {
public:
    const std::shared_ptr<Zentrel::TcpClient>& TcpClient() const { return client; }
    const std::optional<IPAddress>& Host() const { return host; }
    int Port() const { return port; }
    void SetTimeout(int value);

    bool IsOpened() const override { return client && client->Connected(); }
    void Close() override;

protected:
    TcpChannel(std::shared_ptr<Zentrel::TcpClient> client, ChannelOptionsPtr options);
    TcpChannel(const IPAddress& host, int port, ChannelOptionsPtr options, int timeout);

    void InitSocket();
    void CheckNotOpened() const;
    IPEndPoint Destination() const;

private:
    std::shared_ptr<Zentrel::TcpClient> client;
    std::optional<IPAddress> host;
    int port = 0;
    int timeout = 0;
};

/// Once closed it cannot be opened again.
class SocketChannel final : public TcpChannel {
public:
    explicit SocketChannel(std::shared_ptr<Zentrel::TcpClient> client, ChannelOptionsPtr options = {})
        : TcpChannel(std::move(client), std::move(options)) {}
    SocketChannel(const IPAddress& host, int port, ChannelOptionsPtr options = {}, int timeout = 0)
        : TcpChannel(host, port, std::move(options), timeout) {}
    /// Blocks, and is connected on return.
    SocketChannel(const std::string& host, int port, ChannelOptionsPtr options = {}, int timeout = 0);

    /// The connection first, then the streams.
    void Dispose() override;

private:
    Task<> OpenCoreAsync(CancellationToken token) override;

    bool disposed = false;
};

/// A client's channel can be opened again after a close. A failed handshake closes the channel.
class TlsSocketChannel final : public TcpChannel {
public:
    /// Over a connection that exists, which carries plain bytes until SetupTlsAsync.
    TlsSocketChannel(std::shared_ptr<Zentrel::TcpClient> client, ChannelOptionsPtr options, TlsSettings tls,
                     bool isServer);
    /// The server's certificate must be for the address.
    TlsSocketChannel(const IPAddress& host, int port, ChannelOptionsPtr options = {}, TlsSettings tls = {},
                     int timeout = 0);
    TlsSocketChannel(const IPAddress& host, int port, ChannelOptionsPtr options,
                     const std::filesystem::path& certificatePath, TlsSettings tls);
    /// The server's certificate must be for the name. Blocks while it is resolved.
    TlsSocketChannel(const std::string& host, int port, ChannelOptionsPtr options = {}, TlsSettings tls = {},
                     int timeout = 0);

    static constexpr auto DefaultCertificateValidator = TlsStream::DefaultCertificateValidator;

    Task<> SetupTlsAsync();

private:
    Task<> OpenCoreAsync(CancellationToken token) override;

    TlsSettings tls;
    std::string targetHost;
    bool isServer = false;
};

/// A named pipe is a local socket, so the server can only be this machine.
class NamedPipeChannel final : public EndpointChannel {
public:
    static constexpr size_t LongestWrite = 60 * 1024;
    static constexpr int NoLimit = -1;

    explicit NamedPipeChannel(const std::string& pipe, ChannelOptionsPtr options = {}, int timeout = 0)
        : NamedPipeChannel(".", pipe, std::move(options), timeout) {}
    NamedPipeChannel(const std::string& server, const std::string& pipe, ChannelOptionsPtr options = {},
                     int timeout = 0);

    /// Where the server listens: an absolute name as it is, any other in the folder for temporary files.
    static std::filesystem::path PathOf(const std::string& pipe);

    bool IsOpened() const override { return PipeStream && PipeStream->Connected(); }
    void Close() override;
    void Dispose() override { Close(); }

    std::shared_ptr<Socket> PipeStream = std::make_shared<Socket>();
    /// How many milliseconds opening waits for the server.
    int ConnectTimeout;

private:
    Task<> OpenCoreAsync(CancellationToken token) override;
    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) override;
    std::shared_ptr<Socket> RequirePipe() const;

    std::string server;
    std::filesystem::path path;
};

}  // namespace Zentrel::Channel::Client
