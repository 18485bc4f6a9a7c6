#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Testing::WireClient;
using HttpFront = ServerTest;

/// As server/README.md states them.
constexpr int ConnectionsPerAddress = 64;
constexpr size_t LongestHead = 64 * 1024;
constexpr std::string_view CheckRequest = "GET /Service/Check HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
/// The answer's body, as the server is not down for maintenance.
constexpr std::string_view CheckAnswer = "false";

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

/// A connection to the server from an address of the loopback network: 127.0.0.1 is the players', and any other
/// stands for a peer of its own.
class Peer {
public:
    Peer(int port, const std::string& address) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        sockaddr_in to = from;
        inet_pton(AF_INET, address.c_str(), &from.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        to.sin_port = htons(static_cast<uint16_t>(port));
        if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            throw std::runtime_error(fmt::format("Cannot connect from {}: {}", address, std::strerror(errno)));
    }
    Peer(Peer&& other) noexcept
        : socket(std::exchange(other.socket, -1)), heard(std::move(other.heard)), open(other.open) {}
    Peer& operator=(Peer&& other) noexcept {
        std::swap(socket, other.socket);
        std::swap(heard, other.heard);
        std::swap(open, other.open);
        return *this;
    }
    ~Peer() {
        if (socket >= 0) close(socket);
    }

    /// As much as the server takes within a second.
    void Write(std::string_view bytes) const {
        for (const auto end = Clock::now() + 1s; !bytes.empty() && Clock::now() < end;) {
            pollfd polled{socket, POLLOUT, 0};
            if (poll(&polled, 1, 10) <= 0) continue;
            const ssize_t written = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
            bytes.remove_prefix(static_cast<size_t>(std::max<ssize_t>(written, 0)));
        }
    }

    /// Takes what has come, waiting for it at most `wait`. False once the server has closed the connection.
    bool Listen(std::chrono::milliseconds wait) {
        pollfd polled{socket, POLLIN, 0};
        if (open && poll(&polled, 1, static_cast<int>(wait.count())) > 0) Take();
        return open;
    }

    /// Whether the server has written `text` within `limit`.
    bool Await(std::string_view text, Clock::duration limit) {
        for (const auto end = Clock::now() + limit; !Heard(text) && Clock::now() < end;)
            if (!Listen(10ms)) break;
        return Heard(text);
    }

    bool Heard(std::string_view text) const { return heard.find(text) != std::string::npos; }

    /// Whether the server has closed the connection within `limit`.
    bool AwaitClose(Clock::duration limit) {
        for (const auto end = Clock::now() + limit; Clock::now() < end;)
            if (!Listen(10ms)) return true;
        return false;
    }

    /// After `Listen` has seen that something came.
    void Take() {
        char buffer[4096];
        const ssize_t read = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (read > 0) heard.append(buffer, static_cast<size_t>(read));
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) open = false;
    }

    int socket;
    std::string heard;
    bool open = true;
};

/// Peers from twenty addresses that write a request head a byte a second and never finish it, each replaced by a
/// new one as soon as the server closes it.
class SlowSenders {
public:
    SlowSenders(int port, int count) {
        for (int index = 0; index < count; ++index) senders.push_back({index, Peer(port, AddressOf(index))});
        for (Sender& sender : senders) sender.Trickle();
        thread = std::jthread([this, port](const std::stop_token& stop) { Run(port, stop); });
    }

    /// The number of peers that the server has closed at least once.
    int Cut() const { return cut; }

    /// Ends them all, and tells for how long the shortest-lived of those that the server closed was held.
    Clock::duration Stop() {
        thread.request_stop();
        thread.join();
        return shortestLife;
    }

private:
    static constexpr std::string_view Head = "GET /Service/Check HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";

    static std::string AddressOf(int index) { return fmt::format("127.0.0.{}", 2 + index % 20); }

    struct Sender {
        int index;
        Peer peer;
        Clock::time_point since = Clock::now();
        size_t written = 0;
        int cuts = 0;

        void Trickle() {
            peer.Write(written < Head.size() ? Head.substr(written, 1) : "x");
            ++written;
        }
    };

    void Run(int port, const std::stop_token& stop) {
        for (auto tick = Clock::now() + 1s; !stop.stop_requested();) {
            std::vector<pollfd> polled;
            for (const Sender& sender : senders) polled.push_back({sender.peer.socket, POLLIN, 0});
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(tick - Clock::now());
            if (poll(polled.data(), polled.size(), static_cast<int>(std::clamp(wait.count(), 0L, 50L))) > 0) {
                for (size_t index = 0; index < polled.size(); ++index) {
                    if (polled[index].revents != 0) Replace(senders[index], port);
                }
            }
            if (Clock::now() < tick) continue;
            for (Sender& sender : senders) sender.Trickle();
            tick += 1s;
        }
    }

    void Replace(Sender& sender, int port) {
        sender.peer.Take();
        if (sender.peer.open) return;
        shortestLife = std::min(shortestLife, Clock::now() - sender.since);
        if (sender.cuts++ == 0) ++cut;
        sender = {sender.index, Peer(port, AddressOf(sender.index)), Clock::now(), 0, sender.cuts};
        sender.Trickle();
    }

    std::vector<Sender> senders;
    std::atomic<int> cut = 0;
    Clock::duration shortestLife = Clock::duration::max();
    std::jthread thread;
};

TEST_F(HttpFront, AnswersPlayersWithinASecondWhileTwoHundredPeersTrickleTheirHeads) {
    constexpr int Slow = 200;
    const int port = PortOf(server.Url());
    SlowSenders senders(port, Slow);

    // Each in turn: a fresh connection, as the game makes one a request, and the player's kept one.
    player.Within(3s);
    Clock::duration slowest{};
    int asked = 0, late = 0;
    const auto time = [&](const auto& request) {
        const auto start = Clock::now();
        const bool answered = request();
        slowest = std::max(slowest, Clock::now() - start);
        late += answered && Clock::now() - start < 1s ? 0 : 1;
        ++asked;
    };
    // Long enough for every slow head to run past its deadline once.
    for (const auto start = Clock::now();
         Clock::now() - start < 4s || (senders.Cut() < Slow && Clock::now() - start < 10s);) {
        time([&] { return WireClient(server.Url()).Within(3s).Get("/Service/Check").body == CheckAnswer; });
        time([&] { return player.TrySend(GetUserDataPacket::Id, "{}").has_value(); });
        std::this_thread::sleep_for(50ms);
    }
    const Clock::duration shortestLife = senders.Stop();
    EXPECT_EQ(server.Stop(), 0) << "with the slow peers' connections open";

    EXPECT_EQ(late, 0) << "of " << asked << " requests were not answered within a second; the slowest took "
                       << std::chrono::duration<double>(slowest).count() << " s";
    EXPECT_EQ(senders.Cut(), Slow) << "slow heads were closed at their deadline";
    EXPECT_GT(shortestLife, 1s) << "the slow peers were held, not turned away";
}

TEST_F(HttpFront, OpenConnectionsAreCappedForEachAddress) {
    const int port = PortOf(server.Url());
    std::vector<Peer> held;
    for (int index = 0; index < ConnectionsPerAddress; ++index) {
        held.emplace_back(port, "127.0.0.2");
        held.back().Write("G");
    }
    Peer extra(port, "127.0.0.2");
    extra.Write(CheckRequest);
    EXPECT_TRUE(extra.AwaitClose(2s));
    EXPECT_EQ(extra.heard, "");

    Peer neighbour(port, "127.0.0.3");
    neighbour.Write(CheckRequest);
    EXPECT_TRUE(neighbour.Await(CheckAnswer, 1s));
    EXPECT_TRUE(player.Send<GetUserDataPacket>().IsSuccess());
    for (Peer& peer : held) EXPECT_TRUE(peer.Listen(0ms));

    // The address has its share again once they are gone.
    held.clear();
    bool answered = false;
    for (const auto end = Clock::now() + 2s; !answered && Clock::now() < end;) {
        Peer again(port, "127.0.0.2");
        again.Write(CheckRequest);
        answered = again.Await(CheckAnswer, 500ms);
    }
    EXPECT_TRUE(answered);
}

TEST_F(HttpFront, ARequestIsAnsweredOnceWholeHoweverItArrives) {
    const std::string setTime = "server.maintenance_time\nafter a pause";
    const std::string setRequest = fmt::format(
        "POST /dev/set HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", setTime.size(), setTime);
    // One byte over, so that the server has read it all when it refuses.
    std::string tooLong = "GET /Service/Check HTTP/1.1\r\nX-Padding: ";
    tooLong.resize(LongestHead + 1, 'x');
    const std::string readBack = "GET /Service/TimeInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    struct Case {
        std::string name;
        std::vector<std::string> pieces;  // written with a pause between each
        std::string answer;
    };
    const Case cases[] = {
        {"a head in pieces", {"GET /Service/Ch", "eck HTTP/1.1\r\nHost: 127.0.0.1\r", "\n\r\n"}, "\r\n\r\nfalse"},
        {"a body in pieces",
         {setRequest.substr(0, setRequest.size() - 5), setRequest.substr(setRequest.size() - 5) + readBack},
         "after a pause"},
        {"two requests at once", {std::string(CheckRequest) + std::string(CheckRequest)}, "falseHTTP/1.1 200"},
        {"a body that hides its length",
         {"POST /game HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n"},
         "HTTP/1.1 400"},
        {"a head that runs too long", {tooLong}, "HTTP/1.1 431"},
    };
    for (const Case& test : cases) {
        Peer peer(PortOf(server.Url()), "127.0.0.1");
        for (const std::string& piece : test.pieces) {
            if (&piece != &test.pieces.front()) {
                EXPECT_FALSE(peer.Await("HTTP/1.1", 300ms)) << test.name << ": answered before it was whole";
            }
            peer.Write(piece);
        }
        EXPECT_TRUE(peer.Await(test.answer, 2s)) << test.name << " heard " << peer.heard;
    }
}

}  // namespace
}  // namespace Lurewick::ServerTesting
