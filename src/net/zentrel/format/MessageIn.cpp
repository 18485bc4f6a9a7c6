#include "net/zentrel/format/MessageIn.h"

namespace Zentrel {
namespace {

using PreValidations::CheckRange;
using PreValidations::IsWithin;

constexpr int HighestRecursionLimit = 1024;

}  // namespace

void IMessageIn::Target(ByteSpan storage, int offset, int length) {
    if (!IsWithin(offset, length, std::min<int64_t>(std::ssize(storage), INT_MAX))) {
        throw ArgumentOutOfRangeException("offset, length");
    }
    data = storage;
    readPosition = offset;
    messageDataLength = offset + length;
    view = {offset, messageDataLength};
}

void IMessageIn::SetPosition(int value) {
    if (value < view.offset || value > view.end) {
        throw ArgumentOutOfRangeException("value", "Position must be located between _view.offset and _view.end");
    }
    readPosition = value;
}

void IMessageIn::Skip(int amount) {
    if (amount < 0) throw ArgumentOutOfRangeException("amount", "amount must be positive.");
    if (amount > ReadableLength()) throw MessageFormatException::TruncatedMessage();
    readPosition += amount;
}

ByteSpan IMessageIn::ReadSpan(int length) {
    if (length < 0) throw ArgumentOutOfRangeException("length");
    if (length == 0) return {};
    if (length > maximumMessageLength) throw MessageFormatException::MessageInSizeLimited();
    Skip(length);
    return data.subspan(readPosition - length, length);
}

Bytes IMessageIn::ReadRawBytes(int length) {
    const ByteSpan bytes = ReadSpan(length);
    return {bytes.begin(), bytes.end()};
}

void IMessageIn::ReadRawBytes(MutableByteSpan buffer, int offset, int length) {
    if (buffer.data() == nullptr && length == 0) return;
    PreValidations::CheckState(buffer.data() != nullptr, "There is no buffer to read into.");
    if (offset < 0 || length < 0) throw ArgumentOutOfRangeException("offset, length");
    if (length == 0) return;
    const MutableByteSpan target = CheckRange(buffer, offset, length);
    std::ranges::copy(ReadSpan(length), target.begin());
}

bool IMessageIn::TryReadVarint64(uint64_t& value) {
    const int available = std::min(ReadableLength(), FormattingHelpers::MaxVarint64Length);
    value = 0;
    for (int index = 0; index < available; ++index) {
        const uint8_t byte = data[readPosition + index];
        value |= uint64_t{byte & 0x7Fu} << (7 * index);
        if (byte < 0x80) {
            readPosition += index + 1;
            return true;
        }
    }
    value = 0;
    return false;
}

void IMessageIn::SetRecursionLimit(int newLimit) {
    if (newLimit < 0 || newLimit > HighestRecursionLimit) throw ArgumentOutOfRangeException("newLimit");
    recursionLimit = newLimit;
}

void IMessageIn::IncreaseRecursionDepth() {
    if (++recursionDepth > recursionLimit) throw MessageFormatException::RecursionLimitExceeded();
}

void IMessageIn::DecreaseRecursionDepth() {
    if (recursionDepth < 1) throw MessageFormatException::UnderflowRecursionDepth();
    --recursionDepth;
}

void IMessageIn::AdjustView(int length) {
    if (length < 0 || length > ReadableLength()) throw ArgumentOutOfRangeException("length");
    view = {readPosition, readPosition + length};
}

void IMessageIn::PopView(MessageInView previousView) {
    const auto [offset, end] = previousView;
    if (offset < 0 || offset > end || end < view.end || end > messageDataLength) {
        throw ArgumentOutOfRangeException("previousView");
    }
    view = previousView;
}

MessageIn& MessageIn::operator=(const MessageIn& source) {
    kept = source.kept;
    Target(source.Data(), source.Position(), source.Length() - source.Position());
    return *this;
}

MessageIn::MessageIn(const ByteArray& source, int length) {
    if (!IsWithin(0, length, source.Count())) {
        throw ArgumentOutOfRangeException("length", "Length must be non-negative and within the buffer");
    }
    Replace(source, length);
}

MessageIn::MessageIn(const MessageInExternalArgs& args) {
    if (args.withCopy) kept = std::make_shared<Bytes>(args.buffer.begin(), args.buffer.end());
    Target(kept ? ByteSpan(*kept) : args.buffer, 0, args.length);
}

MessageIn::MessageIn(Bytes&& data) : kept(std::make_shared<Bytes>(std::move(data))) {
    Target(*kept, 0, static_cast<int>(kept->size()));
}

void MessageIn::Replace(const ByteArray& source, int length) {
    if (!IsWithin(0, length, source.Count())) throw Exception("The length is not within the buffer.");
    Target(source.Data(), 0, length);
    kept.reset();
}

}  // namespace Zentrel
