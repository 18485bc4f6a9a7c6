/*
 * Opens channels over TCP, TLS and local pipes and passes their raw bytes to the stream beneath.
 * Opening connects the socket first and only then installs the stream to read and write: the
 * socket itself for plain TCP, a TLS stream over it once the handshake has succeeded. The pipe
 * channel has no such pair of streams and uses its socket directly. Closing drops the sockets and
 * streams, after which reads and writes fail with NotOpen.
 */
#include "net/transports/channel/SocketChannels.h"

namespace Zentrel::Channel::Client {
namespace {

// Only SocketException is translated, with the original kept as the cause. Anything else passes
// unchanged, such as the ArgumentOutOfRangeException that Connect can throw for port 70000.
auto AsChannelError(auto action) {
    try {
        return action();
    } catch (const SocketException& error) {
        throw ChannelException(error.what(), std::current_exception());
    }
}

IPAddress FirstAddressOf(const std::string& hostName) {
    const auto addresses = AsChannelError([&] { return Socket::Resolve(hostName); });
    if (addresses.empty()) throw ChannelException("Unable to resolve host name.");
    return addresses.front();
}

// The member is null before Dispose runs, so a second call does nothing, and the pointer that the
// exchange returns keeps the stream alive until Dispose is done.
void Release(auto& stream) {
    if (stream) std::exchange(stream, nullptr)->Dispose();
}

}  // namespace

void StreamChannel::SetInputOutputStream(const std::shared_ptr<Stream>& stream) {
    // Both members share one object, so Close disposes it twice; its Dispose must bear that, as
    // Socket's does.
    inputStream = outputStream = stream;
    ResetConsumedMessageSize();
}

void StreamChannel::Close() {
    Release(inputStream);
    Release(outputStream);
    ResetConsumedMessageSize();
}

void StreamChannel::Dispose() {
    if (std::exchange(disposed, true)) return;
    if (inputStream) inputStream->Dispose();
    if (outputStream) outputStream->Dispose();
}

// Each operation holds its stream, so that closing the channel ends it with an error and not with a dangling pointer.
Task<int> StreamChannel::ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) {
    const auto input = inputStream;
    if (!input) throw ChannelException(NotOpen, "Cannot read from null InputStream.");
    co_return co_await input->ReadAsync(buffer, token);
}

Task<> StreamChannel::WriteCoreAsync(ByteSpan data, CancellationToken token) {
    const auto output = RequireOutput();
    co_await output->WriteAsync(data, token);
}

Task<> StreamChannel::FlushCoreAsync(CancellationToken token) {
    const auto output = RequireOutput();
    co_await output->FlushAsync(token);
    ResetConsumedMessageSize();
}

std::shared_ptr<Stream> StreamChannel::RequireOutput() const {
    if (!outputStream) throw ChannelException(NotOpen, "Cannot write to null OutputStream.");
    return outputStream;
}

TcpChannel::TcpChannel(std::shared_ptr<Zentrel::TcpClient> client, ChannelOptionsPtr options)
    : StreamChannel(std::move(options)), client(PreValidations::CheckNotNull(std::move(client), "client")) {
    // The parameter has been moved from and hides the member, hence this->. A client that is not
    // yet connected gets no streams here.
    if (this->client->Connected()) SetInputOutputStream(this->client);
}

TcpChannel::TcpChannel(const IPAddress& host, int port, ChannelOptionsPtr options, int timeout)
    : StreamChannel(std::move(options)), host(host), port(port), timeout(timeout) {
    InitSocket();
}

// A disposed Socket refuses to connect, so reopening needs a new one, which takes over the stored
// time-out.
void TcpChannel::InitSocket() {
    client = std::make_shared<Zentrel::TcpClient>();
    client->SetTimeout(timeout);
}

void TcpChannel::SetTimeout(int value) {
    timeout = value;
    if (client) client->SetTimeout(value);
}

void TcpChannel::Close() {
    StreamChannel::Close();
    Release(client);
}

void TcpChannel::CheckNotOpened() const {
    if (IsOpened()) throw ChannelException(AlreadyOpen, "Socket already connected.");
}

IPEndPoint TcpChannel::Destination() const {
    // Port 0 means that none was given, although CheckedPort would accept it; 70000 passes here
    // and is refused there. A port above 0 comes only from the constructor that also sets host, so
    // host has a value below.
    if (port < 1) throw ChannelException(NotOpen, "Cannot open without port.");
    return {*host, CheckedPort(port)};
}

SocketChannel::SocketChannel(const std::string& host, int port, ChannelOptionsPtr options, int timeout)
    : TcpChannel(FirstAddressOf(host), port, std::move(options), timeout) {
    // Connect looks the name up again and tries its addresses in turn, so the connection may go to
    // another address than Host(). The time-out bounds later reads and writes, not this call.
    AsChannelError([&] { TcpClient()->Connect(host, port); });
    SetInputOutputStream(TcpClient());
}

void SocketChannel::Dispose() {
    if (!std::exchange(disposed, true) && TcpClient()) TcpClient()->Dispose();
    StreamChannel::Dispose();
}

Task<> SocketChannel::OpenCoreAsync(CancellationToken token) {
    ThrowIfCancelled(token);
    CheckNotOpened();
    const IPEndPoint destination = Destination();
    PreValidations::CheckState(TcpClient() != nullptr, "Invalid or not initialized tcp client.");
    co_await TcpClient()->ConnectAsync(destination);
    SetInputOutputStream(TcpClient());
}

TlsSocketChannel::TlsSocketChannel(std::shared_ptr<Zentrel::TcpClient> client, ChannelOptionsPtr options,
                                   TlsSettings tls, bool isServer)
    : TcpChannel(std::move(client), std::move(options)),
      tls(std::move(tls)),
      targetHost(TcpClient()->RemoteEndPoint().Address.ToString()),
      isServer(isServer) {
    if (isServer && !this->tls.Certificate)
        throw ArgumentException("TlsSocketChannel needs certificate to be used for server", "certificate");
}

TlsSocketChannel::TlsSocketChannel(const IPAddress& host, int port, ChannelOptionsPtr options, TlsSettings tls,
                                   int timeout)
    : TcpChannel(host, port, std::move(options), timeout), tls(std::move(tls)), targetHost(host.ToString()) {}

TlsSocketChannel::TlsSocketChannel(const IPAddress& host, int port, ChannelOptionsPtr options,
                                   const std::filesystem::path& certificatePath, TlsSettings tls)
    : TlsSocketChannel(host, port, std::move(options), std::move(tls)) {
    // The delegated constructor has finished by now, so the destructor still runs if loading
    // throws.
    this->tls.Certificate = X509Certificate::Load(certificatePath);
}

TlsSocketChannel::TlsSocketChannel(const std::string& host, int port, ChannelOptionsPtr options, TlsSettings tls,
                                   int timeout)
    : TlsSocketChannel(FirstAddressOf(host), port, std::move(options), std::move(tls), timeout) {
    // The delegate stored the resolved address; the client handshake must be given the name
    // instead.
    targetHost = host;
}

Task<> TlsSocketChannel::OpenCoreAsync(CancellationToken) {
    CheckNotOpened();
    // A channel made around an existing client has no host, so it cannot be opened again once
    // closed.
    if (!Host()) throw ChannelException(NotOpen, "Cannot open null host.");
    const IPEndPoint destination = Destination();
    if (!TcpClient()) InitSocket();
    // No stream is installed yet, so a write through the channel before the handshake is done
    // fails with NotOpen instead of going out as plain bytes.
    co_await TcpClient()->ConnectAsync(destination);
    co_await SetupTlsAsync();
}

Task<> TlsSocketChannel::SetupTlsAsync() {
    if (!IsOpened()) throw ChannelException(NotOpen);
    const auto secureStream = std::make_shared<TlsStream>(TcpClient(), tls);
    try {
        co_await (isServer ? secureStream->AuthenticateAsServerAsync()
                           : secureStream->AuthenticateAsClientAsync(targetHost));
    } catch (...) {
        Close();
        throw;
    }
    SetInputOutputStream(secureStream);
}

// A time-out below 1 becomes -1, because ConnectLocalAsync takes 0 as a deadline already reached.
// So 0 waits without limit, and 250 gives up after about 250 ms.
NamedPipeChannel::NamedPipeChannel(const std::string& server, const std::string& pipe, ChannelOptionsPtr options,
                                   int timeout)
    : EndpointChannel(std::move(options)),
      ConnectTimeout(timeout < 1 ? NoLimit : timeout),
      server(Trimmed(server)),
      path(PathOf(pipe)) {}

std::filesystem::path NamedPipeChannel::PathOf(const std::string& pipe) {
    return pipe.starts_with('/') ? std::filesystem::path(pipe)
                                 : std::filesystem::temp_directory_path() / ("zentrel-pipe-" + pipe);
}

void NamedPipeChannel::Close() { Release(PipeStream); }

Task<> NamedPipeChannel::OpenCoreAsync(CancellationToken token) {
    if (IsOpened()) throw ChannelException(AlreadyOpen);
    if (!server.empty() && server != "." && server != "localhost") {
        throw IOException("Cannot reach a pipe on '" + server + "': pipes exist on this machine only.");
    }
    const auto pipe = RequirePipe();
    co_await pipe->ConnectLocalAsync(path, ConnectTimeout, token);
    ResetConsumedMessageSize();
}

Task<int> NamedPipeChannel::ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) {
    return ReadBudgetedAsync(RequirePipe(), buffer, std::move(token));
}

Task<> NamedPipeChannel::WriteCoreAsync(ByteSpan data, CancellationToken token) {
    const auto pipe = RequirePipe();
    // A write of 150000 bytes goes out as 61440, 61440 and 27120. If one piece fails, those before
    // it have already been sent.
    for (size_t sent = 0; sent < data.size(); sent += LongestWrite) {
        co_await pipe->WriteAsync(data.subspan(sent, std::min(LongestWrite, data.size() - sent)), token);
    }
}

std::shared_ptr<Socket> NamedPipeChannel::RequirePipe() const {
    // Tests only that the socket exists, not that it is connected, because opening calls this
    // before it connects.
    if (!PipeStream) throw ChannelException(NotOpen);
    return PipeStream;
}

}  // namespace Zentrel::Channel::Client
