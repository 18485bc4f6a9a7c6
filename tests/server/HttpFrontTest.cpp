#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/server/ServerTest.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick::ServerTesting {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Testing::WireClient;
using HttpFront = ServerTest;

/// As server/README.md states them, and config/local.json sets the first two.
constexpr int ConnectionsPerAddress = 16;
constexpr int OpenConnections = 512;
constexpr size_t LongestHead = 64 * 1024;
constexpr auto AnswerLimit = 10s;
/// More than the server's workers.
constexpr int Crowd = 80;
constexpr std::string_view CheckRequest = "GET /Service/Check HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
/// The answer's body, as the server is not down for maintenance.
constexpr std::string_view CheckAnswer = "false";

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

/// A connection to the server from an address of the loopback network: 127.0.0.1 is the players', and any other
/// stands for a peer of its own.
class Peer {
public:
    /// A `window` other than 0 is the most that the peer takes in before it reads.
    Peer(int port, const std::string& address, int window = 0)
        : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        sockaddr_in to = from;
        inet_pton(AF_INET, address.c_str(), &from.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        to.sin_port = htons(static_cast<uint16_t>(port));
        if (window != 0) setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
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

    /// As much as the server takes within a second; true when it has taken all.
    bool Write(std::string_view bytes) const {
        for (const auto end = Clock::now() + 1s; !bytes.empty() && Clock::now() < end;) {
            pollfd polled{socket, POLLOUT, 0};
            if (poll(&polled, 1, 10) <= 0) continue;
            const ssize_t written = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
            bytes.remove_prefix(static_cast<size_t>(std::max<ssize_t>(written, 0)));
        }
        return bytes.empty();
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

    /// Whether the server has closed the connection, looked at without reading what the server wrote.
    bool Ended() const {
        pollfd polled{socket, POLLRDHUP, 0};
        return poll(&polled, 1, 0) > 0 && (polled.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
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

/// Requests as the players make them, each in turn: on a fresh connection, as the game makes one a request, and on the
/// player's kept one, until `done` says so. Counts those not answered within a second.
struct PlayersAsk {
    PlayersAsk(const std::string& url, WireClient& player, const std::function<bool(Clock::duration)>& done) {
        player.Within(3s);
        const auto time = [&](const auto& request) {
            const auto start = Clock::now();
            const bool answered = request();
            slowest = std::max(slowest, Clock::now() - start);
            late += answered && Clock::now() - start < 1s ? 0 : 1;
            ++asked;
        };
        for (const auto start = Clock::now(); !done(Clock::now() - start);) {
            time([&] { return WireClient(url).Within(3s).Get("/Service/Check").body == CheckAnswer; });
            time([&] { return player.TrySend(GetUserDataPacket::Id, "{}").has_value(); });
            std::this_thread::sleep_for(50ms);
        }
    }

    std::string Late() const {
        return fmt::format("{} of {} requests were not answered within a second; the slowest took {} s", late, asked,
                           std::chrono::duration<double>(slowest).count());
    }

    int asked = 0, late = 0;
    Clock::duration slowest{};
};

TEST_F(HttpFront, AnswersPlayersWithinASecondWhileTwoHundredPeersTrickleTheirHeads) {
    constexpr int Slow = 200;
    const int port = PortOf(server.Url());
    SlowSenders senders(port, Slow);

    // Long enough for every slow head to run past its deadline once.
    const PlayersAsk asked(server.Url(), player, [&](Clock::duration spent) {
        return spent >= 4s && (senders.Cut() == Slow || spent >= 10s);
    });
    const Clock::duration shortestLife = senders.Stop();
    EXPECT_EQ(server.Stop(), 0) << "with the slow peers' connections open";

    EXPECT_EQ(asked.late, 0) << asked.Late();
    EXPECT_EQ(senders.Cut(), Slow) << "slow heads were closed at their deadline";
    EXPECT_GT(shortestLife, 1s) << "the slow peers were held, not turned away";
}

TEST_F(HttpFront, PeersThatKeepTheServerWaitingHoldNoWorker) {
    // Answers that together are far longer than what the system keeps in its buffers for a peer. The setting is sent
    // as plain text, as a form may not be this long.
    const std::string longSetting = "server.maintenance_time\n" + std::string(200 * 1024, 'x');
    Peer setter(PortOf(server.Url()), "127.0.0.1");
    setter.Write(fmt::format("POST /dev/set HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: {}\r\n\r\n{}",
                             longSetting.size(), longSetting));
    ASSERT_TRUE(setter.Await("HTTP/1.1 200", 2s)) << setter.heard;
    std::string unread;
    for (int index = 0; index < 40; ++index) unread += "GET /Service/TimeInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    struct Case {
        std::string name;
        std::string request;
        /// What each of them hears, if anything.
        std::string_view heard;
        /// Within which the server closes each, counted from the players' first request.
        Clock::duration closed;
        int window = 0;
    };
    const Case cases[] = {
        {"a body that awaits the go-ahead and never comes",
         "POST /dev/set HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n",
         "HTTP/1.1 100 Continue\r\n\r\n", 4s},
        {"a body over the limit",
         fmt::format("POST /game HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n", 256 * 1024 + 1),
         "HTTP/1.1 413", 2s},
        {"an expectation that the server does not know",
         "POST /dev/set HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\nExpect: 200-ok\r\n\r\n", "HTTP/1.1 417",
         2s},
        {"answers that are never read", unread, "", AnswerLimit + 3s, 4096},
    };
    const int port = PortOf(server.Url());
    for (const Case& test : cases) {
        std::vector<Peer> crowd;
        for (int index = 0; index < Crowd; ++index) {
            crowd.emplace_back(port, fmt::format("127.0.0.{}", 2 + index % 8), test.window);
            crowd.back().Write(test.request);
        }
        const auto start = Clock::now();
        const PlayersAsk asked(server.Url(), player, [](Clock::duration spent) { return spent >= 2s; });
        EXPECT_EQ(asked.late, 0) << test.name << ": " << asked.Late();

        int heard = 0, ended = 0;
        for (Peer& peer : crowd) {
            heard += test.heard.empty() || peer.Await(test.heard, 100ms) ? 1 : 0;
            while (!peer.Ended() && Clock::now() - start < test.closed) std::this_thread::sleep_for(10ms);
            ended += peer.Ended() ? 1 : 0;
        }
        EXPECT_EQ(heard, Crowd) << test.name << ": the first heard " << crowd.front().heard;
        EXPECT_EQ(ended, Crowd) << test.name << ": closed within " << std::chrono::duration<double>(test.closed).count()
                                << " s";
    }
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

TEST_F(HttpFront, OpenConnectionsAreCappedInAll) {
    const int port = PortOf(server.Url());
    std::vector<Peer> held;
    for (int index = 0; index < OpenConnections; ++index) {
        held.emplace_back(port, fmt::format("127.0.0.{}", 2 + index / ConnectionsPerAddress));
        held.back().Write("G");
    }
    // Another waits until there is room for it: here until the held requests have run past their deadline.
    Peer extra(port, "127.0.0.200");
    extra.Write(CheckRequest);
    EXPECT_FALSE(extra.Await(CheckAnswer, 1s));
    EXPECT_TRUE(extra.Await(CheckAnswer, 4s));
}

/// A server with its connection limits set in the file that --config names.
struct LimitedServer {
    LimitedServer(int perAddress, int total) {
        std::ofstream(folder.Path() / "limits.json") << fmt::format(
            R"({{"server": {{"connections_per_address": {}, "connections_total": {}}}}})", perAddress, total);
    }

    Testing::ServerProcess Start() const { return Testing::ServerProcess({.config = folder.Path() / "limits.json"}); }

    Testing::TemporaryFolder folder;
};

TEST(HttpFrontSettings, TheConnectionLimitsAreTheSettings) {
    const Testing::ServerProcess server = LimitedServer(3, 5).Start();
    const int port = PortOf(server.Url());
    std::vector<Peer> held;
    for (int index = 0; index < 3; ++index) {
        held.emplace_back(port, "127.0.0.2");
        held.back().Write("G");
    }
    Peer extra(port, "127.0.0.2");
    extra.Write(CheckRequest);
    EXPECT_TRUE(extra.AwaitClose(2s)) << "a fourth connection from one address";
    EXPECT_EQ(extra.heard, "");

    for (int index = 0; index < 2; ++index) {
        held.emplace_back(port, "127.0.0.3");
        held.back().Write("G");
    }
    // The sixth in all waits until the held requests have run past their deadline.
    Peer sixth(port, "127.0.0.4");
    sixth.Write(CheckRequest);
    EXPECT_FALSE(sixth.Await(CheckAnswer, 1s));
    EXPECT_TRUE(sixth.Await(CheckAnswer, 4s));

    // Behind one address, as behind a proxy, fifty players at once with the first raised.
    const Testing::ServerProcess shared = LimitedServer(64, 512).Start();
    std::vector<Peer> players;
    for (int index = 0; index < 50; ++index) players.emplace_back(PortOf(shared.Url()), "127.0.0.1");
    for (Peer& player : players) player.Write(CheckRequest);
    for (Peer& player : players) EXPECT_TRUE(player.Await(CheckAnswer, 2s));
}

TEST(HttpFrontSettings, AServerWithALimitUnderOneDoesNotStart) {
    for (const auto [perAddress, total] : {std::pair(0, 512), std::pair(16, 0), std::pair(-1, -1)})
        EXPECT_THROW(LimitedServer(perAddress, total).Start(), std::runtime_error) << perAddress << " and " << total;
}

TEST(WireClientFailures, AClientThatGetsNoPacketSaysWhatItAskedAndWhatCame) {
    const Testing::ServerProcess server;
    // A page that is not the game's answers, but with no packet.
    Testing::WireClient wrongPage(server.Url() + "/Service");
    try {
        wrongPage.Send<GetUserDataPacket>();
        ADD_FAILURE() << "a page without a packet was read as one";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(),
                    testing::AllOf(testing::HasSubstr("GetUserData {"), testing::HasSubstr("status 404")));
    }
    // A port where nobody listens gives no answer at all.
    Testing::ServerProcess gone;
    const std::string goneUrl = gone.Url();
    gone.Kill();
    Testing::WireClient unheard(goneUrl);
    try {
        unheard.LogIn("device-1");
        ADD_FAILURE() << "a login that got no answer returned";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("Login {"), testing::HasSubstr(goneUrl),
                                                 testing::HasSubstr("no answer (")));
    }
}

TEST_F(HttpFront, ARequestIsAnsweredOnceWholeHoweverItArrives) {
    const std::string setTime = "server.maintenance_time\nafter a pause";
    const std::string setRequest = fmt::format(
        "POST /dev/set HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", setTime.size(), setTime);
    // One byte over, so that the server has read it all when it refuses.
    std::string tooLong = "GET /Service/Check HTTP/1.1\r\nX-Padding: ";
    tooLong.resize(LongestHead + 1, 'x');
    const std::string readBack = "GET /Service/TimeInfo HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string awaitsGoAhead =
        fmt::format("POST /dev/set HTTP/1.1\r\nHost: 127.0.0.1\r\nexpect: 100-Continue\r\nContent-Length: {}\r\n\r\n",
                    setTime.size());
    struct Case {
        std::string name;
        std::vector<std::string> pieces;  // written with a pause between each
        std::string answer;
        /// What the server has written before the last piece.
        std::string early;
    };
    const Case cases[] = {
        {"a head in pieces", {"GET /Service/Ch", "eck HTTP/1.1\r\nHost: 127.0.0.1\r", "\n\r\n"}, "\r\n\r\nfalse"},
        {"a body in pieces",
         {setRequest.substr(0, setRequest.size() - 5), setRequest.substr(setRequest.size() - 5) + readBack},
         "after a pause"},
        {"two requests at once", {std::string(CheckRequest) + std::string(CheckRequest)}, "falseHTTP/1.1 200"},
        {"a body after the go-ahead",
         {awaitsGoAhead, setTime + readBack},
         "after a pause",
         "HTTP/1.1 100 Continue\r\n\r\n"},
        {"a body that is not read, and another request",
         {"GET /Service/Check HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" + std::string(CheckRequest)},
         "falseHTTP/1.1 200 OK"},
        {"a head that runs too long", {tooLong}, "HTTP/1.1 431"},
    };
    for (const Case& test : cases) {
        Peer peer(PortOf(server.Url()), "127.0.0.1");
        for (const std::string& piece : test.pieces) {
            if (&piece != &test.pieces.front()) {
                peer.Await(test.early + "HTTP/1.1", 300ms);
                EXPECT_EQ(peer.heard, test.early) << test.name << ": answered before it was whole";
            }
            peer.Write(piece);
        }
        EXPECT_TRUE(peer.Await(test.answer, 2s)) << test.name << " heard " << peer.heard;
        if (!test.early.empty()) EXPECT_EQ(peer.heard.find(test.early, 1), std::string::npos) << test.name << ": twice";
    }
}

TEST_F(HttpFront, ABodyThatHidesItsLengthIsRefusedAndNotRead) {
    const std::string check(CheckRequest);
    const std::string post = "POST /game HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Each body is a whole request, which would be answered if the body were taken for the next.
    const std::pair<std::string, std::string> cases[] = {
        {"chunked",
         fmt::format("{}Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n", post, check.size(), check)},
        {"chunked, with no chunk size", post + "Transfer-Encoding: chunked\r\n\r\n" + check},
        {"chunked, on a GET", "GET /Service/Check HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + check},
        {"encoded", post + "Content-Encoding: gzip\r\n\r\n" + check},
        {"of no declared length", post + "\r\n" + check},
    };
    for (const auto& [name, request] : cases) {
        Peer peer(PortOf(server.Url()), "127.0.0.1");
        peer.Write(request);
        EXPECT_TRUE(peer.AwaitClose(2s)) << name;
        EXPECT_TRUE(peer.heard.starts_with("HTTP/1.1 400 ")) << name << " heard " << peer.heard;
        EXPECT_EQ(peer.heard.find("HTTP/1.1", 1), std::string::npos) << name << " heard " << peer.heard;
    }
}

TEST_F(HttpFront, AFormOfEitherEncodingIsReadUpToTheLongestBody) {
    // Far longer than the game sends, and well within what a body may declare.
    const std::string request = "{" + std::string(100 * 1024, ' ') + "}";
    for (const auto& [form, name] : {std::pair(WireClient::Form::UrlEncoded, "URL-encoded"),
                                     std::pair(WireClient::Form::Multipart, "multipart")}) {
        player.form = form;
        EXPECT_TRUE(player.TrySend(GetUserDataPacket::Id, request).has_value()) << name;
    }
}

TEST_F(HttpFront, APeerThatSendsATooLongBodyAtOnceReadsItsRefusal) {
    // Far more than the server reads before it refuses. A peer may send its body whole before it reads the answer, as
    // this one does: the server must take what comes after the refusal, and not cut the peer off with a reset.
    const std::string body(4 * 1024 * 1024, 'x');
    for (int attempt = 0; attempt < 3; ++attempt) {
        Peer peer(PortOf(server.Url()), "127.0.0.1");
        EXPECT_TRUE(peer.Write(
            fmt::format("POST /game HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", body.size(), body)))
            << "the server cut the peer off before it had sent its body";
        EXPECT_TRUE(peer.Await("HTTP/1.1 413", 1s)) << "heard " << peer.heard;
        EXPECT_TRUE(peer.AwaitClose(1s));
    }
    // One that goes on sending is cut off soon all the same, whether it sends much or slowly.
    for (const auto& [piece, pause] :
         {std::pair(std::string_view(body), 0ms), std::pair(std::string_view("x"), 50ms)}) {
        Peer endless(PortOf(server.Url()), "127.0.0.1");
        endless.Write(fmt::format("POST /game HTTP/1.1\r\nContent-Length: {}\r\n\r\n", body.size()));
        const auto start = Clock::now();
        while (endless.Write(piece) && Clock::now() - start < 5s) std::this_thread::sleep_for(pause);
        EXPECT_LT(Clock::now() - start, 3s) << "pieces of " << piece.size();
    }
}

TEST_F(HttpFront, ANewConnectionWaitsLongerForItsFirstRequestThanAKeptOneForItsNext) {
    // A device that opens its connection and writes the request a long frame later is still answered.
    Peer late(PortOf(server.Url()), "127.0.0.1");
    std::this_thread::sleep_for(2500ms);
    ASSERT_FALSE(late.Ended()) << "closed before its first request";
    late.Write(std::string(CheckRequest));
    ASSERT_TRUE(late.Await("HTTP/1.1 200", 2s)) << late.heard;
    // Kept, it is closed after a second of silence.
    const auto answered = Clock::now();
    while (!late.Ended() && Clock::now() - answered < 4s) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(late.Ended());
    EXPECT_LT(Clock::now() - answered, 2500ms);
    // A new connection that never speaks is closed too.
    Peer silent(PortOf(server.Url()), "127.0.0.1");
    const auto opened = Clock::now();
    while (!silent.Ended() && Clock::now() - opened < 8s) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(silent.Ended());
}

}  // namespace
}  // namespace Lurewick::ServerTesting
