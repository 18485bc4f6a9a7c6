/*
 * Checks client calls against replies laid in memory, then the pieces beneath them: the wire form
 * of exceptions and metadata, and the way a pending reply hands out its outcome. A test puts a
 * frame in the input buffer, runs a call through the filters, and looks at the result or at the
 * bytes in the output buffer. The reply has to be laid before the call, since the call blocks
 * until it ends. The tests of pending replies settle them by hand, without any traffic.
 */
#include "net/transports/channel/MemoryBufferChannel.h"
#include "net/transports/rpc/WaitForReply.h"
#include "net/zentrel/base/Status.h"
#include "tests/net/zentrel/Checks.h"
#include "tests/net/zentrel/SampleRecords.h"

namespace {

using namespace Zentrel;
using namespace Zentrel::Client;
using namespace Zentrel::Rpc;
using namespace Testing;
using Channel::MemoryBufferChannel;

// Greet and Wave share the id 5, which shows up as `05000000` in a frame and as `Greet(5)` in an
// error text.
const RpcMethod<RpcEmptyRequest, Greeting> Greet(RpcMethodType::Unary, "Chat", "Greet", RpcID{5});
const RpcMethod<RpcEmptyRequest, RpcEmptyResponse> Wave(RpcMethodType::Oneway, "Chat", "Wave", RpcID{5});
constexpr uint32_t Xid = 7;

/// Its replies are laid ready, and its requests can be looked at.
class ChatClient : public BaseClient {
public:
    // Separate buffers keep the replies laid for the client apart from the requests it writes. The
    // casts below rely on both being MemoryBufferChannel.
    ChatClient() : BaseClient(std::make_shared<MemoryBufferChannel>(), std::make_shared<MemoryBufferChannel>()) {}

    // Drops whatever an earlier reply left unread, so one client can serve several calls in a row.
    // The rewind comes last because writing leaves the position behind the frame.
    void WillReceiveBytes(const Bytes& frame) {
        auto& input = static_cast<MemoryBufferChannel&>(*InputChannel());
        input.SetLength(0);
        input.Write(frame);
        input.SetPosition(0);
    }

    void WillReceive(RpcMessageType type, Bytes body, uint32_t xid = Xid) {
        MessageOut frame;
        // The length is known once the message is written, so four bytes are held free and filled
        // in afterwards. It does not count itself: a frame of 17 bytes in all carries 13.
        frame.MakeHole(4);
        RpcMessage{.Type = type, .XID = xid, .RawBody = body}.Write(frame, false);
        frame.PokeFixed32(0, frame.Length() - 4);
        WillReceiveBytes(frame.ToArray());
    }

    CallContextPtr Call(const IRpcMethod& method, CallOptions options = {}) {
        // The same reader goes with both methods. After a oneway call there are no bytes, and
        // Response is left as it was instead of being read as a Greeting.
        const auto readGreeting = [](CallContext& context) {
            if (context.RawResponse.empty()) return;
            context.Response =
                std::make_shared<Greeting>(ZentrelSerializer::Deserialize<Greeting>(context.RawResponse));
        };
        return ClientFilteredInvoker::InvokeAsync(
                   std::make_shared<CallContext>(method, *this, Xid, method.RequestCreator(), readGreeting, options))
            .Get();
    }

    // Includes the length prefix. Nothing here empties the buffer between calls, so a test that
    // compares it starts with a fresh client.
    Bytes Sent() { return static_cast<MemoryBufferChannel&>(*OutputChannel()).GetBuffer(); }
};

/// Notes its passage, appends its letter to the request, and expects it at the end of the reply.
struct Stamp : IClientFilter {
    Stamp(char letter, std::string& log) : letter(letter), log(log) {}

    Task<CallContextPtr> InvokeAsync(CallContextPtr context, ClientFilteredInvoker::Next next) override {
        // The transforms keep `this`, so the filter must live until the reply has been read; the
        // client's filter list holds it that long.
        context->SetRawRequestTransform([this](Bytes data) { return data.push_back(letter), data; });
        // Finding the own letter at the end works out when the transforms of a reply run from the
        // last filter back to the first.
        context->SetRawResponseTransform([this](Bytes data) {
            EXPECT_EQ(data.back(), letter);
            return data.pop_back(), data;
        });
        // Written on both sides of `next`, so the log shows the nesting: filters a and b would
        // leave `abba`.
        log += letter;
        const auto result = co_await next(context);
        log += letter;
        co_return result;
    }

    char letter;
    std::string& log;
};

/// Answers every call by itself.
struct Answering : IClientFilter {
    Task<CallContextPtr> InvokeAsync(CallContextPtr context, ClientFilteredInvoker::Next) override {
        // Without a call to `next`, the filters behind this one and the channel are passed over,
        // and control returns to the filter in front.
        context->Response = std::make_shared<Greeting>(SampleGreeting());
        return Task<CallContextPtr>::Completed(std::move(context));
    }
};

TEST(RpcClient, AOnewayCallIsOneFrameAndReadsNothing) {
    ChatClient client;
    client.Call(Wave);
    // The prefix 0D is 13, the count of the bytes behind it. 05000000 is the method id and
    // 07000000 is Xid, lowest byte first.
    EXPECT_EQ(client.Sent(), Hex("0D000000  02 00 05000000 07000000 00 02 00"));
}

TEST(RpcClient, ACallPassesItsFiltersAndTransformsInOrder) {
    const std::string letters = "abcdefghijk";
    ChatClient client;
    std::string log;
    Bytes reply = ZentrelSerializer::Serialize(SampleGreeting());
    for (const char letter : letters) {
        client.Options.Filters.push_back(std::make_shared<Stamp>(letter, log));
        // The letters end with `k`, so the filter added last must be the first to strip the reply.
        reply.push_back(letter);
    }
    client.Options.SendRpcNames = true;
    ClientEnvironment::GlobalMetadata().Add("who", "global");
    // The narrower source wins for a key: the client's `who` replaces the global one, and the
    // call's own `key` replaces the client's.
    client.Options.PerClientDefaultMetadata.Add("key", "client");
    client.Options.PerClientDefaultMetadata.Add("who", "client");
    Metadata extra;
    extra.Add("key", Bytes{1, 2, 3});
    client.WillReceive(RpcMessageType::Reply, reply);

    EXPECT_EQ(client.Call(Greet, CallOptions().WithMetadata(extra))->Response->ToString(), SampleGreeting().ToString());
    // This list is shared beyond the one client; left filled, it would add `who` to the requests
    // of later calls.
    ClientEnvironment::GlobalMetadata().Clear();
    EXPECT_EQ(log, letters + "kjihgfedcba");
    MessageIn frame(client.Sent());
    frame.Skip(4);
    RpcMessage request;
    request.Read(frame);
    EXPECT_EQ(request.Name, "Greet");
    // The zero byte is the serialized empty request. The letters follow in filter order, so a
    // further SetRawRequestTransform adds a step and does not replace the one before.
    EXPECT_EQ(DecodeUtf8(request.RawBody), '\0' + letters);
    EXPECT_EQ(request.Metadata->ToString(),
              R"({{"key":"who","valueBytes":"client"},{"key":"key","valueBytes":"AQID"}})");
}

TEST(RpcClient, AFilterMayAnswerWithoutTheServer) {
    ChatClient client;
    std::string log;
    // Filter `b` stands behind the one that answers, so the log holds `a` going in and `a` coming
    // out, and no `b`.
    client.Options.Filters = {std::make_shared<Stamp>('a', log), std::make_shared<Answering>(),
                              std::make_shared<Stamp>('b', log)};
    EXPECT_EQ(client.Call(Greet)->Response->ToString(), SampleGreeting().ToString());
    EXPECT_EQ(log, "aa");
    EXPECT_TRUE(client.Sent().empty());
}

TEST(RpcClient, OptionsPrintTheirHeaders) {
    ClientOptions options;
    options.PerClientDefaultMetadata.Add("who", "client");
    EXPECT_EQ(options.ToString(),
              R"({"$type":"ClientOptions","perClientDefaultMetadata":{{"key":"who","valueBytes":"client"}},)"
              R"("sendRpcNames":false})");
}

TEST(RpcClient, EveryBadReplyReachesTheCaller) {
    ChatClient client;
    // The inner exception's type becomes part of the text, which is why the client reads more than
    // the bare `snagged`.
    const auto thrown = RpcException::InternalServerError(Exception("snagged"));
    client.WillReceive(RpcMessageType::Exception, ZentrelSerializer::Serialize(thrown));
    EXPECT_THAT([&] { client.Call(Greet); },
                testing::Throws<RpcException>(testing::Truly([&](const RpcException& error) {
                    return error.Equals(thrown) && error.what() == std::string(R"(Zentrel::Exception("snagged"))");
                })));
    // The reply says 8 where the call sent 7.
    client.WillReceive(RpcMessageType::Reply, {}, Xid + 1);
    EXPECT_FAILS(client.Call(Greet), "Bad sequence-id has been detected while processing message `Greet(5)`");
    client.WillReceive(RpcMessageType::Reply, {});
    EXPECT_FAILS(client.Call(Greet), "Missing result while processing message `<unspecified>(None)`");
    client.WillReceive(RpcMessageType::Oneway, {});
    EXPECT_FAILS(client.Call(Greet), "Message type Oneway is an invalid message type.");

    // FFFFFFFF is -1 as a signed number, and 01001000, lowest byte first, is 1048577, one more
    // than 1 MiB. The third frame promises five bytes and brings one. The fourth brings its 15
    // bytes in full, so the length passes and the error comes from the varint in the last five.
    const std::pair<const char*, const char*> frames[] = {
        {"FFFFFFFF", "negative size"},
        {"01001000", "too large"},
        {"05000000 01", "Remote side has closed"},
        {"0F000000 01 00 05000000 07000000 FEFFFFFF0F", "malformed varint"}};
    for (const auto& [hex, message] : frames) {
        client.WillReceiveBytes(Hex(hex));
        EXPECT_FAILS(client.Call(Greet), message);
    }
}

TEST(RpcException, TravelsWithoutItsDefaults) {
    EXPECT_EQ(ZentrelSerializer::Serialize(RpcException()), Hex("00"));
    const auto read = ZentrelSerializer::Deserialize<RpcException>(Hex("0A 09 08 16 02 61"));
    EXPECT_EQ(read.ToString(), R"({"$type":"RpcException","exceptionType":"ProtocolError","errorMessage":"a"})");
    // One byte differs, `b` for `a` in the message, and that is enough to make the two unequal.
    EXPECT_FALSE(read.Equals(ZentrelSerializer::Deserialize<RpcException>(Hex("0A 09 08 16 02 62"))));
}

/// The server's text is the message of the exception that a client reads: it is what a failed call reports, and the
/// exception is equal to the one that the server sent.
TEST(RpcException, ReadFromTheWireCarriesTheServersText) {
    const RpcException sent(RpcException::ExceptionType::InternalServerError, "snagged", "at sea");
    const auto read = ZentrelSerializer::Deserialize<RpcException>(ZentrelSerializer::Serialize(sent));
    EXPECT_STREQ(read.what(), "snagged");
    EXPECT_TRUE(read.Equals(sent));
    EXPECT_EQ(read.GetHashCode(), sent.GetHashCode());

    ChatClient client;
    WaitForReply<int> reply(client, Greet);
    reply.Error(read);
    EXPECT_THAT((std::tuple{reply.StatusCode, reply.ErrorMessage, reply.ServerCallstack}),
                testing::FieldsAre(StatusCodes::Unknown, "snagged", "at sea"));
}

TEST(Metadata, OnlyTheBytesOfABinaryEntryCanBeChangedInPlace) {
    Metadata::Entry text("t", "abc"), binary("b", Bytes{1, 2, 3});
    // Of these four writes one lasts. GetSerializedValueUnsafe gives a binary entry's own bytes,
    // so the 9 stays; ValueBytes gives a copy, so the 8 is lost, and a text entry is changed by
    // neither.
    text.GetSerializedValueUnsafe()->at(0) = 'x';
    text.ValueBytes()[0] = 'y';
    binary.GetSerializedValueUnsafe()->at(0) = 9;
    binary.ValueBytes()[0] = 8;
    EXPECT_EQ(text.Value(), "abc");
    EXPECT_THAT(binary.ValueBytes(), testing::ElementsAre(9, 2, 3));

    // Empty bytes are still bytes.
    MessageOut output;
    Metadata::Entry("z", Bytes()).Write(output);
    EXPECT_EQ(output.ToArray(), Hex("02 7A 01 00"));
    MessageIn input(output.ToArray());
    EXPECT_TRUE(Metadata::Entry::CreateAndRead(input)->IsBinary());
}

TEST(Metadata, AFrozenListRefusesChangesButItsCloneDoesNot) {
    Metadata frozen;
    frozen.Add("a", Bytes());
    EXPECT_FAILS(frozen.Freeze().Clear(), "Object is read only.");
    // This fails for another reason than freezing: the entry is binary and has no text to give.
    EXPECT_FAILS(frozen[0]->Value(), "Cannot access string value");
    Metadata copy = frozen.Clone();
    // Remove goes by identity, not content: a new entry with the same key and value is not found,
    // but the original's pointer is. So Clone makes a new list that shares the entries.
    EXPECT_FALSE(copy.Remove(std::make_shared<Metadata::Entry>("a", Bytes())));
    EXPECT_TRUE(copy.Remove(frozen[0]));
}

// Takes a pointer: the reply outlives the task, and a coroutine holds no references.
Task<std::pair<int, int>> ResultAndStatus(WaitForReply<int>* reply) {
    // A failed reply does not throw here: the await gives 0, and the status tells it from a real
    // 0.
    const int result = co_await *reply;
    co_return std::pair(result, reply->StatusCode);
}

TEST(WaitForReply, AwaitersSeeTheOutcomeWheneverTheyCome) {
    ChatClient client;
    WaitForReply<int> failing(client, Greet), early(client, Greet);
    auto waiting = ResultAndStatus(&failing).Start();
    failing.Error(RpcException::ProtocolError());
    EXPECT_EQ(waiting.get(), std::pair(0, StatusCodes::Unknown));
    EXPECT_EQ(failing.ErrorMessage, "Protocol error.");
    early.Success(42);
    EXPECT_EQ(ResultAndStatus(&early).Get(), std::pair(42, StatusCodes::OK));
    // An outcome can be given once.
    EXPECT_THROW(early.Success(1), InvalidOperationException);

    // The outcome follows the type the error is given as: caught as a general error, an RpcException is Internal and
    // keeps no server call stack; caught as itself, it gives its own code and stack.
    WaitForReply<int> general(client, Greet), remote(client, Greet);
    try {
        throw RpcException(RpcException::ExceptionType::InternalServerError, "snagged", "at sea");
    } catch (const std::exception& error) {
        general.Error(error);
    }
    try {
        throw RpcException(RpcException::ExceptionType::InternalServerError, "snagged", "at sea");
    } catch (const RpcException& error) {
        remote.Error(error);
    }
    EXPECT_THAT((std::tuple{general.StatusCode, general.ErrorMessage, general.ServerCallstack}),
                testing::FieldsAre(StatusCodes::Internal, "snagged", ""));
    // The status went by the declared type, yet the exception kept for later is still the
    // RpcException that was thrown.
    EXPECT_THROW(std::rethrow_exception(general.LastException), RpcException);
    EXPECT_THAT((std::tuple{remote.StatusCode, remote.ErrorMessage, remote.ServerCallstack}),
                testing::FieldsAre(StatusCodes::Unknown, "snagged", "at sea"));
}

Task<> Note(WaitForReply<int>* reply, std::string* log) {
    co_await *reply;
    *log += "a";
}

// An awaiter goes on as the outcome comes, before the callbacks run; the callbacks and the awaiter both read it.
TEST(WaitForReply, AwaitersGoOnBeforeTheCallbacks) {
    ChatClient client;
    for (const bool succeeds : {true, false}) {
        std::string log;
        WaitForReply<int> reply(client, Greet);
        reply.Then([&](int) { log += "s"; })
            .Catch([&](const ClientErrorDetails& details) {
                log += details.StatusCode == StatusCodes::Internal ? "e" : "?";
            })
            .Finally([&] { log += "."; });
        auto waiting = Note(&reply, &log).Start();
        succeeds ? reply.Success(7) : reply.Error(Exception());
        // Ends the task before the log is read.
        waiting.get();
        EXPECT_EQ(log, succeeds ? "as." : "ae.");
    }
}

TEST(WaitForReply, TheMostSpecificErrorCallbackRuns) {
    ChatClient client;
    std::string log;
    // Takes arguments of any kind and ignores them, so it fits each callback below.
    const auto note = [&](char letter) { return [&log, letter](auto&&...) { log += letter; }; };
    client.DefaultErrorHandler = note('d');
    client.DefaultLogErrorHandler = note('l');
    WaitForReply<>(client, Wave).Then(note('s')).Finally(note('.')).Success();
    // The handler for the exact status wins over the general one, giving `i.`; logging is still
    // off, so no `l` follows.
    WaitForReply<>(client, Wave)
        .Catch(note('g'))
        .Catch(StatusCodes::Internal, note('i'))
        .Finally(note('.'))
        .Error(Exception());
    client.LoggingAllApiExceptions = true;
    // This error does not count as Internal, so the general handler runs, then the log handler,
    // then Finally: `gl.`.
    WaitForReply<>(client, Wave)
        .Catch(note('g'))
        .Catch(StatusCodes::Internal, note('i'))
        .Finally(note('.'))
        .Error(ZentrelException());
    // With no Catch, the default handler steps in before the log handler: `dl`.
    WaitForReply<>(client, Wave).Then(note('s')).Error(Exception());
    EXPECT_EQ(log, "s.i.gl.dl");
}

}  // namespace
