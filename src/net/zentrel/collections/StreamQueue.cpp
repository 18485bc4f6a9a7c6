#include "net/zentrel/collections/StreamQueue.h"

#include <algorithm>
#include <climits>

#include "net/zentrel/base/PreValidations.h"

namespace Zentrel {
namespace {

using PreValidations::CheckRange;

/// After a dequeue, a remainder up to this fraction of the growth step is cheap enough to move at once.
constexpr int CompactionDivisor = 64;

int CheckedLength(int64_t length) {
    if (length < 0 || length > INT_MAX) throw ArgumentOutOfRangeException("length");
    return static_cast<int>(length);
}

}  // namespace

StreamQueue::StreamQueue(int growBy) : growBy(growBy), block(CheckedLength(growBy)) {}

void StreamQueue::EnqueueCopy(ByteSpan data) {
    const int64_t needed = contentLength + std::ssize(data);
    if (headPosition + needed >= std::ssize(block)) {
        Shrink();
        if (std::ssize(block) < needed) block.resize(CheckedLength(needed + growBy));
    }
    std::ranges::copy(data, block.begin() + headPosition + contentLength);
    contentLength = static_cast<int>(needed);
}

void StreamQueue::EnqueueCopy(ByteSpan data, int offset, int length) { EnqueueCopy(CheckRange(data, offset, length)); }

void StreamQueue::EnqueueCopy(std::span<const ByteSpan> segments) {
    for (const ByteSpan segment : segments) {
        if (!segment.empty()) EnqueueCopy(segment);
    }
}

int StreamQueue::DequeueNoCopy(int lengthToDequeue) {
    const int length = std::min(CheckedLength(lengthToDequeue), contentLength);
    headPosition += length;
    contentLength -= length;
    if (contentLength <= growBy / CompactionDivisor) Shrink();
    return length;
}

void StreamQueue::GetBlockedData(MutableByteSpan data, int offset, int length) const {
    std::ranges::copy(CheckRange(Content(), 0, length), CheckRange(data, offset, length).begin());
}

void StreamQueue::Shrink() {
    if (headPosition == 0) return;
    std::ranges::copy(Content(), block.begin());
    headPosition = 0;
}

ByteStreamQueue::ByteStreamQueue(int bufferLength, int growBy)
    : buffer(CheckedLength(bufferLength)), growBy(CheckedLength(growBy)) {}

bool ByteStreamQueue::Enqueue(ByteSpan data) {
    const int length = CheckedLength(std::ssize(data));
    if (length > Capacity() - usedLength) {
        Grow(length);
        return false;
    }
    const int beforeEnd = std::min(length, Capacity() - rearPosition);
    std::ranges::copy(data.first(beforeEnd), buffer.begin() + rearPosition);
    std::ranges::copy(data.subspan(beforeEnd), buffer.begin());
    return EnqueueNoCopy(length);
}

bool ByteStreamQueue::Enqueue(ByteSpan data, int offset, int length) {
    return Enqueue(CheckRange(data, offset, length));
}

bool ByteStreamQueue::EnqueueNoCopy(int length) {
    if (CheckedLength(length) > Capacity() - usedLength) return false;
    rearPosition = Advanced(rearPosition, length);
    usedLength += length;
    return true;
}

bool ByteStreamQueue::Dequeue(MutableByteSpan target, int offset, int length) {
    return Peek(target, offset, length) && DequeueNoCopy(length);
}

bool ByteStreamQueue::DequeueNoCopy(int length) {
    if (CheckedLength(length) > usedLength) return false;
    frontPosition = Advanced(frontPosition, length);
    usedLength -= length;
    return true;
}

bool ByteStreamQueue::Peek(MutableByteSpan target) const {
    if (std::ssize(target) > usedLength) return false;
    const size_t beforeEnd = std::min(target.size(), ReadableMemory().size());
    std::ranges::copy(ReadableMemory().first(beforeEnd), target.begin());
    std::ranges::copy(Buffer().first(target.size() - beforeEnd), target.begin() + beforeEnd);
    return true;
}

bool ByteStreamQueue::Peek(MutableByteSpan target, int offset, int length) const {
    return length <= usedLength && Peek(CheckRange(target, offset, length));
}

void ByteStreamQueue::Grow(int length) {
    Bytes grown(CheckedLength(int64_t{usedLength} + length + growBy));
    Peek(grown, usedLength);
    buffer = std::move(grown);
    frontPosition = 0;
    rearPosition = usedLength;
}

int ByteStreamQueue::Advanced(int position, int length) const {
    return length == 0 ? position : static_cast<int>((int64_t{position} + length) % Capacity());
}

}  // namespace Zentrel
