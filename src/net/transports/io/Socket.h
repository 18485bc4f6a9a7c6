#pragma once

#include <filesystem>
#include <memory>

#include "net/transports/io/Stream.h"

namespace Zentrel {

class SocketException : public IOException {
    using IOException::IOException;
};

struct SocketState;

/// A stream socket, TCP or local. Safe from any thread; disposing it ends what is waiting with ObjectDisposedException.
/// A cancellation or a time-out ends the operations in both directions.
class Socket final : public Stream {
public:
    Socket();
    explicit Socket(std::shared_ptr<SocketState> accepted);
    ~Socket() override { Dispose(); }

    static bool SupportsIPv6();
    /// Blocks.
    static std::vector<IPAddress> Resolve(const std::string& hostName);

    /// Blocks, and tries each address of the name in turn.
    void Connect(const std::string& hostName, int port);
    /// A dual-mode socket is IPv6 and reaches IPv4 addresses too.
    Task<> ConnectAsync(IPEndPoint remote, bool dualMode = false);
    /// Waits for the path to be listened on. A negative time-out is none.
    Task<> ConnectLocalAsync(std::filesystem::path path, int timeoutMilliseconds, CancellationToken token);

    bool Connected() const;
    bool IsTcp() const;
    IPEndPoint RemoteEndPoint() const;
    /// For each read and write, in milliseconds; 0 is none.
    int Timeout() const;
    void SetTimeout(int milliseconds);

    Task<int> ReadAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteAsync(ByteSpan data, CancellationToken token) override;
    /// One gather send of as much as the system takes without waiting.
    size_t TryWrite(std::span<const ByteSpan> segments);
    void Dispose() override;

private:
    std::shared_ptr<SocketState> state;
};

/// TCP connections never delay small writes.
using TcpClient = Socket;

/// Safe from any thread.
class TcpListener {
public:
    static constexpr int DefaultBacklog = 1000;

    explicit TcpListener(IPEndPoint local, bool dualMode = false);
    ~TcpListener();

    /// Takes the port. Start does so when this has not.
    void Bind();
    void Start(int backlog = DefaultBacklog);
    /// For good.
    void Stop();
    bool Pending() const;
    /// Once bound, with the port that the system chose for port 0.
    IPEndPoint LocalEndPoint() const;
    Task<std::shared_ptr<TcpClient>> AcceptAsync();

private:
    std::shared_ptr<SocketState> state;
    IPEndPoint local;
    bool dualMode;
};

Task<> Delay(std::chrono::milliseconds time);
/// Goes on on a thread that may block, so that the I/O threads do not.
Task<> SwitchToWorkerThread();

/// Throws ArgumentOutOfRangeException for a number that is no port.
uint16_t CheckedPort(int port);

}  // namespace Zentrel
