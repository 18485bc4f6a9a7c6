#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Stream;
}

namespace Lurewick::Server {

/// Takes the connections of a listening port and, on a thread of its own, reads each request whole within a deadline
/// from its first byte before a worker answers it, and writes the answer within a deadline of its own once the worker
/// has made it; so a peer that writes or reads slowly holds no worker. Each peer address may keep only so many
/// connections open, and all peers together only so many: the settings `server.connections_per_address` and
/// `server.connections_total`. The other limits are those of server/README.md.
class RequestGate {
public:
    /// Runs on a worker: reads one request from the stream and answers it; true when the connection may carry another.
    /// `last` says that it may not. The stream holds the request alone, and takes the answer whole, at once.
    using Answer = std::function<bool(httplib::Stream& stream, bool last)>;

    /// The gate waits for a body of declared length up to this, and refuses a longer one.
    static constexpr size_t LongestBody = 256 * 1024;
    /// A kept connection on which no next request begins for this long is closed.
    static constexpr std::chrono::seconds IdleLimit{1};
    /// A new connection on which no request begins for this long is closed: a player's device may open it and write
    /// its request a long frame later, when it is slow or busy.
    static constexpr std::chrono::seconds FirstRequestLimit{5};
    static constexpr int RequestsPerConnection = 1000;

    explicit RequestGate(Answer answer);
    ~RequestGate();

    /// Starts to listen and gives the port; 0 asks for a free one. Throws std::runtime_error when the port is taken or
    /// a limit of the settings is missing or under 1.
    int Start(const std::string& host, int port);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Lurewick::Server
