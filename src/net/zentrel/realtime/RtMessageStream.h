#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "net/zentrel/collections/StreamQueue.h"
#include "net/zentrel/format/MessageIn.h"
#include "net/zentrel/realtime/RtStatus.h"

namespace Zentrel::Realtime {

/// The pieces of one outgoing message. They are the caller's bytes, which must last until the message is sent.
class RtSendOnlySegments {
public:
    static constexpr int DefaultCapacity = 4;
    static constexpr int MinCapacity = 4;

    RtSendOnlySegments() = default;
    explicit RtSendOnlySegments(int initialCapacity) { _segments.reserve(std::max(MinCapacity, initialCapacity)); }
    explicit RtSendOnlySegments(std::span<const ByteSpan> segments) { Add(segments); }
    explicit RtSendOnlySegments(ByteSpan segment) { Add(segment); }
    RtSendOnlySegments(ByteSpan data, int offset, int length) { Add(data, offset, length); }
    explicit RtSendOnlySegments(const IMessageOut& message) { Add(message); }

    /// Takes whatever Insert takes.
    void Add(const auto&... what) { Insert(SegmentCount(), what...); }
    /// Each answers with the index that it was given.
    int Insert(int index, std::span<const ByteSpan> segments);
    int Insert(int index, const RtSendOnlySegments& other) { return Insert(index, std::vector(other._segments)); }
    int Insert(int index, ByteSpan segment) { return Insert(index, std::span<const ByteSpan>(&segment, 1)); }
    int Insert(int index, ByteSpan data, int offset, int length) {
        return Insert(index, PreValidations::CheckRange(data, offset, length));
    }
    int Insert(int index, const IMessageOut& message) { return Insert(index, message.Data().first(message.Length())); }
    void Clear();

    std::span<const ByteSpan> Segments() const { return _segments; }
    int SegmentCount() const { return static_cast<int>(_segments.size()); }
    int TotalLength() const { return _totalLength; }
    std::string ToString() const;

private:
    std::vector<ByteSpan> _segments;
    int _totalLength = 0;
};

/// One message out of the stream, with a copy of its payload.
struct RtReceivedMessage {
    std::string ToString() const { return "{}"; }

    std::shared_ptr<MessageIn> Message;
    LinkID RemoteID = LinkID::None;
    bool IsRelayed = false;
    std::optional<uint32_t> Seq;
};

/// Cuts a byte stream into messages. A frame is the marker, the payload's length as a counter, and the payload.
namespace RtMessageStreamHelpers {

inline constexpr uint16_t SplitterValue = 0xF00D;
inline constexpr int SplitterValueLength = 2;

/// `output` refers to `header` afterwards.
void AddStreamHeader(IMessageOut& header, const RtSendOnlySegments& payload, RtSendOnlySegments& output);

/// Appends the complete messages and tells how many there were. After a bad frame the answer is -1, `error` is its
/// status code, and the messages before it are still appended.
int TryDequeueMessagesFromStream(ByteSpan input, int inputLength, int readPosition, LinkID sender, int messageMaxLength,
                                 std::vector<RtReceivedMessage>& out, int& lastDequeuedPosition, int& error);
/// The same from the head of a queue, which loses what was read unless a frame is bad.
int DequeueMessagesFromStream(StreamQueue& input, std::vector<RtReceivedMessage>& out, LinkID sender,
                              int messageMaxLength, int& error);

}  // namespace RtMessageStreamHelpers
}  // namespace Zentrel::Realtime
