/*
 * Runs framed messages over real TCP on the loopback address, each with a four-byte length in
 * front, highest byte first. Connections report through events; the handlers put the reports in an
 * Inbox, and the test thread takes them out, waiting if need be. A test connects a peer, calls
 * Accept for the server's end, then sends and takes. Handlers are subscribed before a connection
 * starts or receives, so that no report is lost.
 */
#include <sys/resource.h>

#include "net/transports/vexil/TcpConnection.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Vexil;
using namespace Vexil::Tcp;
using namespace std::chrono_literals;
using Testing::Hex;
using Zentrel::Bytes;

/// Hands what happens on I/O threads to the test.
template <class T>
class Inbox {
public:
    void Put(T item) {
        const std::scoped_lock guard(lock);
        items.push_back(std::move(item));
        arrived.notify_one();
    }
    T Take() {
        std::unique_lock guard(lock);
        // The condition is looked at before waiting, so an item put earlier is found at once. The
        // time limit turns a missing report into a failed test instead of a hang.
        if (!arrived.wait_for(guard, 20s, [this] { return !items.empty(); }))
            throw std::runtime_error("nothing arrived");
        T item = std::move(items.front());
        items.pop_front();
        return item;
    }
    bool Empty() {
        const std::scoped_lock guard(lock);
        return items.empty();
    }

private:
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<T> items;
};

std::string TextOf(const std::exception_ptr& error) {
    try {
        // A null pointer means an end without error and gives the empty text; an exception other
        // than VexilException passes through.
        if (error) std::rethrow_exception(error);
        return {};
    } catch (const VexilException& reason) {
        return reason.what();
    }
}

/// All that one connection reports.
struct Reports {
    static std::shared_ptr<Reports> Of(const std::shared_ptr<Connection>& connection) {
        const auto reports = std::make_shared<Reports>();
        // The handlers share ownership of the reports, so these last as long as an event may still
        // write to them.
        connection->Connected.Subscribe(
            [reports](auto&, auto& args) { reports->connects.Put(TextOf(args.Exception)); });
        connection->Disconnected.Subscribe([reports](auto&, auto& args) { reports->ends.Put(TextOf(args.Exception)); });
        connection->DataReceived.Subscribe([reports](auto&, DataReceivedEventArgs& args) {
            // Put takes its own copy, and has to do so before Recycle gives the buffer back.
            reports->messages.Put(args.Bytes);
            args.Recycle();
        });
        return reports;
    }

    Inbox<std::string> connects, ends;
    Inbox<Bytes> messages;
};

class TcpMessaging : public testing::Test {
protected:
    TcpMessaging() {
        listener->NewConnection.Subscribe(
            [this](auto&, NewConnectionEventArgs& args) { arrivals.Put(args.Connection); });
        listener->Start();
    }
    ~TcpMessaging() override {
        listener->Close();
        if (accepted) accepted->Close();
    }

    std::shared_ptr<Reports> Accept() {
        accepted = std::static_pointer_cast<TcpConnection>(arrivals.Take());
        const auto reports = Reports::Of(accepted);
        accepted->StartReceiving();
        return reports;
    }

    // Port 0 lets the system choose a free one, which the tests read back from EndPoint.
    std::shared_ptr<TcpConnectionListener> listener =
        std::make_shared<TcpConnectionListener>(NetworkEndPoint("127.0.0.1", 0));
    Inbox<std::shared_ptr<Connection>> arrivals;
    std::shared_ptr<TcpConnection> accepted;
};

TEST_F(TcpMessaging, SplitAndJoinedFramesGiveOneEventEach) {
    Zentrel::Socket peer;
    peer.ConnectAsync(listener->EndPoint).Get();
    const auto server = Accept();
    // Sent byte by byte, so that even the length arrives in pieces. The write after it holds three
    // whole frames, and the empty one still gives an event.
    for (const uint8_t byte : Hex("00000003 010203")) {
        peer.WriteAsync({&byte, 1}, {}).Get();
        std::this_thread::sleep_for(1ms);
    }
    peer.WriteAsync(Hex("00000001 04  00000000  00000002 0506"), {}).Get();
    for (const char* hex : {"01 02 03", "04", "", "05 06"}) EXPECT_EQ(server->messages.Take(), Hex(hex));

    const Bytes head = Hex("07"), tail = Hex("08 09");
    RtSendOnlySegments message(head);
    message.Add(tail);
    accepted->Send(message);
    Bytes wire(7);
    EXPECT_EQ(peer.ReadAsync(wire, {}).Get(), 7);
    EXPECT_EQ(wire, Hex("00000003 070809"));
    peer.Dispose();
    EXPECT_EQ(server->ends.Take(), "");

    const auto& counted = accepted->Statistics;
    // Received are 3 + 1 + 0 + 2 = 6 bytes of data, and four lengths of 4 bytes make it 22. Sent
    // are 3 bytes in two segments under one length, so 7.
    EXPECT_THAT((std::array{counted.MessagesReceived(), counted.DataBytesReceived(), counted.TotalBytesReceived(),
                            counted.FragmentedMessagesSent(), counted.DataBytesSent(), counted.TotalBytesSent()}),
                testing::ElementsAre(4, 6, 22, 1, 3, 7));
}

TEST_F(TcpMessaging, AnImpossibleLengthEndsTheConnection) {
    // 00100001 is 1048577, one byte more than the largest messages of the next test, which pass.
    // The length alone ends the connection, as no body is sent.
    for (const char* header : {"00100001", "FFFFFFFF"}) {
        Zentrel::Socket peer;
        peer.ConnectAsync(listener->EndPoint).Get();
        const auto server = Accept();
        peer.WriteAsync(Hex(header), {}).Get();
        EXPECT_EQ(server->ends.Take(), "An exception occured while initiating a body receive operation.");
        Bytes rest(1);
        EXPECT_EQ(peer.ReadAsync(rest, {}).Get(), 0);
    }
}

TEST_F(TcpMessaging, SendsKeepTheirOrderWhileTheOtherSideIsNotReading) {
    const auto connection = std::make_shared<TcpConnection>(NetworkEndPoint(listener->EndPoint));
    const auto client = Reports::Of(connection);
    connection->Send(RtSendOnlySegments(Hex("FF")));  // dropped: not connected
    connection->Connect();
    connection->Connect();
    ASSERT_EQ(client->connects.Take(), "");
    std::vector<Bytes> messages;
    for (int index = 0; index < 16; ++index) {
        // Eight messages of 1 MiB alternate with eight of 3 bytes, queued before Accept starts the
        // reading. A Send that waited for delivery would hang here, and a small message that
        // overtook a big one would fail the comparison.
        messages.push_back(Zentrel::CryptoHelpers::GetRandomByteArray(index % 2 ? 3 : 1 << 20));
        connection->Send(RtSendOnlySegments(Bytes(messages.back())));
    }
    const auto server = Accept();
    for (const Bytes& message : messages) ASSERT_TRUE(server->messages.Take() == message);
    connection->Close();
    EXPECT_EQ(server->ends.Take(), "");
    // Closing here is no news to this side: its pending read ends without a report.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(client->ends.Empty());
}

TEST_F(TcpMessaging, AFailedConnectIsReportedAndStaysConnecting) {
    listener->Close();
    const auto connection = std::make_shared<TcpConnection>(NetworkEndPoint(listener->EndPoint));
    const auto client = Reports::Of(connection);
    connection->Connect();
    EXPECT_THAT(client->connects.Take(), testing::StartsWith("Connection failed: "));
    EXPECT_EQ(connection->State(), ConnectionState::Connecting);
}

TEST_F(TcpMessaging, ListeningOutlastsAShortageOfDescriptors) {
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    // The shortage leaves room for the client's descriptor alone. Another thread of this process may take that one
    // first, and then the client tries again.
    std::optional<Zentrel::Socket> peer;
    for (int attempt = 1;; ++attempt) {
        peer.emplace();
        // dup gives the lowest free number, and the limit is one above the highest number allowed.
        // If 9 is free, a limit of 10 lets 9 be opened and no other, which leaves the listener
        // nothing to accept with.
        const int firstFree = dup(0);
        close(firstFree);
        const rlimit roomForTheClientOnly{static_cast<rlim_t>(firstFree + 1), usual.rlim_max};
        setrlimit(RLIMIT_NOFILE, &roomForTheClientOnly);
        try {
            auto connected = peer->ConnectAsync(listener->EndPoint).Start();
            // Gives the listener time to run into the shortage. The system completes the connect
            // by itself, without waiting for an accept.
            std::this_thread::sleep_for(50ms);
            setrlimit(RLIMIT_NOFILE, &usual);
            connected.get();
            break;
        } catch (const Zentrel::SocketException&) {
            // The exception may have come before the limit was raised again.
            setrlimit(RLIMIT_NOFILE, &usual);
            ASSERT_LT(attempt, 5) << "the client never had its descriptor";
        }
    }
    // The connection left waiting is accepted once descriptors can be had again.
    EXPECT_EQ(arrivals.Take()->State(), ConnectionState::Connected);
}

}  // namespace
