#include <gmock/gmock.h>

#include <sys/resource.h>
#include <unistd.h>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <future>
#include <thread>

#include "net/match/records/QuillonProtocol.h"
#include "net/zentrel/base/Logging.h"
#include "net/zentrel/realtime/NetworkConfig.h"
#include "net/zentrel/realtime/RealtimeEngine.h"
#include "net/zentrel/realtime/RtCoreMessages.h"
#include "net/zentrel/realtime/RtLogging.h"
#include "net/zentrel/realtime/RtTcpConnection.h"
#include "net/zentrel/realtime/client/RtClient.h"

namespace Zentrel::Realtime::Client {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// The other end of the link, as bare bytes: it reads what the client says and answers whatever the test gives it.
class BareServer {
public:
    BareServer() : _acceptor(_context, {asio::ip::make_address("127.0.0.1"), 0}) {}

    int Port() const { return _acceptor.local_endpoint().port(); }

    /// Waits for the client's next link.
    void Accept() { _acceptor.accept(_link = tcp::socket(_context)); }

    Bytes Read(size_t count) {
        Bytes bytes(count);
        asio::read(_link, asio::buffer(bytes));
        return bytes;
    }

    void Write(const Bytes& bytes) { asio::write(_link, asio::buffer(bytes)); }
    void Close() { _link.close(); }

    /// The payload of the client's next stream message: its marker, its length as a counter, then the payload.
    Bytes ReadMessage() {
        const Bytes marker = Read(2);
        EXPECT_THAT(marker, ElementsAreArray({0x0D, 0xF0}));
        uint32_t counter = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = Read(1)[0];
            counter |= uint32_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80)) break;
        }
        return Read(counter >> 1);
    }

    /// True once the client has closed its end.
    bool ReadsToTheEnd() {
        std::error_code error;
        for (std::array<uint8_t, 64> chunk{}; !error;) _link.read_some(asio::buffer(chunk), error);
        return error == asio::error::eof || error == asio::error::connection_reset;
    }

private:
    asio::io_context _context;
    tcp::acceptor _acceptor;
    tcp::socket _link{_context};
};

/// A client driven by its own frame loop, noting every outcome of a connect.
struct Player {
    Player() {
        client->ClientEventCallbacks.ConnectedToServer = [this](const RtStatus& status, const Bytes&) {
            outcomes.push_back(status.StatusCode);
        };
    }

    void Await(const std::function<bool()>& condition) {
        for (const auto end = std::chrono::steady_clock::now() + 10s; !condition(); std::this_thread::sleep_for(1ms)) {
            if (std::chrono::steady_clock::now() > end) throw std::runtime_error("waited in vain");
            frames->Update(0.02f, 0.02f);
        }
    }

    std::shared_ptr<FrameRunner> frames = std::make_shared<FrameRunner>();
    std::shared_ptr<RtClient> client = RtClient::Create(frames);
    std::vector<int> outcomes;
};

Bytes Framed(const auto& message) {
    MessageOut header;
    RtSendOnlySegments frame;
    RtMessageStreamHelpers::AddStreamHeader(header, RtSendOnlySegments(message), frame);
    Bytes bytes;
    for (const ByteSpan segment : frame.Segments()) bytes.insert(bytes.end(), segment.begin(), segment.end());
    return bytes;
}

const Bytes ClientHello{0x0D, 0xF0, 0x3A, 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00};

/// Takes the client's next link through the handshake, as link 7, up to the client's first message.
void AcceptAsLinkSeven(BareServer& server) {
    server.Accept();
    server.Read(ClientHello.size());
    server.Write(Framed(RtLite::Compose(RtCoreMessageType::ServerHello, RtRemoteConnectionConfig{})));
    server.Read(4);
    server.Write(Framed(RtLite::Compose(RtCoreMessageType::ServerHandshake)));
    server.Write(Framed(RtLite::Compose(RtCoreMessageType::ConnectToServerSuccess, LinkID{7}, Guid(), Bytes{},
                                        IPEndPoint(IPAddress::Parse("10.0.0.9"), 1))));
    server.Read(12);
}

/// Each bad frame ends the link with one failure of its own code, and the same client connects again afterwards.
TEST(RealtimeClient, ABadFrameFailsOnceAndALaterConnectSaysHelloAgain) {
    struct Case {
        const char* what;
        Bytes reply;
        int code;  ///< As the peers know it: malformed 123, too large 124, out of sequence 200.
    };
    const Case cases[] = {
        {"a wrong marker", {0x0E, 0xF0, 0x01, 0x06}, 123},
        {"a negative length", {0x0D, 0xF0, 0x01}, 123},
        {"a length above a mebibyte", {0x0D, 0xF0, 0x82, 0x80, 0x80, 0x01}, 124},
        {"an empty message", {0x0D, 0xF0, 0x00}, 123},
        {"a handshake before the hello", {0x0D, 0xF0, 0x02, 0x08}, 200},
    };
    BareServer server;
    Player player;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        player.outcomes.clear();
        std::thread serving([&] {
            server.Accept();
            EXPECT_THAT(server.Read(ClientHello.size()), ElementsAreArray(ClientHello));
            server.Write(each.reply);
            EXPECT_TRUE(server.ReadsToTheEnd());
        });
        ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
        player.Await([&] { return !player.outcomes.empty() && player.client->IsNotConnected(); });
        serving.join();
        player.Await([] { return true; });
        EXPECT_THAT(player.outcomes, ElementsAreArray({each.code}));
    }
}

/// The longest frame that a client takes is a mebibyte exactly, and an empty one is a message too.
TEST(RtMessageStream, AFrameMayBeAsLongAsTheLimitAndNoLonger) {
    constexpr int Limit = 1 << 20;
    for (const auto [length, count, code] : {std::tuple(Limit, 1, 0), {Limit + 1, -1, 124}, {0, 1, 0}}) {
        const Bytes bytes = Framed(Bytes(length, 7));
        std::vector<RtReceivedMessage> messages;
        int consumed = -1, error = -1;
        EXPECT_EQ(RtMessageStreamHelpers::TryDequeueMessagesFromStream(bytes, std::ssize(bytes), 0, LinkID::Server,
                                                                       Limit, messages, consumed, error),
                  count)
            << length;
        EXPECT_EQ(error, code) << length;
        if (count != 1) continue;
        EXPECT_EQ(consumed, std::ssize(bytes));
        EXPECT_EQ(messages.at(0).Message->Length(), length);
    }
}

/// The handshake's own bytes, and frames that arrive split or joined are each read once.
TEST(RealtimeClient, TheHandshakeGoesByTheBytesWhetherFramesComeSplitOrJoined) {
    BareServer server;
    Player player;
    std::thread serving([&] {
        server.Accept();
        EXPECT_THAT(server.Read(ClientHello.size()), ElementsAreArray(ClientHello));
        // The hello, byte by byte.
        for (const uint8_t byte : Framed(RtLite::Compose(RtCoreMessageType::ServerHello, RtRemoteConnectionConfig{}))) {
            server.Write({byte});
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_THAT(server.Read(4), ElementsAreArray({0x0D, 0xF0, 0x02, 0x07}));
        // The handshake and the success in one write: link 7, no reply, seen from 10.0.0.9 port 1.
        Bytes joined = Framed(RtLite::Compose(RtCoreMessageType::ServerHandshake));
        const Bytes success = Framed(RtLite::Compose(RtCoreMessageType::ConnectToServerSuccess, LinkID{7}, Guid(),
                                                     Bytes{}, IPEndPoint(IPAddress::Parse("10.0.0.9"), 1)));
        joined.insert(joined.end(), success.begin(), success.end());
        server.Write(joined);
        const Bytes request = server.Read(12);
        EXPECT_THAT(Bytes(request.begin(), request.begin() + 6),
                    ElementsAreArray({0x0D, 0xF0, 0x12, 0x09, 0x00, 0x08}));
        EXPECT_THAT(Bytes(request.begin() + 6, request.begin() + 10), ElementsAreArray({127, 0, 0, 1}));
        EXPECT_TRUE(server.ReadsToTheEnd());
    });
    ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
    player.Await([&] { return player.client->IsConnected() && !player.outcomes.empty(); });
    EXPECT_THAT(player.outcomes, ElementsAreArray({0}));
    EXPECT_EQ(player.client->LocalLinkID(), LinkID{7});
    EXPECT_FALSE(player.client->IsPingingEnabled());
    player.client->Disconnect(RtDisconnectOptions().SetGracefulDisconnectTimeout(0));
    player.Await([&] { return player.client->IsNotConnected(); });
    serving.join();
}

/// The server's parameters in its hello: seven ints and seven flags, 35 bytes, and nothing of the client's own.
TEST(RealtimeClient, TheServersParametersTakeThirtyFiveBytes) {
    RtRemoteConnectionConfig config;
    config.PingInterval = 1000;
    config.TcpNoDelay = true;
    config.EmergencyLogLineCount = 7;
    config.IgnoreFailedBindPort = true;
    config.ReportClientCoreLogsToServer = true;
    Bytes bytes{0xE8, 0x03, 0x00, 0x00};
    bytes.resize(16);
    bytes.push_back(0x01);
    bytes.resize(29);
    bytes.insert(bytes.end(), {0x07, 0x00, 0x00, 0x00, 0x00, 0x01});
    ASSERT_EQ(bytes.size(), 35u);
    EXPECT_THAT(RtLite::Compose(RtCoreMessageType::ServerHello, config).ToArray(), ElementsAreArray([&] {
                    Bytes hello{0x06};
                    hello.insert(hello.end(), bytes.begin(), bytes.end());
                    return hello;
                }()));
    MessageIn input(ByteSpan{bytes});
    const auto read = RtLite::Read<RtRemoteConnectionConfig>(input);
    EXPECT_EQ(input.ReadableLength(), 0);
    EXPECT_EQ(read.PingInterval, 1000);
    EXPECT_TRUE(read.TcpNoDelay);
    EXPECT_EQ(read.EmergencyLogLineCount, 7);
    EXPECT_TRUE(read.IgnoreFailedBindPort);
    EXPECT_FALSE(read.ReportClientCoreLogsToServer);
}

TEST(RealtimeEndpoints, AListHandsOutItsEntriesInTurnAndAReplacementKeepsTheirKind) {
    EndpointList list;
    list.Add("game.example", 443, true);
    list.Add("127.0.0.1", 9000);
    EXPECT_EQ(list.Next()->Host, "game.example");
    EXPECT_EQ(list.Next()->Port, 9000);
    EXPECT_EQ(list.Next(), nullptr);
    list.MoveToFirst();
    EXPECT_EQ(list.Next()->Host, "game.example");

    // The first entry was a web address: so is its replacement, without asking a resolver.
    list.Replace("other.example", 8443);
    const auto only = std::dynamic_pointer_cast<const HostHttp>(list.Next());
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->Host, "other.example");
    EXPECT_TRUE(only->Https);
    EXPECT_FALSE(list.HasNext());

    EndpointList empty;
    empty.Replace("other.example", 8443);
    EXPECT_FALSE(empty.HasCurrent());
}

TEST(RealtimeEndpoints, OnlyTheIPv4AnyAndBroadcastAddressesAndTheEdgePortsAreNotUnicast) {
    const struct {
        const char* address;
        int port;
        bool unicast, unicastWithPort;
    } cases[] = {
        {"0.0.0.0", 80, false, false}, {"255.255.255.255", 80, false, false}, {"10.0.0.1", 80, true, true},
        {"10.0.0.1", 0, true, false},  {"10.0.0.1", 65535, true, false},      {"::", 80, true, true},
        {"ff02::1", 80, true, true},
    };
    for (const auto& c : cases) {
        const IPEndPoint endPoint = NetworkHelpers::ToSocketAddress(c.address, c.port);
        EXPECT_EQ(endPoint.Address, IPAddress::Parse(c.address)) << c.address;
        EXPECT_EQ(NetworkHelpers::IsUnicastEndpoint(endPoint, false), c.unicast) << c.address << ":" << c.port;
        EXPECT_EQ(NetworkHelpers::IsUnicastEndpoint(endPoint, true), c.unicastWithPort) << c.address << ":" << c.port;
    }
}

/// The first pong sets the latency to half the round trip, each later one moves it 80 % of the way; the server's clock
/// is read from its low 32 bits; a server ping is answered with its time's low 32 bits and its payload echoed.
TEST(RealtimeClient, PongsSetTheLatencyAndTheServersClockAndServerPingsAreEchoed) {
    BareServer server;
    Player player;
    std::atomic<int> pongs = 0;
    player.client->ClientEventCallbacks.SynchronizeServerTime = [&] { ++pongs; };
    const auto littleEndian = [](ByteSpan bytes) {
        uint64_t value = 0;
        for (size_t index = 0; index < bytes.size(); ++index) value |= uint64_t{bytes[index]} << (8 * index);
        return value;
    };
    std::atomic<int> step = 0;
    Bytes serverPong;
    std::thread serving([&] {
        server.Accept();
        server.Read(ClientHello.size());
        RtRemoteConnectionConfig config;
        config.PingInterval = 1000;  // so that no ping waits unread while the test looks
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ServerHello, config)));
        server.Read(4);
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ServerHandshake)));
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ConnectToServerSuccess, LinkID{7}, Guid(), Bytes{},
                                            IPEndPoint(IPAddress::Parse("10.0.0.9"), 1))));
        server.Read(12);
        const auto nextPingTime = [&] {
            const Bytes ping = server.ReadMessage();
            EXPECT_EQ(ping.size(), 10u);
            EXPECT_EQ(ping.at(0), 0x0F);
            EXPECT_EQ(ping.at(9), 0x00) << "no payload";
            EXPECT_EQ(littleEndian(ByteSpan(ping).subspan(5, 4)), 0u) << "only the low 32 bits are filled";
            return littleEndian(ByteSpan(ping).subspan(1, 8));
        };
        // As though the ping had been sent 400 ms earlier, by a server whose clock is past 2^32 by 10 s.
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ClientPong, uint64_t{nextPingTime() - 400},
                                            uint64_t{0x1'0000'2710}, Bytes{0x01})));
        while (step < 1) std::this_thread::sleep_for(1ms);
        // Then a round trip of 1400 ms.
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ClientPong, uint64_t{nextPingTime() - 1400},
                                            uint64_t{0x2710}, Bytes{})));
        while (step < 2) std::this_thread::sleep_for(1ms);
        server.Write(Framed(RtLite::Compose(RtCoreMessageType::ServerPing, uint64_t{0x1'2345'6789}, Bytes{0xAB})));
        serverPong = [&] {
            for (Bytes message;;) {
                message = server.ReadMessage();
                if (message.at(0) == 0x12) return message;
            }
        }();
        step = 3;
        EXPECT_TRUE(server.ReadsToTheEnd());
    });
    ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
    player.Await([&] { return player.client->IsConnected(); });
    EXPECT_TRUE(player.client->IsPingingEnabled());
    EXPECT_EQ(player.client->LastPing(), -1);
    EXPECT_EQ(player.client->ServerTime(), -1);

    player.Await([&] { return pongs == 1; });
    const int firstPing = player.client->LastPing();
    EXPECT_GE(firstPing, 200);
    EXPECT_LE(firstPing, 300);
    // The server's clock as the client now reads it: its 10 s, the way the pong came, and the time since.
    const int64_t sinceTheServersTen = player.client->ServerTime() - 10'000 - firstPing;
    EXPECT_GE(sinceTheServersTen, 0);
    EXPECT_LE(sinceTheServersTen, 500);
    step = 1;

    player.Await([&] { return pongs == 2; });
    const int secondPing = player.client->LastPing();
    EXPECT_GE(secondPing, firstPing + (700 - firstPing) * 8 / 10 - 1);
    EXPECT_LE(secondPing, firstPing + (800 - firstPing) * 8 / 10 + 1);
    step = 2;
    player.Await([&] { return step == 3; });

    player.client->Disconnect(RtDisconnectOptions().SetGracefulDisconnectTimeout(0));
    player.Await([&] { return player.client->IsNotConnected(); });
    serving.join();
    ASSERT_EQ(serverPong.size(), 19u);
    EXPECT_EQ(littleEndian(ByteSpan(serverPong).subspan(1, 8)), 0x2345'6789u) << "the server's time, low 32 bits";
    EXPECT_EQ(littleEndian(ByteSpan(serverPong).subspan(13, 4)), 0u) << "the client's time, low 32 bits";
    EXPECT_THAT(Bytes(serverPong.begin() + 17, serverPong.end()), ElementsAreArray({0x02, 0xAB}));
}

/// An accept that fails for want of a descriptor does not end the listening: the next client still gets in.
TEST(RealtimeListener, OutlastsAShortageOfDescriptors) {
    const auto listener = std::make_shared<RtTcpListener>();
    std::promise<std::shared_ptr<RtTcpConnection>> arrival;
    listener->NewConnection.Subscribe([&](const auto& connection) { arrival.set_value(connection); });
    listener->StartListening("127.0.0.1", 0, 8);
    asio::io_context context;
    tcp::socket peer(context);
    peer.open(tcp::v4());

    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    const int firstFree = dup(0);
    close(firstFree);
    // The peer's socket is open already, so the listener's accept is the one that finds no descriptor free.
    const rlimit noneLeft{static_cast<rlim_t>(firstFree), usual.rlim_max};
    setrlimit(RLIMIT_NOFILE, &noneLeft);
    peer.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(listener->EndPoint().Port)});
    std::this_thread::sleep_for(50ms);
    setrlimit(RLIMIT_NOFILE, &usual);

    auto arrived = arrival.get_future();
    ASSERT_EQ(arrived.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(arrived.get()->State(), RtConnectionState::Connected);
    listener->CloseSocketHandleOnly();
}

/// A host that keeps what its proxies send, each call as one framed message, and sends its targets as they are.
struct Capture : RtHostCore {
    explicit Capture(bool server) : server(server) {}
    bool IsServer() const override { return server; }
    void ExpandSendToList(const LinkIDs& input, LinkIDs& output) const override { output = input; }
    bool SendByRpcProxy(const RtSendOnlySegments& data, RtSendOptions, const LinkIDs&) override {
        Bytes payload;
        for (const ByteSpan segment : data.Segments()) payload.insert(payload.end(), segment.begin(), segment.end());
        const Bytes frame = Framed(ByteSpan(payload));
        sent.insert(sent.end(), frame.begin(), frame.end());
        return true;
    }
    /// What was sent since the last look.
    Bytes Take() { return std::exchange(sent, {}); }

    bool server;
    Bytes sent;
};

/// A server's end of the core service.
struct ServerSide : Capture {
    ServerSide() : Capture(true) { BindProxy(proxy); }
    RealtimeEngine::ProxyS2C proxy;
};

/// Every field given is written, zero, false and empty ones too; a call for the match group carries the relay part.
TEST(MatchProtocol, CallsHaveTheirIdsAndEveryFieldTheyWereGiven) {
    Capture client(false);
    Quillon::ProxyC2S toServer;
    Quillon::ProxyC2C toPeers;
    client.BindProxy(toServer);
    client.BindProxy(toPeers);
    struct Case {
        const char* what;
        std::function<bool()> call;
        Bytes bytes;
    };
    const Case cases[] = {
        {"entering with serial 7, name a, a ticket and country kr",
         [&] { return toServer.EnterFightingRequest(LinkID::Server, 7, "a", true, "kr"); },
         {0x0D, 0xF0, 0x28, 0x01, 0xBB, 0x07, 0x39, 0x82, 0x00, 0x00, 0x00, 0x16,
          0x09, 0x0E, 0x16, 0x02, 0x61, 0x19, 0x01, 0x26, 0x04, 0x6B, 0x72}},
        {"a failed catch in group -1",
         [&] { return toServer.FishCatchResultRequest(LinkID::Server, -1, false); },
         {0x0D, 0xF0, 0x1A, 0x01, 0x72, 0x0B, 0x1E, 0x5D, 0x00, 0x00, 0x00, 0x08, 0x09, 0x01, 0x11, 0x00}},
        {"ready with nobody missing",
         [&] { return toServer.ReadyCompleteRequest(LinkID::Server, 300, ""); },
         {0x0D, 0xF0, 0x1C, 0x01, 0xC1, 0x06, 0x09, 0xE4, 0x00, 0x00, 0x00, 0x0A, 0x09, 0xD8, 0x04, 0x16, 0x00}},
        {"the goal fish of serial 5, for group 100",
         [&] { return toPeers.SetGoalFish(LinkID{100}, 5); },
         {0x0D, 0xF0, 0x22, 0x1E, 0x02, 0x64, 0x00, 0x00, 0x00, 0x01,
          0x89, 0x08, 0x08, 0x2E, 0x00, 0x00, 0x00, 0x04, 0x09, 0x0A}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_TRUE(each.call());
        EXPECT_THAT(client.Take(), ElementsAreArray(each.bytes));
    }
}

/// Who is in which group, where a call for a group goes, and the bytes of a call that the server relays to peers.
TEST(RealtimeClient, GroupsExpandToTheirOtherMembersAndPeerCallsCarryTheirTargets) {
    using L = LinkID;
    BareServer server;
    Player player;
    std::vector<std::tuple<int, int, int>> joined, left;
    player.client->ClientEventCallbacks.GroupMemberJoined = [&](L member, L group, int count, const Bytes&) {
        joined.emplace_back(static_cast<int>(member), static_cast<int>(group), count);
    };
    player.client->ClientEventCallbacks.GroupMemberLeft = [&](L member, L group, int count) {
        left.emplace_back(static_cast<int>(member), static_cast<int>(group), count);
    };
    ServerSide core;
    // The server's own count (99) is not the client's: the client counts its list, a member named twice included.
    for (const auto [member, group] : {std::pair{1, 100}, {7, 100}, {5, 100}, {9, 100}, {5, 100}, {7, 200}, {9, 200}})
        core.proxy.GroupMemberJoined(LinkID::Server, member, group, 99, {});
    const Bytes joins = core.Take();
    core.proxy.GroupMemberLeft(LinkID::Server, 5, 100, 99);
    core.proxy.GroupMemberLeft(LinkID::Server, 7, 200, 99);
    const Bytes leaves = core.Take();
    core.proxy.ShutdownTcpAck(LinkID::Server);
    const Bytes ack = core.Take();

    const Bytes comment{0xC1, 0xC2, 0xC3};
    const Bytes call{0x01, 0x5B, 0xA5, 0x88, 0x2B, 0x00, 0x00, 0x00, 0x0A, 0x0E, 0x06, 0xC1, 0xC2, 0xC3};
    const auto direct = [&] {
        Bytes bytes{0x0D, 0xF0, 0x1C};
        bytes.insert(bytes.end(), call.begin(), call.end());
        return bytes;
    }();
    Bytes relayed{0x0D, 0xF0, 0x30, 0x1E, 0x04, 0x05, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00};
    relayed.insert(relayed.end(), call.begin(), call.end());

    std::atomic<int> step = 0;
    std::thread serving([&] {
        AcceptAsLinkSeven(server);
        server.Write(joins);
        EXPECT_THAT(server.Read(relayed.size()), ElementsAreArray(relayed));
        EXPECT_THAT(server.Read(direct.size()), ElementsAreArray(direct));
        EXPECT_THAT(server.Read(direct.size()), ElementsAreArray(direct));
        server.Write(leaves);
        step = 1;
        // The orderly end: ShutdownTcp with an empty comment that is still present, and after the answer the handshake.
        EXPECT_THAT(server.Read(14), ElementsAreArray({0x0D, 0xF0, 0x16, 0x01, 0x5B, 0xA5, 0x88, 0x2B, 0x00, 0x00, 0x00,
                                                       0x04, 0x0E, 0x00}));
        server.Write(ack);
        EXPECT_THAT(server.Read(11),
                    ElementsAreArray({0x0D, 0xF0, 0x10, 0x01, 0xDA, 0x5E, 0x74, 0x37, 0x00, 0x00, 0x00}));
        EXPECT_TRUE(server.ReadsToTheEnd());
    });
    ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
    player.Await([&] { return joined.size() == 7; });
    EXPECT_THAT(joined,
                ElementsAreArray(std::vector<std::tuple<int, int, int>>{
                    {1, 100, 0}, {7, 100, 1}, {5, 100, 2}, {9, 100, 3}, {5, 100, 4}, {7, 200, 1}, {9, 200, 2}}));

    struct Expansion {
        LinkIDs to, expected;
    };
    const Expansion expansions[] = {
        {{L{7}}, {}},
        {{L{100}}, {L{5}, L{9}}},
        {{L{5}, L{5}, L::Server}, {L::Server, L{5}}},
        {{L{42}}, {L{42}}},
        {{L{200}, L{7}, L{100}, L::Server}, {L::Server, L{5}, L{9}}},
    };
    for (const auto& [to, expected] : expansions) {
        LinkIDs output{L{3}};
        player.client->ExpandSendToList(to, output);
        EXPECT_EQ(output, expected) << ::testing::PrintToString(to);
    }

    EXPECT_FALSE(player.client->SetLinkTag(L::None, 1));
    EXPECT_FALSE(player.client->SetLinkTag(L{42}, 1));
    for (const int link : {1, 7, 5, 100}) EXPECT_TRUE(player.client->SetLinkTag(L{link}, link * 10)) << link;
    for (const int link : {1, 7, 5, 100}) EXPECT_EQ(std::any_cast<int>(player.client->GetLinkTag(L{link})), link * 10);
    EXPECT_FALSE(player.client->GetLinkTag(L::None).has_value());

    // A call for the group goes once to each other member; one for the server alone, or for nobody else, goes direct.
    RealtimeEngine::ProxyC2S peers;
    player.client->BindProxy(peers);
    EXPECT_TRUE(peers.ShutdownTcp({L{100}}, comment));
    EXPECT_TRUE(peers.ShutdownTcp({L::Server}, comment));
    EXPECT_TRUE(peers.ShutdownTcp({L{7}}, comment));

    player.Await([&] { return step == 1 && left.size() == 2; });
    EXPECT_THAT(left, ElementsAreArray(std::vector<std::tuple<int, int, int>>{{5, 100, 3}, {7, 200, 1}}));
    ASSERT_TRUE(player.client->GetGroupInfo(L{100}));
    EXPECT_EQ(player.client->GetGroupInfo(L{100})->Members, (LinkIDs{L{7}, L{9}, L{5}}));
    EXPECT_FALSE(player.client->GetGroupInfo(L{200}));

    // The other forms of the directory: a stale snapshot is emptied, and a group made here takes a tag like any.
    RtPeerGroupInfo info{L{200}, {L{1}}};
    EXPECT_FALSE(player.client->GetGroupInfo(L{200}, info));
    EXPECT_EQ(info.GroupID, L::None);
    EXPECT_THAT(info.Members, IsEmpty());
    ASSERT_TRUE(player.client->GetGroupInfo(L{100}, info));
    EXPECT_EQ(info.GroupID, L{100});
    EXPECT_EQ(info.Members, player.client->GetGroup(L{100})->Members);
    ASSERT_TRUE(player.client->GetPeer(L{5}) && player.client->GetPeer(L{7}));
    EXPECT_EQ(player.client->GetPeer(L{5})->JoinedGroups, (LinkIDs{L{100}}));
    EXPECT_EQ(player.client->GetPeer(L{7})->JoinedGroups, (LinkIDs{L{100}}));
    EXPECT_FALSE(player.client->GetPeer(L{42}));
    EXPECT_FALSE(player.client->GetGroup(L{200}));
    EXPECT_THROW(player.client->CreateGroup(L{100}), ArgumentException);
    EXPECT_THAT(player.client->CreateGroup(L{300}).Members, IsEmpty());
    ASSERT_TRUE(player.client->GetGroupInfo(L{300}, info));
    EXPECT_EQ(info.GroupID, L{300});
    EXPECT_THAT(info.Members, IsEmpty());
    EXPECT_TRUE(player.client->SetLinkTag(L{300}, 3));
    EXPECT_EQ(std::any_cast<int>(player.client->GetGroup(L{300})->LinkTag), 3);

    player.client->UnbindProxy(peers);
    player.client->Disconnect(RtDisconnectOptions().SetGracefulDisconnectTimeout(300));
    player.Await([&] { return player.client->IsNotConnected(); });
    serving.join();
}

/// The server may ask the client to leave: the client reports that as the remote end's disconnection, and closes.
TEST(RealtimeClient, LeavesWhenTheServerAsksItTo) {
    BareServer server;
    Player player;
    std::vector<std::string> reports;
    player.client->ClientEventCallbacks.ConnectedToServer = [&](const RtStatus& status, const Bytes&) {
        reports.push_back(status.ToString());
    };
    player.client->ClientEventCallbacks.DisconnectedFromServer = [&](const RtStatus& status) {
        reports.push_back("left " + status.ToString());
    };
    ServerSide core;
    core.proxy.RequestSelfClosingToClient(LinkID::Server);
    const Bytes request = core.Take();
    std::thread serving([&] {
        AcceptAsLinkSeven(server);
        server.Write(request);
        EXPECT_TRUE(server.ReadsToTheEnd());
    });
    ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
    player.Await([&] { return player.client->IsNotConnected() && reports.size() > 1; });
    serving.join();
    player.Await([] { return true; });
    // Reported as a failure, as every failure is, also after the connect; the client's own close raises no
    // disconnection.
    EXPECT_THAT(reports, ElementsAreArray({R"({"statusCode":0,"statusCodeName":"OK"})",
                                           R"({"statusCode":109,"statusCodeName":"DisconnectFromRemote",)"
                                           R"("detail":"SelfClosing requested by server","remoteID":"Server"})"}));
}

/// A graceful disconnect asks the server to shut the link, answers its acknowledgement, and then waits for the server's
/// close: that close is reported unless suppressed, and without it the client closes once its time-out has passed.
TEST(RealtimeClient, AGracefulDisconnectShakesHandsWithTheServerAndClosesWithOrWithoutIt) {
    Capture expected(false);
    RealtimeEngine::ProxyC2S toServer;
    expected.BindProxy(toServer);
    toServer.ShutdownTcp(LinkID::Server, RtRpcCallOptions::ReliableCoreOnly, Bytes{});
    const Bytes shutdown = expected.Take();
    toServer.ShutdownTcpHandshake(LinkID::Server);
    const Bytes handshake = expected.Take();
    ServerSide core;
    core.proxy.ShutdownTcpAck(LinkID::Server);
    const Bytes ack = core.Take();

    const struct {
        const char* what;
        bool suppress, serverCloses;
        size_t disconnections;
    } cases[] = {
        {"the server closes", false, true, 1},
        {"the server closes, suppressed", true, true, 0},
        {"the server never closes", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BareServer server;
        Player player;
        std::vector<int> disconnections;
        player.client->ClientEventCallbacks.DisconnectedFromServer = [&](const RtStatus& status) {
            disconnections.push_back(status.StatusCode);
        };
        std::thread serving([&] {
            AcceptAsLinkSeven(server);
            EXPECT_EQ(server.Read(shutdown.size()), shutdown) << "an empty comment";
            server.Write(ack);
            EXPECT_EQ(server.Read(handshake.size()), handshake);
            if (c.serverCloses) return server.Close();
            EXPECT_TRUE(server.ReadsToTheEnd());
        });
        ASSERT_TRUE(player.client->Connect("127.0.0.1", server.Port()));
        player.Await([&] { return player.client->IsConnected(); });
        std::string refusal;
        EXPECT_FALSE(player.client->Connect("127.0.0.1", server.Port(), &refusal));
        EXPECT_EQ(refusal, "Already connected.");
        const auto options =
            RtDisconnectOptions().SetGracefulDisconnectTimeout(300).SetSuppressDisconnectedEvent(c.suppress);
        ASSERT_TRUE(player.client->Disconnect(options));
        player.frames->Update(0.02f, 0.02f);
        EXPECT_FALSE(player.client->Disconnect(options)) << "one procedure at a time";
        player.Await([&] { return player.client->IsNotConnected(); });
        serving.join();
        player.Await([] { return true; });
        EXPECT_EQ(disconnections.size(), c.disconnections);
        EXPECT_TRUE(player.client->Disconnect()) << "nothing left to end";
        EXPECT_THAT(player.outcomes, ElementsAreArray({0})) << "a disconnect is no failure";
    }
}

/// A host that hands each call straight to its stubs and notes what comes of it.
struct Dispatcher : Capture {
    Dispatcher() : Capture(false) {
        callbacks.RpcUnhandled = [this](RpcID id, const std::string&) {
            unhandled.push_back(static_cast<uint32_t>(id));
        };
    }
    const RtHostCoreEventCallbacks& CoreEventCallbacks() const override { return callbacks; }

    /// A call as the server's proxy frames it: marker, length, the core byte for an RPC, and the call. A relayed one
    /// comes from a peer.
    void Receive(const Bytes& framed, bool relayed = false) {
        ASSERT_EQ(framed.at(3), 0x01);
        const auto call = std::make_shared<MessageIn>(ByteSpan(framed).subspan(4));
        DispatchRpc({.Message = call, .RemoteID = relayed ? LinkID{5} : LinkID::Server, .IsRelayed = relayed}, {},
                    [this](const std::exception&) { ++failures; });
        if (!unhandled.empty()) EXPECT_EQ(call->Position(), 0) << "the unhandled event sees the call from its header";
    }

    RtHostCoreEventCallbacks callbacks;
    std::vector<uint32_t> unhandled;
    int failures = 0;
};

/// A stub whose handler throws has not handled the call: the later stubs still get it, an internal one does not end
/// the round, and when nobody else knows the call it is reported as unhandled.
TEST(RpcDispatch, AThrowingStubHandsTheCallOnAndIsNotCountedAsHandling) {
    struct Case {
        const char* what;
        bool throwerIsInternal, throwerFirst, secondStub;
        int secondCalls;
        bool reportedUnhandled;
    };
    const Case cases[] = {
        {"a thrower before another stub", false, true, true, 1, false},
        {"an internal thrower before another stub", true, true, true, 1, false},
        {"a thrower after another stub", false, false, true, 1, false},
        {"a thrower alone", false, true, false, 0, true},
        {"an internal thrower alone", true, true, false, 0, true},
    };
    ServerSide server;
    Quillon::ProxyS2C proxy;
    server.BindProxy(proxy);
    proxy.FightingBeginResponse(LinkID::Server, 90);
    const Bytes call = server.Take();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Dispatcher host;
        Quillon::StubS2C thrower, second;
        thrower.InternalUseOnly = each.throwerIsInternal;
        thrower.FightingBeginResponse = [](auto&&...) { throw std::runtime_error("a handler's own fault"); };
        int secondCalls = 0;
        second.FightingBeginResponse = [&](auto&&...) { ++secondCalls; };
        if (each.secondStub && !each.throwerFirst) host.BindStub(second);
        host.BindStub(thrower);
        if (each.secondStub && each.throwerFirst) host.BindStub(second);
        host.Receive(call);
        EXPECT_EQ(host.failures, 1);
        EXPECT_EQ(secondCalls, each.secondCalls);
        EXPECT_EQ(host.unhandled, each.reportedUnhandled ? std::vector<uint32_t>{0x84BC9B2C} : std::vector<uint32_t>{});
        host.DetachAllRpcProxyAndStubs();
    }
}

/// What a peer has relayed is handled only for the methods that peers may call: a peer cannot speak as the server, to
/// the game's stubs or to the core service's own.
TEST(RpcDispatch, ARelayedCallIsHandledOnlyForAPeersMethod) {
    ServerSide server;
    Quillon::ProxyS2C fromServer;
    server.BindProxy(fromServer);
    fromServer.FightingBeginResponse(LinkID::Server, 90);
    const Bytes serverCall = server.Take();
    server.proxy.RequestSelfClosingToClient(LinkID::Server);
    const Bytes coreCall = server.Take();
    Capture peer(false);
    Quillon::ProxyC2C fromPeer;
    peer.BindProxy(fromPeer);
    fromPeer.SetGoalFish(LinkID::Server, 5);  // The bare call, as a relay hands it on.
    const Bytes peerCall = peer.Take();

    struct Case {
        const char* what;
        const Bytes& call;
        bool relayed;
        int handled;
        std::vector<uint32_t> unhandled;
    };
    const Case cases[] = {
        {"the server's call, from the server", serverCall, false, 1, {}},
        {"the server's call, relayed", serverCall, true, 0, {0x84BC9B2C}},
        {"the core service's call, relayed", coreCall, true, 0, {0x72969BF8}},
        {"a peer's call, relayed", peerCall, true, 1, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Dispatcher host;
        RealtimeEngine::StubS2C core;
        core.InternalUseOnly = true;
        Quillon::StubS2C game;
        Quillon::StubC2C peers;
        int handled = 0;
        core.RequestSelfClosingToClient = [&](auto&&...) { ++handled; };
        game.FightingBeginResponse = [&](auto&&...) { ++handled; };
        peers.SetGoalFish = [&](auto&&...) { ++handled; };
        host.BindStub(core);
        host.BindStub(game);
        host.BindStub(peers);
        host.Receive(each.call, each.relayed);
        EXPECT_EQ(handled, each.handled);
        EXPECT_EQ(host.unhandled, each.unhandled);
        EXPECT_EQ(host.failures, 0);
        host.DetachAllRpcProxyAndStubs();
    }
}

/// A dispatching host with the engine's tracker installed.
struct Tracked : Dispatcher {
    Tracked() { options.UseDefaultEngineRpcTracker(); }
    const RtHostOptions& HostOptions() const override { return options; }
    RtHostOptions options;
};

/// The lines of the engine's debug log while it lives.
struct DebugLines {
    DebugLines()
        : subscription(EngineDebugLog::Instance().Log.Subscribe([this](auto& line) { lines.push_back(line); })) {}
    ~DebugLines() { EngineDebugLog::Instance().Log.Unsubscribe(subscription); }
    /// What came since the last look.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    const uint64_t subscription;
};

/// One line for each target of a send and for each step of a handled call; the core service's own calls leave none.
TEST(RpcTracker, WritesALineForEachTargetAndEachStep) {
    DebugLines log;
    Tracked host;
    Quillon::ProxyC2C peers;
    RealtimeEngine::ProxyC2S core;
    core.InternalUseOnly = true;  // As the client binds it.
    host.BindProxy(peers);
    host.BindProxy(core);
    EXPECT_TRUE(core.ShutdownTcp(LinkID::Server, {}));
    EXPECT_THAT(log.Take(), testing::IsEmpty());
    EXPECT_TRUE(peers.SetGoalFish(LinkIDs{LinkID{5}, LinkID{9}}, 5));
    const auto sent = [](int to) {
        return fmt::format(
            R"([RPC 보냄] : {{"sendTo":{},"method":{{"type":"C2C","fullName":"/Quillon.Quillon/SetGoalFish",)"
            R"("name":"SetGoalFish","serviceName":"Quillon.Quillon","id":"0x2E080889",)"
            R"("argsType":"Quillon::SetGoalFishArgs"}},"callOptions":{{}},"args":{{"userSn":5}},"payloadLength":2}})",
            to);
    };
    EXPECT_THAT(log.Take(), ElementsAreArray({sent(5), sent(9)}));

    ServerSide server;
    Quillon::ProxyS2C proxy;
    server.BindProxy(proxy);
    proxy.FightingBeginResponse(LinkID::Server, 90);
    Quillon::StubS2C stub;
    std::vector<std::string> seenByHandler;
    stub.FightingBeginResponse = [&](auto&&...) { seenByHandler = log.lines; };
    host.BindStub(stub);
    host.Receive(server.Take());
    const std::string context = R"("context":{"method":"/Quillon.Quillon/FightingBeginResponse"})";
    const std::string before = R"([RPC 받음] : {"remoteID":Server,)" + context + "}",
                      called = R"([RPC 처리] : {"remoteID":Server,)" + context +
                               R"(,"args":{"playSecond":90},"payloadLength":3})";
    EXPECT_THAT(seenByHandler, ElementsAreArray({before, called}));
    EXPECT_THAT(log.Take(), ElementsAreArray({before, called, R"([RPC 완료] : {"remoteID":Server, )" + context + "}"}));
    host.DetachAllRpcProxyAndStubs();
}

/// The engine's core logger marks its lines; the remote one hands each line on first and then sends it to the server.
TEST(RtCoreLogger, TheRemoteOneLogsThenSends) {
    DebugLines log;
    DefaultEngineRtCoreLogger().Log("OnStop() is called.");
    EXPECT_THAT(log.Take(), ElementsAreArray({"[RTCORE] OnStop() is called."}));

    /// Notes each line, and whether the server had it already.
    struct Inner : IRtCoreLogger {
        explicit Inner(const Capture& host) : host(host) {}
        void Log(const std::string& message) override { lines.emplace_back(message, !host.sent.empty()); }
        const Capture& host;
        std::vector<std::pair<std::string, bool>> lines;
    };
    Capture host(false);
    RealtimeEngine::ProxyC2S proxy;
    host.BindProxy(proxy);
    const auto inner = std::make_shared<Inner>(host);
    EXPECT_THROW(Realtime::Internal::RemoteCoreLogger(nullptr, &proxy), ArgumentNullException);
    EXPECT_THROW(Realtime::Internal::RemoteCoreLogger(inner, nullptr), ArgumentNullException);
    Realtime::Internal::RemoteCoreLogger(inner, &proxy).Log("ab");
    EXPECT_THAT(inner->lines, ElementsAreArray({std::pair<std::string, bool>("ab", false)}));
    // ReportClientCoreLogsToServer with the line as its one field.
    EXPECT_THAT(host.Take(), ElementsAreArray({0x0D, 0xF0, 0x1A, 0x01, 0x09, 0x31, 0x95, 0x38, 0x00, 0x00, 0x00, 0x08,
                                               0x0E, 0x04, 0x61, 0x62}));
}

}  // namespace
}  // namespace Zentrel::Realtime::Client
