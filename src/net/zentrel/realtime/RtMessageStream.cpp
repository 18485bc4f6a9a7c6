#include "net/zentrel/realtime/RtMessageStream.h"

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/format/LiteFormatExtensions.h"

namespace Zentrel::Realtime {

int RtSendOnlySegments::Insert(int index, std::span<const ByteSpan> segments) {
    if (index < 0 || index > SegmentCount()) throw ArgumentOutOfRangeException("index");
    _segments.reserve(DefaultCapacity);
    _segments.insert(_segments.begin() + index, segments.begin(), segments.end());
    for (const ByteSpan segment : segments) _totalLength += static_cast<int>(segment.size());
    return index;
}

void RtSendOnlySegments::Clear() {
    _segments.clear();
    _totalLength = 0;
}

std::string RtSendOnlySegments::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "segmentCount", SegmentCount());
    Stringify::Append(text, "totalLength", TotalLength());
    return Stringify::End(text);
}

void RtMessageStreamHelpers::AddStreamHeader(IMessageOut& header, const RtSendOnlySegments& payload,
                                             RtSendOnlySegments& output) {
    header.WriteFixed16(SplitterValue);
    LiteFormatExtensions::WriteCounter32(header, payload.TotalLength());
    output.Add(header);
    output.Add(payload.Segments());
}

int RtMessageStreamHelpers::TryDequeueMessagesFromStream(ByteSpan input, int inputLength, int readPosition,
                                                         LinkID sender, int messageMaxLength,
                                                         std::vector<RtReceivedMessage>& out, int& lastDequeuedPosition,
                                                         int& error) {
    error = RtStatusCodes::OK;
    if (inputLength < 0 || inputLength > std::ssize(input)) throw ArgumentOutOfRangeException("inputLength");
    if (inputLength < SplitterValueLength) return 0;
    const auto fail = [&](int code) {
        error = code;
        lastDequeuedPosition = inputLength;
        return -1;
    };

    const ByteSpan unread = PreValidations::CheckRange(input, readPosition, inputLength - readPosition);
    MessageIn stream(unread);
    int consumed = 0;
    int count = 0;
    for (uint16_t marker = 0; stream.TryReadFixed16(marker); ++count) {
        if (marker != SplitterValue) return fail(RtStatusCodes::MalformedMessageFormat);
        int length = 0;
        if (!LiteFormatExtensions::TryReadCounter32(stream, length)) {
            // No counter is this long, so more bytes would not complete it.
            if (stream.ReadableLength() >= FormattingHelpers::MaxVarint64Length)
                return fail(RtStatusCodes::MalformedMessageFormat);
            break;
        }
        if (length < 0) return fail(RtStatusCodes::MalformedMessageFormat);
        if (length > messageMaxLength) return fail(RtStatusCodes::TooLargeMessageDetected);
        if (length > stream.ReadableLength()) break;

        const ByteSpan payload = unread.subspan(stream.Position(), length);
        out.push_back({std::make_shared<MessageIn>(Bytes(payload.begin(), payload.end())), sender});
        stream.Skip(length);
        consumed = stream.Position();
    }
    lastDequeuedPosition = consumed;
    return count;
}

int RtMessageStreamHelpers::DequeueMessagesFromStream(StreamQueue& input, std::vector<RtReceivedMessage>& out,
                                                      LinkID sender, int messageMaxLength, int& error) {
    int consumed = 0;
    const int count = TryDequeueMessagesFromStream(input.Content(), input.Length(), 0, sender, messageMaxLength, out,
                                                   consumed, error);
    if (count > 0) input.DequeueNoCopy(consumed);
    return count;
}

}  // namespace Zentrel::Realtime
