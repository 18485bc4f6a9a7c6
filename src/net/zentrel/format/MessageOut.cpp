#include "net/zentrel/format/MessageOut.h"

#include <fmt/format.h>

#include "net/zentrel/format/MessageFormatException.h"

namespace Zentrel {
namespace {

using PreValidations::IsWithin;

void StoreLowByteFirst(uint8_t* target, uint64_t value, int width) {
    for (int index = 0; index < width; ++index, value >>= 8) target[index] = static_cast<uint8_t>(value);
}

void CheckNotNegative(int value, const char* paramName, const char* message) {
    if (value < 0) throw ArgumentOutOfRangeException(paramName, message);
}

}  // namespace

void IMessageOut::SetLength(int value) {
    CheckNotNegative(value, "value", "length must be > 0");
    if (value > writtenLength) throw ArgumentOutOfRangeException("value", "length must be <= _writtenLength");
    writtenLength = value;
}

MessageOut::MessageOut(MessageOutExternalBuffer externalBuffer) : externalBufferUsed(true) {
    messageBuffer.UseExternalBuffer(externalBuffer.buffer, externalBuffer.length);
    messageBuffer.SetCount(messageBuffer.Capacity());
}

void MessageOut::Replace(ByteArray buffer) {
    messageBuffer = std::move(buffer);
    writtenLength = messageBuffer.Count();
    externalBufferUsed = false;
}

void MessageOut::SetMessageMaxLength(int value) {
    CheckNotNegative(value, "value", "length must be > 0");
    maximumMessageLength = value;
    writtenLength = std::min(writtenLength, value);
}

void MessageOut::AddWrittenBytes(int) {
    throw InvalidOperationException(
        "never call AddWrittenBytes() for MessageOut.  this function is used for counting only!");
}

int MessageOut::MakeHole(int length) {
    CheckNotNegative(length, "length", "length is negative");
    EnsureEnoughSpaceForWriting(length);
    return std::exchange(writtenLength, writtenLength + length);
}

int MessageOut::InsertHole(int pos, int length) {
    CheckNotNegative(pos, "pos", "pos is negative");
    CheckNotNegative(length, "length", "length is negative");
    const int64_t newLength = int64_t{std::max(writtenLength, pos)} + length;
    if (newLength > maximumMessageLength) {
        throw MessageFormatException(fmt::format("exceeded over maximum message length. limit={} exceeded={}",
                                                 fmt::group_digits(maximumMessageLength),
                                                 fmt::group_digits(newLength - maximumMessageLength)));
    }
    uint8_t* end = EnsureEnoughSpaceForWriting(newLength - writtenLength);
    if (pos < writtenLength && length > 0) std::copy_backward(messageBuffer.Data().data() + pos, end, end + length);
    writtenLength = static_cast<int>(newLength);
    return pos;
}

void MessageOut::RemoveRange(int index, int length) {
    if (!IsWithin(index, length, writtenLength)) throw ArgumentOutOfRangeException("index, length");
    if (length == 0) return;
    messageBuffer.RemoveRange(index, length);
    writtenLength -= length;
}

void MessageOut::PokeFixed(int pos, uint64_t value, int width) {
    if (!IsWithin(pos, width, writtenLength)) throw ArgumentOutOfRangeException("pos");
    StoreLowByteFirst(messageBuffer.Data().data() + pos, value, width);
}

void MessageOut::WriteFixed(uint64_t value, int width) {
    StoreLowByteFirst(EnsureEnoughSpaceForWriting(width), value, width);
    writtenLength += width;
}

void MessageOut::WriteVarint(uint64_t value, int widestForm) {
    uint8_t* target = EnsureEnoughSpaceForWriting(widestForm);
    int length = 0;
    for (; value >= 0x80; value >>= 7) target[length++] = static_cast<uint8_t>(value | 0x80);
    target[length++] = static_cast<uint8_t>(value);
    writtenLength += length;
}

void MessageOut::WriteBlock(ByteSpan data) {
    std::copy_n(data.data(), data.size(), EnsureEnoughSpaceForWriting(std::ssize(data)));
    writtenLength += static_cast<int>(data.size());
}

uint8_t* MessageOut::EnsureEnoughSpaceForWriting(int64_t length) {
    if (writtenLength + length > messageBuffer.Count()) [[unlikely]] {
        Grow(writtenLength + length);
    }
    return messageBuffer.Data().data() + writtenLength;
}

void MessageOut::Grow(int64_t needed) {
    if (needed > maximumMessageLength) {
        throw MessageFormatException(fmt::format(
            "exceeded over maximum message length. requested-length={} limit={} exceeded={}", fmt::group_digits(needed),
            fmt::group_digits(maximumMessageLength), fmt::group_digits(needed - maximumMessageLength)));
    }
    if (externalBufferUsed && needed > messageBuffer.Capacity()) {
        throw MessageFormatException(
            fmt::format("because you are using an external buffer, you can not increase the size of the buffer. "
                        "requested-length={}, buffer-length={}",
                        needed, messageBuffer.Capacity()));
    }
    messageBuffer.SetCount(static_cast<int>(needed));
}

}  // namespace Zentrel
