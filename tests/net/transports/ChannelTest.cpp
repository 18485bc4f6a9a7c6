/*
 * Runs the channels against real counterparts: memory buffers, sockets, TLS with certificates made
 * on the spot, Unix sockets and small HTTP servers. Helpers turn the asynchronous calls into
 * blocking ones, and one shared routine sends frames of many sizes through a pair of channels, or
 * through one channel whose far end echoes. Many tests go on after a failure or a close, to pin
 * down what a channel still does then. Ports are chosen by the system and read back after
 * listening starts, and files live in a folder made for each test, so tests don't meet in either.
 */
#include <httplib.h>
#include <netinet/in.h>
#include <sys/un.h>

#include <fstream>

#include "net/transports/channel/BufferingChannels.h"
#include "net/transports/channel/HttpChannel.h"
#include "net/transports/channel/ServerChannels.h"
#include "net/zentrel/toolbox/CompressionHelper.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Zentrel;
using namespace Zentrel::Channel;
using namespace Zentrel::Channel::Client;
using namespace Zentrel::Channel::Server;
using testing::ElementsAre;
using Testing::Hex;
using ChannelPtr = std::shared_ptr<BaseChannel>;

const IPAddress Loopback = IPAddress::Parse("127.0.0.1");

// Gives exactly the number of bytes asked for, or throws if the channel ends before that.
Bytes ReadAll(BaseChannel& channel, int length) {
    Bytes bytes(length);
    channel.ReadAllAsync(bytes, 0, length).Get();
    return bytes;
}

// Makes a single read and cuts the buffer to the count that came. An empty result means the end of
// a stream, or an empty frame on a framed channel.
Bytes ReadSome(BaseChannel& channel, int most = 100) {
    Bytes bytes(most);
    bytes.resize(channel.ReadAsync(bytes, 0, most).Get());
    return bytes;
}

// The flush matters as much as the write: it empties buffers, closes a frame or sends the HTTP
// request, depending on the channel.
void Send(BaseChannel& channel, ByteSpan bytes) {
    channel.WriteAsync(bytes).Get();
    channel.FlushAsync().Get();
}

ChannelPtr Memory(const std::string& hex) { return std::make_shared<MemoryBufferChannel>(Hex(hex)); }

ChannelOptionsPtr Limits(ChannelOptions options) { return std::make_shared<ChannelOptions>(options); }

/// Frames that grow and shrink around the size of the buffers arrive exactly. Without a far end the channel must echo.
void ExpectFramesCross(const ChannelPtr& from, const ChannelPtr& to) {
    std::vector<Bytes> frames;
    // A header takes four bytes, so 1020 fills a buffer of 1024 exactly, while 3000 and 200,000 go
    // beyond it. The 2 at the end shows that nothing is left over from the large frame.
    for (const int size : {1, 5, 1020, 3000, 200'000, 2}) frames.push_back(CryptoHelpers::GetRandomByteArray(size));
    FramedChannel sender(BufferedChannel::Factory().GetChannel(from)),
        receiver(BufferedChannel::Factory().GetChannel(to));
    const auto sendAll = [&] {
        for (const Bytes& frame : frames) Send(sender, frame);
    };
    // With two ends, the sender needs its own thread: a large frame can fill the socket's buffers,
    // and the write then waits for the reader below. With one channel, the deferred call runs
    // inside wait(), so all is sent before the first read and the channel is not used by two
    // threads at once.
    auto sent = std::async(from == to ? std::launch::deferred : std::launch::async, sendAll);
    if (from == to) sent.wait();
    // The limit exceeds the largest frame, so one read must deliver a whole frame. EXPECT_TRUE
    // keeps 200,000 bytes out of a failure message; the size is printed instead.
    for (const Bytes& frame : frames) EXPECT_TRUE(ReadSome(receiver, 300'000) == frame) << frame.size();
    // Rethrows here whatever the sending side threw.
    sent.get();
}

// Listening comes first, because a server made with port 0 learns its real port from the system
// only then.
int PortOf(TcpServerChannel& server) {
    server.Listen();
    return server.Listener()->LocalEndPoint().Port;
}

// Peeking takes a byte off the channel and keeps it aside, and a second peek takes no more. With
// 01 set aside, a plain read gets 02, and ReadAll then delivers 01 followed by 03. The next
// ReadAll finds 04 alone and fails, having used it up, so the last peek sees the end.
TEST(Channel, APeekedByteReachesOnlyReadAll) {
    const auto channel = Memory("01 02 03 04");
    EXPECT_TRUE(channel->PeekAsync().Get());
    EXPECT_TRUE(channel->PeekAsync().Get());
    EXPECT_THAT(ReadSome(*channel, 1), ElementsAre(2));
    EXPECT_THAT(ReadAll(*channel, 2), ElementsAre(1, 3));
    EXPECT_FAILS(ReadAll(*channel, 2), "Cannot read, Remote side has closed.");
    EXPECT_FALSE(channel->PeekAsync().Get());

    Bytes buffer(4);
    // Nothing asked for is nothing read, wherever it would have gone. Writes know no such case.
    for (const auto& [offset, length] : {std::pair{0, 0}, {0, -1}, {9, -5}}) {
        // The offset isn't checked when the length is zero or less: 9 lies outside the four bytes
        // and still gives 0.
        EXPECT_EQ(channel->ReadAllAsync(buffer, offset, length).Get(), 0);
        EXPECT_EQ(channel->ReadAllAsync({}, offset, length).Get(), 0);
    }
    // 2 + 3 is one more than the buffer's four bytes. 2 + INT_MAX doesn't fit in an int, so a
    // bounds check that adds the two as ints would overflow.
    for (const auto& [offset, length] : {std::pair{-1, 1}, {2, 3}, {2, INT_MAX}}) {
        EXPECT_THROW(channel->ReadAllAsync(buffer, offset, length).Get(), ArgumentException);
    }
    // The same ranges with a negative length added, which a write rejects where a read returns 0.
    for (const auto& [offset, length] : {std::pair{-1, 1}, {0, -1}, {2, 3}, {2, INT_MAX}}) {
        EXPECT_THROW(channel->WriteAsync(buffer, offset, length).Get(), ArgumentException);
    }
    std::stop_source cancelled;
    cancelled.request_stop();
    // With a length of -1 this read would return 0, so the exception shows that the token is
    // looked at before that shortcut.
    EXPECT_THROW(channel->ReadAllAsync(buffer, 0, -1, cancelled.get_token()).Get(), OperationCanceledException);
}

// The budget starts at the four bytes held, so announcing 5 is refused. After two bytes are read,
// announcing 3 leaves 3 - 2 = 1: one more byte may be read, and two may not, although two are
// still there. A flush brings back the full default.
TEST(Channel, TheBudgetOnlyShrinksUntilAFlush) {
    const auto channel = Memory("01 02 03 04");
    EXPECT_FAILS(channel->UpdateKnownMessageSize(5), "MaxMessageSize reached.");
    ReadAll(*channel, 2);
    channel->UpdateKnownMessageSize(3);
    channel->CheckReadBytesAvailable(1);
    EXPECT_FAILS(ReadAll(*channel, 2), "MaxMessageSize reached.");
    channel->FlushAsync().Get();
    channel->CheckReadBytesAvailable(ChannelOptions::DEFAULT_MAX_MESSAGE_SIZE);
}

TEST(ChannelOptions, PrintEveryLimitInOrder) {
    // The text holds the default values as well as the order, so a changed default has to be
    // changed here too.
    EXPECT_EQ(ChannelOptions().ToString(),
              R"({"$type":"ChannelOptions","maxMessageSize":104857600,"maxFrameSize":16384000,"recursionLimit":64,)"
              R"("maxRetryCount":5,"initialBackoffTime":1,"backoffTimeMultiplier":2,"maxBackoffTime":8})");
}

TEST(MemoryBufferChannel, AWriteCutsTheTail) {
    MemoryBufferChannel channel(Hex("01 02 03 04"));
    // Three back from the end of four bytes is position 1. The write puts 09 there and the length
    // becomes 2, which drops 03 and 04.
    channel.Seek(-3, SeekOrigin::End);
    channel.WriteAsync(Hex("09")).Get();
    EXPECT_THAT(channel.GetBuffer(), ElementsAre(1, 9));
    // The position is now the end, and seeking beyond it is refused.
    EXPECT_FAILS(channel.Seek(1, SeekOrigin::Current), "origin");
    // Each step starts from the capacity that the one before left. 1250 is a tenth of 12,500 and
    // leaves the capacity alone; 1249 is just under a tenth and lets it shrink to 2048.
    for (const auto& [length, capacity] : {std::pair{10'000, 12'500}, {1250, 12'500}, {1249, 2048}}) {
        channel.SetLength(length);
        EXPECT_EQ(channel.Capacity(), capacity);
    }
}

TEST(BufferedChannel, CollectsSmallWritesAndKeepsThemAheadOfLargeOnes) {
    const auto inner = std::make_shared<MemoryBufferChannel>();
    BufferedChannel channel(inner, 4);
    channel.WriteAsync(Hex("01 02 03")).Get();
    EXPECT_EQ(inner->Length(), 0);
    channel.WriteAsync(Bytes(2048)).Get();
    // 3 + 2048 bytes have arrived without a flush: the large write pushed out the small one first,
    // and so the order is kept.
    EXPECT_EQ(inner->Length(), 2051);
    EXPECT_THAT(inner->Content().first(4), ElementsAre(1, 2, 3, 0));
    channel.Dispose();
    EXPECT_FAILS(channel.FlushAsync().Get(), "InnerChannel has been disposed.");
    EXPECT_FAILS(BufferedChannel(inner, 0), "Buffer size must be a positive number.");
    FramedChannel framed(inner);
    framed.Dispose();
    // The write itself fails; no flush is needed to notice the disposal.
    EXPECT_FAILS(framed.WriteAsync(Hex("01")).Get(), "FramedChannel has been disposed.");
}

/// A channel keeps the options that it is given, and a wrapper, with the buffers that it keeps for itself, uses those
/// of the channel that it wraps: a change to them reaches all of these.
TEST(ChannelOptions, AreSharedWithTheCallerAndTheWrappers) {
    const auto options = Limits({.MaxMessageSize = 8});
    const auto wire = std::make_shared<MemoryBufferChannel>(options);
    FramedChannel framed(wire);
    EXPECT_EQ(framed.Options(), options);
    // Ten bytes exceed the limit of 8, yet sending them succeeds, because the limit applies to
    // reading.
    const Bytes frame(10, 7);
    Send(framed, frame);
    // Writing left the position at the end, so the wire is rewound before its bytes can be read
    // back.
    wire->Seek(0, SeekOrigin::Begin);
    EXPECT_FAILS(ReadSome(framed), "MaxMessageSize reached.");
    // Changed through the caller's own pointer, after all the channels were built. The same bytes
    // are then read through the same wrapper.
    options->MaxMessageSize = 100;
    wire->Seek(0, SeekOrigin::Begin);
    EXPECT_EQ(ReadSome(framed), frame);

    // Without options, each has a record of its own with the defaults.
    ChannelOptions::Default->MaxFrameSize = 1;
    // Built while the shared default has a frame limit of 1. They still get the constant's value,
    // so a new record isn't copied from that default.
    MemoryBufferChannel first, second;
    first.Options()->MaxMessageSize = 1;
    EXPECT_EQ(second.Options()->MaxMessageSize, ChannelOptions::DEFAULT_MAX_MESSAGE_SIZE);
    EXPECT_EQ(second.Options()->MaxFrameSize, ChannelOptions::DEFAULT_MAX_FRAME_SIZE);
    *ChannelOptions::Default = {};
}

/// Buffers of 1024 bytes. A write that does not fit empties the buffer, and an emptied buffer has 2048 bytes; a flush
/// with nothing to pass on leaves the buffer alone.
TEST(BufferedChannel, AWriteThatDoesNotFitEmptiesTheBufferAndSoGrowsIt) {
    // Stands for a flush in the list of writes. No real write has a negative size, so the two
    // can't be confused.
    constexpr int Flush = -1;
    struct Case {
        std::vector<int> writes;
        int passedOn;  ///< Before the last flush.
    };
    // Take {1023, 2, 2047}. 1023 bytes are held; 2 more would make 1025, so the 1023 go on and the
    // buffer grows to 2048. 2 + 2047 is 2049, so the 2 go on as well, which makes 1025. A write
    // that fills the buffer exactly also goes through, as 1024 does. The last case shows that an
    // idle flush doesn't grow the buffer, since 1024 would then be held.
    const Case cases[] = {
        {{1024}, 1024},          {{1023}, 0},           {{1500}, 0}, {{2048}, 2048}, {{1023, 2}, 1023},
        {{1023, 2, 2047}, 1025}, {{Flush, 1024}, 1024},
    };
    for (const auto& [writes, passedOn] : cases) {
        SCOPED_TRACE(testing::PrintToString(writes));
        const auto inner = std::make_shared<MemoryBufferChannel>();
        BufferedChannel channel(inner);
        int written = 0;
        for (const int write : writes) {
            if (write == Flush) {
                channel.FlushAsync().Get();
            } else {
                channel.WriteAsync(Bytes(write)).Get();
                written += write;
            }
        }
        EXPECT_EQ(inner->Length(), passedOn);
        channel.FlushAsync().Get();
        // Whatever was held back arrives with the flush, with nothing lost or doubled.
        EXPECT_EQ(inner->Length(), written);
    }
}

TEST(FramedChannel, EachFlushIsAFrameAndEachFrameHasItsOwnBudget) {
    const auto wire = std::make_shared<MemoryBufferChannel>(Limits({.MaxMessageSize = 8}));
    FramedChannel channel(wire);
    for (const char* hex : {"01", "", "02 03 04", "05 06 07 08 09"}) Send(channel, Hex(hex));
    // Each header is the length in four bytes, lowest byte first. A flush with nothing written
    // still sends a header, with length zero.
    EXPECT_EQ(wire->GetBuffer(), Hex("01000000 01  00000000  03000000 020304  05000000 0506070809"));
    wire->Seek(0, SeekOrigin::Begin);
    for (const char* hex : {"01", "", "02 03 04"}) EXPECT_EQ(ReadSome(channel), Hex(hex));
    // The header counts towards the limit of 8: the frame of three bytes needs 7, and this one 4 +
    // 5 = 9. The three frames before it take 5 + 4 + 7 = 16 bytes together, which passes because
    // each starts with a fresh budget.
    EXPECT_FAILS(ReadSome(channel), "MaxMessageSize reached.");
}

TEST(FramedChannel, BadFramesDeliverNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"FF FF FF FF", "Maximum frame size exceeded (-1 bytes)"},
        {"01 00 FA 00", "Maximum frame size exceeded (16384001 bytes)"},
        {"00 00 FA 00 01", "Remote side has closed"},  // The largest frame is let in.
        {"03 00 00 00 01", "Remote side has closed"}};
    // The length is signed, so four FF bytes mean -1, and 01 00 FA 00 is 16,384,001, one above the
    // default limit. The failed read has used up its bytes, so a second one meets the end and no
    // part of the frame comes out.
    for (const auto& [hex, message] : cases) {
        FramedChannel channel(Memory(hex));
        EXPECT_FAILS(ReadSome(channel), message);
        EXPECT_FAILS(ReadSome(channel), "Remote side has closed");
    }
}

TEST(SocketChannel, CarriesFramesAndEndsForGoodWhenClosed) {
    ServerSocketChannel server(0);
    const int port = PortOf(server);
    // The port is taken as soon as the server is constructed. Braces are used because
    // ServerSocketChannel(port), standing alone as a statement, would declare a variable named
    // port.
    EXPECT_FAILS(ServerSocketChannel{port}, "Could not create ServerSocket on port");
    const auto client = std::make_shared<SocketChannel>(Loopback, port);
    // Before it is opened, a channel answers a peek with false but throws on a read.
    EXPECT_FALSE(client->PeekAsync().Get());
    EXPECT_FAILS(ReadSome(*client), "Cannot read from null InputStream.");
    EXPECT_FALSE(server.IsClientPending());
    client->OpenAsync().Get();
    EXPECT_FAILS(client->OpenAsync().Get(), "Socket already connected.");
    // A token cancelled beforehand ends the accept before it takes the waiting connection.
    std::stop_source cancelled;
    cancelled.request_stop();
    EXPECT_THROW(server.AcceptAsync(cancelled.get_token()).Get(), OperationCanceledException);
    // The connection is still waiting after the cancelled accept, and this one gets it.
    const auto accepted = server.AcceptAsync().Get();
    EXPECT_EQ(accepted->Options(), server.Options);
    ExpectFramesCross(client, accepted);
    ExpectFramesCross(accepted, client);

    client->Close();
    // A close by the peer is an ordinary end to the reader, not a failure. The side that closed
    // can't open the same channel again.
    EXPECT_TRUE(ReadSome(*accepted).empty());
    EXPECT_FAILS(client->OpenAsync().Get(), "Invalid or not initialized tcp client.");
    // Already under way when the server closes, so Close has to end a pending accept instead of
    // leaving it waiting. Later accepts fail at once.
    auto waiting = server.AcceptAsync().Start();
    server.Close();
    EXPECT_THROW(waiting.get(), ChannelException);
    EXPECT_FAILS(server.AcceptAsync().Get(), "No underlying server socket.");
    EXPECT_NO_THROW(server.Close());
    EXPECT_NO_THROW(server.Listen());
    // Given a host name, the constructor connects by itself, so a port without a listener fails
    // here and not in OpenAsync.
    EXPECT_THROW(SocketChannel("localhost", port), ChannelException);
}

// A disposed channel keeps its streams, so a read meets the stream's own disposed error; its peer sees the end.
TEST(SocketChannel, ADisposedChannelFailsAsItsDisposedStreamDoes) {
    ServerSocketChannel server(0);
    const auto client = std::make_shared<SocketChannel>(Loopback, PortOf(server));
    client->OpenAsync().Get();
    const auto accepted = server.AcceptAsync().Get();
    client->Dispose();
    // A second disposal does nothing more and doesn't throw.
    client->Dispose();
    EXPECT_FAILS(ReadSome(*client), "The socket has been disposed.");
    EXPECT_FAILS(Send(*client, Bytes{1}), "The socket has been disposed.");
    EXPECT_TRUE(ReadSome(*accepted).empty());
}

TEST(SocketChannel, AReadEndsByTimeoutOrCancellation) {
    // The 20 limits reads on the channels that this server accepts. The client below has no such
    // limit, so its read lasts until it is cancelled.
    ServerSocketChannel server(0, {}, 20);
    SocketChannel client("localhost", PortOf(server));
    const auto accepted = server.AcceptAsync().Get();
    EXPECT_THROW(ReadSome(*accepted), TimeoutException);

    std::stop_source cancellation;
    // Declared before the read is started, because the read writes into it until it ends.
    Bytes buffer(1);
    auto read = client.ReadAsync(buffer, 0, 1, cancellation.get_token()).Start();
    cancellation.request_stop();
    EXPECT_THROW(read.get(), OperationCanceledException);
    // A cancelled read leaves the connection usable and takes nothing from it: the byte sent
    // afterwards arrives at the next read.
    Send(*accepted, Hex("07"));
    EXPECT_THAT(ReadSome(client), ElementsAre(7));
}

// Gives each test a new folder under a random name and removes it with its contents afterwards, so
// tests running side by side don't share files.
class WithFolder : public testing::Test {
protected:
    WithFolder() { std::filesystem::create_directories(folder); }
    ~WithFolder() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / Guid::NewGuid().ToString();
};

class Tls : public WithFolder {
protected:
    // Changes into the folder first, so that arguments can use bare file names. ASSERT_EQ needs a
    // function that returns void, and a failure leaves this function, not the test that called it.
    void OpenSsl(const std::string& arguments) {
        ASSERT_EQ(std::system(fmt::format("cd '{}' && openssl {} 2>/dev/null", folder.string(), arguments).c_str()), 0)
            << arguments;
    }

    /// Signed by itself.
    X509Certificate Certify(const std::string& name, const std::string& alternativeName) {
        // The key and the certificate go into the same file, so that one Load finds both; a TLS
        // server refuses a certificate without its key. With -nodes the key isn't encrypted and
        // openssl asks for no passphrase.
        OpenSsl(
            fmt::format("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN={0} "
                        "-addext subjectAltName={1} -keyout {0}.pem -out {0}.pem",
                        name, alternativeName));
        return X509Certificate::Load(folder / (name + ".pem"));
    }

    /// Whether both sides got through the handshake.
    static bool Connects(TlsSettings serverSide, const auto& host, TlsSettings clientSide) {
        // On both families, because "localhost" may resolve to either.
        TlsSocketServerChannel server(std::make_shared<TcpListener>(IPEndPoint(), Socket::SupportsIPv6()), {},
                                      serverSide);
        const auto client = std::make_shared<TlsSocketChannel>(host, PortOf(server), nullptr, clientSide);
        // Started before the client opens, because a handshake needs both sides to be running.
        auto accepted = server.AcceptAsync().Start();
        try {
            client->OpenAsync().Get();
        } catch (const AuthenticationException&) {
            // The client's refusal isn't the answer yet. The server's side must fail as well, and
            // that is seen below.
            EXPECT_FALSE(client->IsOpened());
        }
        try {
            // In TLS 1.3 a client can finish its handshake before the server has judged the
            // client's certificate, so a refusal may first show in accepted.get(). A
            // ChannelException counts as a refused connection; another kind of exception fails the
            // test.
            ExpectFramesCross(client, accepted.get());
            return true;
        } catch (const ChannelException&) {
            return false;
        }
    }

    // A string and not a literal, since Connects passes the host on with its type, which is either
    // a name or an address.
    const std::string Localhost = "localhost";
};

TEST_F(Tls, OnlyATrustedCertificateForTheVeryHostIsAccepted) {
    const auto named = Certify("named", "DNS:localhost"), numbered = Certify("numbered", "IP:127.0.0.1");
    // Both certificates are trusted, so the two mismatched pairs below can fail only over the name
    // or address.
    const TlsSettings trusting{.TrustedRoots = {named, numbered}};
    EXPECT_TRUE(Connects({named}, Localhost, trusting));
    EXPECT_TRUE(Connects({.Certificate = numbered, .Protocols = SslProtocols::Tls12}, Loopback, trusting));
    EXPECT_FALSE(Connects({named}, Loopback, trusting));
    EXPECT_FALSE(Connects({numbered}, Localhost, trusting));
    // The reverse: the name is right, but the certificate isn't among the trusted roots.
    EXPECT_FALSE(Connects({named}, Localhost, {.TrustedRoots = {numbered}}));
    // With no roots given there are chain errors, and the validator's verdict overrules them
    // because it looks at the name alone.
    EXPECT_TRUE(Connects({named}, Localhost, {.CertValidator = [](auto&, SslPolicyErrors errors) {
                             return !errors.RemoteCertificateNameMismatch;
                         }}));
    // Built from the handle alone, the certificate lacks its private key, and the server's
    // constructor rejects it.
    EXPECT_FAILS(TlsSocketServerChannel(0, {}, {X509Certificate{named.Handle}}), "needs to have a private key");
}

TEST_F(Tls, AClientOpensAgainAfterACloseAndAnAcceptedChannelDoesNot) {
    const auto named = Certify("named", "DNS:localhost");
    TlsSocketServerChannel server(std::make_shared<TcpListener>(IPEndPoint(), Socket::SupportsIPv6()), {}, {named});
    const auto client =
        std::make_shared<TlsSocketChannel>(Localhost, PortOf(server), nullptr, TlsSettings{.TrustedRoots = {named}});
    // The second round uses the same client and server objects, so anything left over from the
    // first connection would show.
    for (int round = 0; round < 2; ++round) {
        auto accepting = server.AcceptAsync().Start();
        client->OpenAsync().Get();
        const auto accepted = accepting.get();
        ExpectFramesCross(client, accepted);
        client->Close();
        EXPECT_FALSE(client->IsOpened());
        accepted->Close();
        // An accepted channel was made from a connection and has no host to dial again.
        EXPECT_FAILS(accepted->OpenAsync().Get(), "Cannot open null host.");
    }
}

TEST_F(Tls, ADisposedChannelFailsAsItsDisposedTlsStreamDoes) {
    const auto named = Certify("named", "DNS:localhost");
    TlsSocketServerChannel server(std::make_shared<TcpListener>(IPEndPoint(), Socket::SupportsIPv6()), {}, {named});
    const auto client =
        std::make_shared<TlsSocketChannel>(Localhost, PortOf(server), nullptr, TlsSettings{.TrustedRoots = {named}});
    auto accepting = server.AcceptAsync().Start();
    client->OpenAsync().Get();
    const auto accepted = accepting.get();
    client->Dispose();
    // The error names the TLS stream and not the socket beneath it. The peer reads an ordinary
    // end.
    EXPECT_FAILS(ReadSome(*client), "The TLS stream has been disposed.");
    EXPECT_TRUE(ReadSome(*accepted).empty());
}

TEST_F(Tls, AServerWithAValidatorJudgesItsClients) {
    const auto harbour = Certify("harbour", "DNS:localhost"), friendly = Certify("friend", "DNS:friend");
    // The server has no trusted roots, so its validator alone decides, by subject. The three
    // clients present the right certificate, a wrong one and none; having none is refused too.
    const TlsSettings server{harbour, [](const X509Certificate& peer, auto) { return peer.Subject() == "/CN=friend"; }};
    EXPECT_TRUE(Connects(server, Localhost, {.Certificate = friendly, .TrustedRoots = {harbour}}));
    EXPECT_FALSE(Connects(server, Localhost, {.Certificate = harbour, .TrustedRoots = {harbour}}));
    EXPECT_FALSE(Connects(server, Localhost, {.TrustedRoots = {harbour}}));
}

// Without a list the leaf's status is unknown, which is a chain error; a root's own is never asked.
TEST_F(Tls, RevocationIsCheckedAtEveryHandshake) {
    const auto root = Certify("root", "DNS:root");
    // Signed with root's key, which openssl finds in root.pem because that file holds both key and
    // certificate.
    OpenSsl(
        "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=leaf -addext "
        "subjectAltName=DNS:localhost "
        "-CA root.pem -keyout leaf.pem -out leaf.pem");
    std::ofstream(folder / "ca.cnf")
        << "[ca]\ndefault_ca=own\n[own]\ndatabase=index\ndefault_md=sha256\ndefault_crl_days=1\n";
    // openssl ca keeps its records in this file and expects it to exist, so an empty one is
    // created.
    std::ofstream(folder / "index").flush();
    const std::string authority = "ca -config ca.cnf -cert root.pem -keyfile root.pem ";
    const TlsSettings server{X509Certificate::Load(folder / "leaf.pem")};
    // The settings hold the list's path, and the file is first written by the next command.
    const TlsSettings client{.TrustedRoots = {root}, .RevocationList = folder / "list.pem"};
    OpenSsl(authority + "-gencrl -out list.pem");
    EXPECT_TRUE(Connects(server, Localhost, client));
    EXPECT_FALSE(Connects(server, Localhost, {.TrustedRoots = {root}}));
    std::optional<SslPolicyErrors> seen;
    // The comma expression stores the errors and then returns true, so the handshake goes on and
    // the errors can be examined afterwards.
    const auto judge = [&](auto&, SslPolicyErrors errors) { return seen = errors, true; };
    EXPECT_TRUE(Connects(server, Localhost, {.CertValidator = judge, .TrustedRoots = {root}}));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->RemoteCertificateChainErrors);
    EXPECT_FALSE(seen->RemoteCertificateNameMismatch);
    // Revoking changes just the authority's records; the list has to be generated again before
    // clients can learn of it. The client settings stay the same, so the refusal shows that the
    // file is read anew.
    OpenSsl(authority + "-revoke leaf.pem");
    OpenSsl(authority + "-gencrl -out list.pem");
    EXPECT_FALSE(Connects(server, Localhost, client));
}

using Pipe = WithFolder;

TEST_F(Pipe, WaitsForItsServerAndCarriesFrames) {
    const std::string path = folder / "pipe";
    EXPECT_THROW(NamedPipeChannel(path, {}, 20).OpenAsync().Get(), TimeoutException);
    const auto channel = std::make_shared<NamedPipeChannel>("  ", path);
    // Started before anything listens at the path, so opening has to keep trying until the socket
    // below exists.
    auto opened = channel->OpenAsync().Start();

    sockaddr_un address{.sun_family = AF_UNIX};
    // The structure starts zeroed and its last byte is left alone, so the path ends in a zero even
    // if it is cut.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_TRUE(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                listen(listener, 1) == 0);
    std::jthread echo([listener] {
        const int peer = accept(listener, nullptr, nullptr);
        // The six frames of ExpectFramesCross with their headers: 204,028 + 6 * 4 = 204,052 bytes.
        // A change to the sizes there has to be repeated here, or recv waits for bytes that never
        // come.
        Bytes all(1 + 5 + 1020 + 3000 + 200'000 + 2 + 6 * FramedChannel::HeaderSize);
        recv(peer, all.data(), all.size(), MSG_WAITALL);
        // Sent back once everything has been received, which suits a sender that writes all its
        // frames before it reads.
        send(peer, all.data(), all.size(), MSG_NOSIGNAL);
        close(peer);
        close(listener);
    });
    opened.get();
    EXPECT_THROW(channel->OpenAsync().Get(), ChannelException);
    ExpectFramesCross(channel, channel);
    channel->Close();
    EXPECT_THROW(ReadSome(*channel), ChannelException);
}

TEST(HttpChannel, PostsOneBodyAFlushAndKeepsTheLastGoodResponse) {
    // Keeps a proxy set in the environment from receiving requests meant for this machine.
    setenv("no_proxy", "127.0.0.1", 1);
    httplib::Server server;
    std::vector<httplib::Request> requests;
    server.Post("/rpc", [&](const httplib::Request& request, httplib::Response& response) {
        requests.push_back(request);
        // A flush with nothing written posts an empty body, which is how the test brings about a
        // failed request.
        if (request.body.empty()) response.status = 500;
        const Bytes packed = CompressionHelper::CompressByteArray(AsBytes(request.body));
        response.set_header("Content-Encoding", "gzip");
        response.set_content(std::string(packed.begin(), packed.end()), "application/octet-stream");
    });
    // Binding comes before the thread starts, so the port is known and connections can already
    // queue up.
    const std::string uri = fmt::format("http://127.0.0.1:{}/rpc", server.bind_to_any_port("127.0.0.1"));
    std::jthread serving([&] { server.listen_after_bind(); });

    HttpChannel channel(uri, {}, {{"X-Boat", "skiff"}}, " ");
    EXPECT_FAILS(ReadSome(channel), "No request has been sent");
    channel.WriteAsync(Hex("01 00 03")).Get();
    // Two writes and one flush make one request, whose five bytes are echoed in one response.
    Send(channel, Hex("04 05"));
    EXPECT_THAT(ReadSome(channel, 2), ElementsAre(1, 0));
    channel.ContentType = "text/plain";
    // The status 500 fails the flush. The unread rest of the earlier response, 03 04 05, stays
    // readable.
    EXPECT_FAILS(channel.FlushAsync().Get(), "Couldn't connect to server: ");
    EXPECT_THAT(ReadAll(channel, 3), ElementsAre(3, 4, 5));
    EXPECT_TRUE(ReadSome(channel).empty());
    const Bytes large = CryptoHelpers::GetRandomByteArray(500'000);
    Send(channel, large);
    EXPECT_TRUE(ReadAll(channel, 500'000) == large);
    // A read may not ask for more than the budget, however little would come.
    channel.Options()->MaxMessageSize = 1000;
    Send(channel, Hex("0A"));
    EXPECT_FAILS(ReadSome(channel, 4096), "MaxMessageSize reached.");
    // The refused read above took nothing, so the single byte is still there.
    EXPECT_THAT(ReadSome(channel, 1000), ElementsAre(0x0A));
    channel.Close();
    // Without the stop, the serving thread would stay in its loop and the join would not return.
    // The requests are examined after the join, when no other thread adds to them.
    server.stop();
    serving.join();

    // The failed empty request counts as well and is the second entry. It carries the changed
    // Content-Type, while Accept keeps its value.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].get_header_value("Content-Type"), "application/x-zentrel");
    EXPECT_EQ(requests[1].get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(requests[1].get_header_value("Accept"), "application/x-zentrel");
    EXPECT_EQ(requests[1].get_header_value("User-Agent"), channel.UserAgent);
    EXPECT_EQ(requests[1].get_header_value("X-Boat"), "skiff");
    EXPECT_FAILS(HttpChannel(uri).FlushAsync().Get(), "Couldn't connect to server: ");
    // A line break in a header's value would begin another header, so the constructor refuses it
    // before anything is sent.
    EXPECT_THROW(HttpChannel(uri, {}, {{"X-Boat", "a\r\nHost: b"}}), FormatException);
}

/// Answers one request on loopback with `atOnce`, and then with `trickled` a byte a second.
class TricklingServer {
public:
    TricklingServer(std::string atOnce, std::string trickled) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof(address);
        listener = socket(AF_INET, SOCK_STREAM, 0);
        bind(listener, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener, 1);
        // Asked after the bind, since port 0 lets the system choose and this call reports the
        // choice.
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // The strings are copied into the thread, because the constructor's parameters are gone
        // once it returns.
        answering = std::jthread([this, atOnce, trickled](std::stop_token stop) {
            const int peer = accept(listener, nullptr, nullptr);
            std::string request(4096, 0);
            for (size_t read = 0; request.find("\r\n\r\n") == std::string::npos;) {
                const ssize_t count = recv(peer, request.data() + read, request.size() - read, 0);
                // Also ends the loop when the 4096 bytes are full, as recv asked for zero bytes
                // returns 0.
                if (count <= 0) break;
                read += count;
            }
            send(peer, atOnce.data(), atOnce.size(), MSG_NOSIGNAL);
            std::mutex mutex;
            std::unique_lock lock(mutex);
            for (const char letter : trickled) {
                // Nothing notifies this condition: it serves as a sleep of one second that a stop
                // request can cut short. The predicate is always false, so the wait returns false
                // after a stop as well as after a second, and the token has to be asked
                // separately.
                if (std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(1), [] { return false; }) ||
                    stop.stop_requested())
                    break;
                // The client may have given up by now. Without MSG_NOSIGNAL, writing to its closed
                // connection would raise SIGPIPE and end the whole test program.
                send(peer, &letter, 1, MSG_NOSIGNAL);
            }
            close(peer);
        });
    }
    // The stop request ends the trickle, and the shutdown wakes the thread if it is still in
    // accept. The listener is closed after the join, so the thread never uses a descriptor that
    // has been given back.
    ~TricklingServer() {
        answering.request_stop();
        shutdown(listener, SHUT_RDWR);
        answering.join();
        close(listener);
    }

    std::string Uri() const { return fmt::format("http://127.0.0.1:{}/rpc", port); }

private:
    int listener = -1;
    int port = 0;
    std::jthread answering;
};

TEST(HttpChannel, OneTimeOutCoversTheWholeRequestAndEndsAsTheChannelsFailure) {
    using namespace std::chrono_literals;
    setenv("no_proxy", "127.0.0.1", 1);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", body(12, 'x');
    // Every byte comes well within the time-out; the whole answer does not, whether it stalls before the status or
    // after it, in the body that reads deliver.
    for (const bool headAtOnce : {false, true}) {
        SCOPED_TRACE(headAtOnce ? "a slow body" : "a slow answer");
        TricklingServer server(headAtOnce ? head : "", headAtOnce ? body : head + body);
        HttpChannel channel(server.Uri());
        // Longer than the one second between bytes, so a limit on each single read would never run
        // out. The body alone takes 12 seconds and the head with it 51, so a limit on the whole
        // request must.
        channel.RequestTimeout = 2500ms;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(
            {
                channel.FlushAsync().Get();
                ReadAll(channel, 12);
            },
            ChannelException);
        // Allows two seconds beyond the limit for a slow machine and is still far below the 12
        // seconds of the quicker answer.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 4500ms);
    }
}

}  // namespace
