#include <cstdlib>

#include "net/match/records/QuillonProtocol.h"
#include "net/zentrel/realtime/client/RtClient.h"

namespace {

using namespace Zentrel;
using namespace Zentrel::Realtime;
using namespace Zentrel::Realtime::Client;

/// A client without a link, fed what the socket thread would give it.
struct Receiver : RtClient {
    explicit Receiver(std::shared_ptr<FrameRunner> frames)
        : RtClient(std::move(frames), {}, ThreadingModel::SingleThreaded) {}
    using RtClient::ProcessMessages;
    using RtClient::ProcessUserWork;
};

std::vector<Bytes> Payloads(const std::vector<RtReceivedMessage>& messages) {
    std::vector<Bytes> payloads;
    for (const RtReceivedMessage& each : messages) {
        const ByteSpan data = each.Message->Data();
        payloads.emplace_back(data.begin(), data.end());
    }
    return payloads;
}

/// The messages of the whole input, dequeued as though it came in pieces of `piece` bytes; -1 for a bad frame.
int Dequeue(ByteSpan input, size_t piece, std::vector<RtReceivedMessage>& out, int& error) {
    StreamQueue queue(8192);
    for (size_t start = 0; start < input.size(); start += piece) {
        queue.EnqueueCopy(input.subspan(start, std::min(piece, input.size() - start)));
        if (RtMessageStreamHelpers::DequeueMessagesFromStream(queue, out, LinkID::Server, RtClient::MessageMaxLength,
                                                              error) < 0)
            return -1;
    }
    return 0;
}

}  // namespace

/// The first byte sets how the rest arrives. However the stream is cut, it must read as the same messages, and each
/// must be dispatched (to the match's own stubs among others) without anything escaping.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const ByteSpan input(data + 1, size - 1);
    std::vector<RtReceivedMessage> whole, pieces;
    int wholeError = 0, piecesError = 0;
    Dequeue(input, std::max<size_t>(input.size(), 1), whole, wholeError);
    Dequeue(input, 1 + data[0] % 7, pieces, piecesError);
    if (wholeError != piecesError || Payloads(whole) != Payloads(pieces)) std::abort();

    const auto client = std::make_shared<Receiver>(std::make_shared<FrameRunner>());
    int calls = 0;
    Quillon::StubS2C fromS2C;
    Quillon::StubC2C fromC2C;
#define HEAR(kind, Name, id) from##kind.Name = [&](auto&&...) { ++calls; };
    QUILLON_S2C(HEAR)
    QUILLON_C2C(HEAR)
#undef HEAR
    client->BindStub(fromS2C);
    client->BindStub(fromC2C);
    client->ProcessMessages(pieces, piecesError);
    client->ProcessUserWork();
    client->DetachAllRpcProxyAndStubs();
    return 0;
}
