#include "server/frame/RequestGate.h"

#include <fmt/format.h>
#include <httplib.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <ranges>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/core/Text.h"

namespace Lurewick::Server {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// From a request's first byte until the last of its head, and of its body when the head declares its length.
constexpr auto RequestDeadline = 3s;
/// From the first byte of an answer until the peer has taken its last.
constexpr auto AnswerLimit = 10s;
/// Workers wait only on answers that take long: development mode can delay them.
constexpr size_t Workers = 64;
/// A connection that the gate ends while the peer may still send is read on for so long, and so much, before it is
/// closed.
constexpr auto DrainLimit = 1s;
constexpr size_t LongestDrain = 16 * 1024 * 1024;
/// A head that has not ended by then is refused.
constexpr size_t LongestHead = 64 * 1024;
/// After a failed accept, most likely for want of descriptors, or while all connections are taken, before the next.
constexpr auto AcceptPause = 50ms;
constexpr std::string_view GoAhead = "HTTP/1.1 100 Continue\r\n\r\n";

/// What the gate makes of a request's head.
struct Head {
    /// The request's bytes: those of its head without its expectations, and those of its body.
    size_t length = 0;
    /// Where the lines that state expectations lie in the head, and how long each is. The gate meets them itself, so
    /// the answer does not see them.
    std::vector<std::pair<size_t, size_t>> expectations;
    /// The status with which the gate refuses the request, before its body, if it does.
    std::string_view refusal;
};

/// A body that is declared up to the limit is read with the head. A longer one, a length that cannot be read, or a body
/// that hides its length, is refused here, unread: a body that the gate does not count would be read as the next
/// request. The router reads a body for every method but GET, HEAD and OPTIONS, so a request of any other method
/// must declare one.
Head ReadHead(std::string_view head) {
    Head read;
    const std::string_view method = head.substr(0, head.find(' '));
    const bool bodiless = method == "GET" || method == "HEAD" || method == "OPTIONS";
    bool declared = false, hidden = false;
    std::optional<int64_t> length;
    size_t expected = 0;
    for (const std::string_view line : Engine::SplitViews(head, "\n")) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon), value = Engine::TrimView(line.substr(colon + 1));
        if (Engine::EqualsIgnoreCase(name, "Expect")) {
            if (!Engine::EqualsIgnoreCase(value, "100-continue")) read.refusal = "417 Expectation Failed";
            read.expectations.emplace_back(line.data() - head.data(), line.size() + 1);
            expected += line.size() + 1;
        } else if (Engine::EqualsIgnoreCase(name, "Transfer-Encoding") ||
                   Engine::EqualsIgnoreCase(name, "Content-Encoding")) {
            hidden = true;
        } else if (!declared && Engine::EqualsIgnoreCase(name, "Content-Length")) {
            declared = true;
            length = Engine::TryParseLong(value);
        }
    }
    const int64_t body = declared ? length.value_or(-1) : 0;
    if (body < 0 || hidden || !(declared || bodiless))
        read.refusal = "400 Bad Request";
    else if (body > static_cast<int64_t>(RequestGate::LongestBody))
        read.refusal = "413 Payload Too Large";
    read.length = head.size() - expected + static_cast<size_t>(std::max<int64_t>(body, 0));
    return read;
}

/// A limit of the settings, which must let at least one connection in.
int ConnectionLimit(const std::string& setting) {
    const int limit = Engine::Settings::GetInt(setting);
    if (limit < 1)
        throw std::runtime_error(fmt::format("The setting \"{}\" must be at least 1, not {}", setting, limit));
    return limit;
}

/// The connections open, from each peer address and in all.
class Admissions {
public:
    /// The default per address is clearly fewer than the workers, so that one address never has them all. Beyond the
    /// total the gate accepts no more until one closes; the others wait in the system's queue of the port.
    void Limit(int perAddress, int total) {
        const std::scoped_lock lock(mutex);
        mostPerAddress = perAddress;
        mostInAll = total;
    }

    bool Enter(const asio::ip::address& address) {
        const std::scoped_lock lock(mutex);
        int& open = counts[address];
        if (open >= mostPerAddress) return false;
        ++open;
        ++total;
        return true;
    }

    void Leave(const asio::ip::address& address) {
        const std::scoped_lock lock(mutex);
        --total;
        if (--counts[address] == 0) counts.erase(address);
    }

    bool Full() {
        const std::scoped_lock lock(mutex);
        return total >= mostInAll;
    }

private:
    std::mutex mutex;
    std::map<asio::ip::address, int> counts;
    int total = 0;
    int mostPerAddress = 1, mostInAll = 1;
};

/// A peer's connection. The gate's thread has it while it waits for a request and while it writes an answer, and a
/// worker while that makes one; never both.
struct Connection {
    Connection(tcp::socket socket, Admissions& admissions, tcp::endpoint peer, tcp::endpoint local)
        : socket(std::move(socket)), admissions(admissions), peer(std::move(peer)), local(std::move(local)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { admissions.Leave(peer.address()); }

    /// What the worker has not read yet of the request that the gate has handed it.
    std::string_view Unread() const { return std::string_view(received).substr(taken, head->length - taken); }

    /// For the next request, once the last has been answered: whatever the worker read of it, the next begins where
    /// the gate found the last to end.
    void Forget() {
        if (head) received.erase(0, head->length);
        taken = 0;
        searched = 0;
        head.reset();
    }

    tcp::socket socket;
    asio::steady_timer timer{socket.get_executor()};
    Admissions& admissions;
    const tcp::endpoint peer, local;
    /// What has come of the request and of those after it. A worker has read the request up to `taken`.
    std::string received;
    size_t taken = 0;
    /// How much of the request's head has been searched for its end, and the head, once that is found.
    size_t searched = 0;
    std::optional<Head> head;
    std::array<char, 8192> chunk{};
    /// While a read is under way.
    bool reading = false;
    /// For the request that has begun, or for one to begin.
    Clock::time_point deadline;
    bool waiting = false;
    /// Once the gate has ended the connection, how much it has read since.
    std::optional<size_t> drained;
    /// The answer that a worker has made, while the gate writes it.
    std::string answer;
    bool delivering = false;
    int answered = 0;
};

/// A request as a worker reads it, from what the gate has received, and its answer as the worker writes it, for the
/// gate to send: the worker never waits on the peer. Nothing of the request's is read but the request itself.
class RequestStream final : public httplib::Stream {
public:
    explicit RequestStream(Connection& link) : link(link) {}

    bool is_readable() const override { return !link.Unread().empty(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* data, size_t size) override {
        const std::string_view unread = link.Unread();
        const size_t count = std::min(size, unread.size());
        std::memcpy(data, unread.data(), count);
        link.taken += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        link.answer.append(data, size);
        return static_cast<ssize_t>(size);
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
        if (admissions.Full()) return PauseAccepting();
        acceptor.async_accept([this](const asio::error_code& error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (error) return PauseAccepting();
            Admit(std::move(socket));
            Accept();
        });
    }

    void PauseAccepting() {
        acceptPause.expires_after(AcceptPause);
        acceptPause.async_wait([this](const asio::error_code& paused) {
            if (!paused) Accept();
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
        link->deadline = Clock::now() + (!link->received.empty() ? RequestDeadline
                                         : link->answered == 0   ? FirstRequestLimit
                                                                 : IdleLimit);
        switch (Examine(link)) {
            case Progress::Whole: return Hand(link);
            case Progress::Ended: return;
            case Progress::Partial: break;
        }
        link->waiting = true;
        Watch(link);
        Read(link);
    }

    enum class Progress { Partial, Whole, Ended };

    /// How far the request that has begun has come. Each byte of a head is looked at once, however it trickles. A
    /// request that the gate refuses is answered and its connection ended; a peer that waits for the go-ahead before
    /// it sends the body gets it.
    Progress Examine(const std::shared_ptr<Connection>& connection) {
        Connection& link = *connection;
        if (!link.head) {
            // The head ends with a line that is empty but for its CR, as the router reads it.
            const size_t blank = link.received.find("\n\r\n", link.searched < 2 ? 0 : link.searched - 2);
            link.searched = link.received.size();
            if (blank == std::string::npos && link.received.size() <= LongestHead) return Progress::Partial;
            if (blank == std::string::npos || blank + 3 > LongestHead)
                return Refuse(connection, "431 Request Header Fields Too Large");
            link.head = ReadHead(std::string_view(link.received).substr(0, blank + 3));
            if (!link.head->refusal.empty()) return Refuse(connection, link.head->refusal);
            for (const auto [at, size] : link.head->expectations | std::views::reverse) link.received.erase(at, size);
            // One that has sent the body already needs no go-ahead. The socket is sure to take it but from a peer that
            // has left earlier answers unread.
            if (!link.head->expectations.empty() && link.received.size() < link.head->length && !Put(link, GoAhead)) {
                Close(link);
                return Progress::Ended;
            }
        }
        return link.received.size() >= link.head->length ? Progress::Whole : Progress::Partial;
    }

    Progress Refuse(const std::shared_ptr<Connection>& link, std::string_view status) {
        Tell(*link, status);
        Dismiss(link);
        return Progress::Ended;
    }

    /// At the deadline, a connection on which no request has begun is closed at once, and one on which a request has
    /// is answered and ended.
    void Watch(const std::shared_ptr<Connection>& link) {
        link->timer.expires_at(link->deadline);
        link->timer.async_wait([this, link](const asio::error_code& error) {
            if (error || !link->waiting || Clock::now() < link->deadline) return;
            if (link->received.empty()) return Close(*link);
            Tell(*link, "408 Request Timeout");
            Dismiss(link);
        });
    }

    void Read(const std::shared_ptr<Connection>& link) {
        link->reading = true;
        link->socket.async_read_some(asio::buffer(link->chunk),
                                     [this, link](const asio::error_code& error, size_t count) {
                                         link->reading = false;
                                         if (link->drained) return Drain(link, error, count);
                                         if (link->waiting) Received(link, error, count);
                                     });
    }

    /// Ends a connection on which the peer may still be sending. The peer is told that nothing follows what the gate
    /// has written, and whatever it sends is read and dropped for a short while before the connection is closed.
    /// Closed with bytes unread, the connection would be reset, and a peer could lose the answer, or be cut off
    /// before it has sent the rest of its request and turned to read the answer.
    void Dismiss(const std::shared_ptr<Connection>& link) {
        link->waiting = false;
        link->delivering = false;
        link->drained = 0;
        asio::error_code error;
        link->socket.shutdown(tcp::socket::shutdown_send, error);
        if (error) return Close(*link);
        link->timer.expires_after(DrainLimit);
        link->timer.async_wait([link](const asio::error_code& waited) {
            if (!waited) Close(*link);
        });
        if (!link->reading) Read(link);
    }

    /// Until the peer ends the connection too, or has sent too long or too much.
    void Drain(const std::shared_ptr<Connection>& link, const asio::error_code& error, size_t count) {
        *link->drained += count;
        if (error || *link->drained > LongestDrain || !link->socket.is_open()) return Close(*link);
        Read(link);
    }

    void Received(const std::shared_ptr<Connection>& link, const asio::error_code& error, size_t count) {
        if (error) return Close(*link);
        if (link->received.empty()) {
            link->deadline = Clock::now() + RequestDeadline;
            Watch(link);
        }
        link->received.append(link->chunk.data(), count);
        switch (Examine(link)) {
            case Progress::Whole: return Hand(link);
            case Progress::Ended: return;
            case Progress::Partial: return Read(link);
        }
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
                link->answer.clear();
            }
            asio::post(io, [this, link, kept] { Deliver(link, kept); });
        });
    }

    /// Writes the answer that a worker has made, within its deadline, and then waits for the next request or closes.
    void Deliver(const std::shared_ptr<Connection>& link, bool kept) {
        link->delivering = true;
        link->timer.expires_after(AnswerLimit);
        // A peer that has not taken the answer in time is cut off, so that the system does not go on keeping what
        // is left of it.
        link->timer.async_wait([link](const asio::error_code& error) {
            if (error || !link->delivering) return;
            asio::error_code ignored;
            link->socket.set_option(asio::socket_base::linger(true, 0), ignored);
            Close(*link);
        });
        asio::async_write(link->socket, asio::buffer(link->answer),
                          [this, link, kept](const asio::error_code& error, size_t) {
                              link->delivering = false;
                              link->timer.cancel();
                              link->answer.clear();
                              // Closed by the deadline too, if that came while the last of it was taken.
                              if (error || !link->socket.is_open()) return Close(*link);
                              if (!kept) return Dismiss(link);
                              AwaitRequest(link);
                          });
    }

    /// A short answer for a peer that is about to be closed, if it fits into what the socket takes at once.
    static void Tell(Connection& link, std::string_view status) {
        Put(link, fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status));
    }

    /// Whether the socket has taken all of `bytes` at once.
    static bool Put(Connection& link, std::string_view bytes) {
        asio::error_code error;
        link.socket.non_blocking(true, error);
        return !error && link.socket.write_some(asio::buffer(bytes.data(), bytes.size()), error) == bytes.size();
    }

    static void Close(Connection& link) {
        link.delivering = false;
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
    state->admissions.Limit(ConnectionLimit("server.connections_per_address"),
                            ConnectionLimit("server.connections_total"));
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
