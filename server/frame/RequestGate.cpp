#include "server/frame/RequestGate.h"

#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Text.h"

namespace Lurewick::Server {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// From a request's first byte until the last of its head, and of its body when the head declares its length.
constexpr auto RequestDeadline = 3s;
/// How long a worker waits for a peer to take more of an answer.
constexpr auto WriteLimit = 5s;
constexpr int ConnectionsPerAddress = 64;
/// A head that has not ended by then is refused.
constexpr size_t LongestHead = 64 * 1024;
/// Workers wait only on answers that take long (development mode can delay them) and on peers that read slowly.
constexpr size_t Workers = 64;
/// After a failed accept, most likely for want of descriptors, before the next.
constexpr auto AcceptPause = 50ms;

/// The bytes that a request with this head takes: the head's own, and those of its body when the head declares a length
/// up to the limit. A body that is longer, that waits for the server's go-ahead or that hides its length is the
/// answer's to refuse or to read, within the same deadline.
size_t RequestLength(std::string_view head) {
    std::optional<int64_t> length;
    for (const std::string_view line : Engine::SplitViews(head, "\n")) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        if (Engine::EqualsIgnoreCase(name, "Expect")) return head.size();
        if (length || !Engine::EqualsIgnoreCase(name, "Content-Length")) continue;
        length = Engine::TryParseLong(Engine::TrimView(line.substr(colon + 1)));
        if (!length || *length < 0 || *length > static_cast<int64_t>(RequestGate::LongestBody)) return head.size();
    }
    return head.size() + static_cast<size_t>(length.value_or(0));
}

/// The connections open from each peer address.
class Admissions {
public:
    bool Enter(const asio::ip::address& address) {
        const std::scoped_lock lock(mutex);
        int& open = counts[address];
        if (open >= ConnectionsPerAddress) return false;
        ++open;
        return true;
    }

    void Leave(const asio::ip::address& address) {
        const std::scoped_lock lock(mutex);
        if (--counts[address] == 0) counts.erase(address);
    }

private:
    std::mutex mutex;
    std::map<asio::ip::address, int> counts;
};

/// A peer's connection. The gate's thread has it while it waits for a request, and a worker while that answers one;
/// never both.
struct Connection {
    Connection(tcp::socket socket, Admissions& admissions, tcp::endpoint peer, tcp::endpoint local)
        : socket(std::move(socket)), admissions(admissions), peer(std::move(peer)), local(std::move(local)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { admissions.Leave(peer.address()); }

    std::string_view Unread() const { return std::string_view(received).substr(taken); }

    /// Whether what is unread begins with a whole request. Each byte of a head is looked at once, however it trickles.
    bool HasRequest() {
        const std::string_view unread = Unread();
        if (!length) {
            // The head ends with a line that is empty but for its CR, as the router reads it.
            const size_t blank = unread.find("\n\r\n", searched < 2 ? 0 : searched - 2);
            searched = unread.size();
            if (blank == std::string_view::npos) return false;
            length = RequestLength(unread.substr(0, blank + 3));
        }
        return unread.size() >= *length;
    }

    /// For the next request, once a worker has read the last.
    void Forget() {
        received.erase(0, taken);
        taken = 0;
        searched = 0;
        length.reset();
    }

    tcp::socket socket;
    asio::steady_timer timer{socket.get_executor()};
    Admissions& admissions;
    const tcp::endpoint peer, local;
    /// What has come and is not read yet, from `taken` on.
    std::string received;
    size_t taken = 0;
    /// How much of the request's head has been searched for its end, and how long the request is, once that is found.
    size_t searched = 0;
    std::optional<size_t> length;
    std::array<char, 8192> chunk{};
    /// For the request that has begun, or for one to begin.
    Clock::time_point deadline;
    bool waiting = false;
    int answered = 0;
};

/// A request as a worker reads it, from what the gate has received and then from the socket up to the request's
/// deadline, and its answer as the worker writes it.
class RequestStream final : public httplib::Stream {
public:
    explicit RequestStream(Connection& link) : link(link) {}

    bool is_readable() const override { return !link.Unread().empty() || Await(POLLIN, link.deadline); }
    bool is_writable() const override { return Await(POLLOUT, Clock::now() + WriteLimit); }

    ssize_t read(char* data, size_t size) override {
        if (const std::string_view unread = link.Unread(); !unread.empty()) {
            const size_t count = std::min(size, unread.size());
            std::memcpy(data, unread.data(), count);
            link.taken += count;
            return static_cast<ssize_t>(count);
        }
        while (Await(POLLIN, link.deadline)) {
            const ssize_t count = recv(socket(), data, size, MSG_DONTWAIT);
            if (count >= 0 || !Retries()) return count;
        }
        return -1;
    }

    ssize_t write(const char* data, size_t size) override {
        for (const auto end = Clock::now() + WriteLimit; Await(POLLOUT, end);) {
            const ssize_t count = send(socket(), data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count >= 0 || !Retries()) return count;
        }
        return -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = link.peer.address().to_string();
        port = link.peer.port();
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = link.local.address().to_string();
        port = link.local.port();
    }

    socket_t socket() const override { return link.socket.native_handle(); }

private:
    static bool Retries() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

    /// Whether the socket is ready, or has failed, before `end`.
    bool Await(short events, Clock::time_point end) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return false;
            pollfd polled{socket(), events, 0};
            const int ready = poll(&polled, 1, static_cast<int>(left));
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }

    Connection& link;
};

}  // namespace

struct RequestGate::State {
    explicit State(Answer answer) : answer(std::move(answer)) {}

    ~State() {
        io.stop();
        if (gate.joinable()) gate.join();
        workers.shutdown();
    }

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (!error) {
                Admit(std::move(socket));
                return Accept();
            }
            acceptPause.expires_after(AcceptPause);
            acceptPause.async_wait([this](const asio::error_code& paused) {
                if (!paused) Accept();
            });
        });
    }

    /// A peer that has all of its connections open gets no other: this one is closed at once.
    void Admit(tcp::socket socket) {
        asio::error_code error, otherError;
        const tcp::endpoint peer = socket.remote_endpoint(error), local = socket.local_endpoint(otherError);
        if (error || otherError || !admissions.Enter(peer.address())) return;
        socket.set_option(tcp::no_delay(true), error);
        AwaitRequest(std::make_shared<Connection>(std::move(socket), admissions, peer, local));
    }

    void AwaitRequest(const std::shared_ptr<Connection>& link) {
        link->Forget();
        link->deadline = Clock::now() + (link->received.empty() ? IdleLimit : RequestDeadline);
        if (link->HasRequest()) return Hand(link);
        link->waiting = true;
        Watch(link);
        Read(link);
    }

    static void Watch(const std::shared_ptr<Connection>& link) {
        link->timer.expires_at(link->deadline);
        link->timer.async_wait([link](const asio::error_code& error) {
            if (error || !link->waiting || Clock::now() < link->deadline) return;
            if (!link->received.empty()) Tell(*link, "408 Request Timeout");
            Close(*link);
        });
    }

    void Read(const std::shared_ptr<Connection>& link) {
        link->socket.async_read_some(asio::buffer(link->chunk),
                                     [this, link](const asio::error_code& error, size_t count) {
                                         if (link->waiting) Received(link, error, count);
                                     });
    }

    void Received(const std::shared_ptr<Connection>& link, const asio::error_code& error, size_t count) {
        if (error) return Close(*link);
        if (link->received.empty()) {
            link->deadline = Clock::now() + RequestDeadline;
            Watch(link);
        }
        link->received.append(link->chunk.data(), count);
        if (link->HasRequest()) return Hand(link);
        if (!link->length && link->received.size() > LongestHead) {
            Tell(*link, "431 Request Header Fields Too Large");
            return Close(*link);
        }
        Read(link);
    }

    void Hand(const std::shared_ptr<Connection>& link) {
        link->waiting = false;
        link->timer.cancel();
        workers.enqueue([this, link] {
            bool kept = false;
            try {
                RequestStream stream(*link);
                kept = answer(stream, ++link->answered == RequestsPerConnection);
            } catch (const std::exception&) {
            }
            asio::post(io, [this, link, kept] { kept ? AwaitRequest(link) : Close(*link); });
        });
    }

    /// A short answer for a peer that is about to be closed, if it fits into what the socket takes at once.
    static void Tell(Connection& link, std::string_view status) {
        const std::string answer = fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status);
        asio::error_code ignored;
        link.socket.non_blocking(true, ignored);
        link.socket.write_some(asio::buffer(answer), ignored);
    }

    static void Close(Connection& link) {
        link.waiting = false;
        link.timer.cancel();
        asio::error_code ignored;
        link.socket.shutdown(tcp::socket::shutdown_both, ignored);
        link.socket.close(ignored);
    }

    Answer answer;
    Admissions admissions;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
    httplib::ThreadPool workers{Workers};
    std::thread gate;
};

RequestGate::RequestGate(Answer answer) : state(std::make_unique<State>(std::move(answer))) {}

RequestGate::~RequestGate() = default;

int RequestGate::Start(const std::string& host, int port) {
    asio::error_code error;
    tcp::resolver resolver(state->io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
    tcp::acceptor& acceptor = state->acceptor;
    if (!error && !found.empty()) {
        const tcp::endpoint endpoint = *found.begin();
        // Not SO_REUSEPORT, which would let a second server share the port unnoticed.
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error || found.empty())
        throw std::runtime_error(fmt::format("Cannot listen on {}:{}. Is another server running there?", host, port));
    const int bound = acceptor.local_endpoint().port();
    state->Accept();
    state->gate = std::thread([this] { state->io.run(); });
    return bound;
}

}  // namespace Lurewick::Server
