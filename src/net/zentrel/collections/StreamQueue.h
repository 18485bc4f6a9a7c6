#pragma once

#include "net/zentrel/base/Values.h"

namespace Zentrel {

/// A byte queue in one piece, so that a socket or a frame parser can work on it in place. It does not lock.
class StreamQueue {
public:
    explicit StreamQueue(int growBy);

    ByteSpan Block() const { return block; }
    int HeadPosition() const { return headPosition; }
    int Length() const { return contentLength; }
    /// The queued bytes, good until the queue changes.
    ByteSpan Content() const { return Block().subspan(headPosition, contentLength); }

    void EnqueueCopy(ByteSpan data);
    void EnqueueCopy(ByteSpan data, int offset, int length);
    void EnqueueCopy(std::span<const ByteSpan> segments);
    /// Drops up to that many bytes and tells how many it dropped.
    int DequeueNoCopy(int lengthToDequeue);
    int DequeueAll() { return DequeueNoCopy(contentLength); }
    /// Copies from the head without removing anything.
    void GetBlockedData(MutableByteSpan data, int offset, int length) const;
    /// Moves the content to the start of the block.
    void Shrink();

private:
    int growBy;
    Bytes block;
    int headPosition = 0;
    int contentLength = 0;
};

/// A byte queue in a ring. An operation that answers false has queued or removed nothing.
class ByteStreamQueue {
public:
    ByteStreamQueue(int bufferLength, int growBy);

    int Capacity() const { return static_cast<int>(buffer.size()); }
    int Count() const { return usedLength; }
    ByteSpan Buffer() const { return buffer; }
    bool IsEmpty() const { return usedLength == 0; }
    bool IsFull() const { return usedLength >= Capacity(); }

    /// When the data does not fit, the ring grows and the answer is false: enqueue it again.
    bool Enqueue(ByteSpan data);
    bool Enqueue(ByteSpan data, int length) { return Enqueue(data, 0, length); }
    bool Enqueue(ByteSpan data, int offset, int length);
    /// Commits bytes that were written into WritableMemory.
    bool EnqueueNoCopy(int length);

    bool Dequeue(MutableByteSpan target) { return Dequeue(target, 0, static_cast<int>(target.size())); }
    bool Dequeue(MutableByteSpan target, int length) { return Dequeue(target, 0, length); }
    bool Dequeue(MutableByteSpan target, int offset, int length);
    bool DequeueNoCopy(int length);

    bool Peek(MutableByteSpan target) const;
    bool Peek(MutableByteSpan target, int length) const { return Peek(target, 0, length); }
    bool Peek(MutableByteSpan target, int offset, int length) const;

    int WritableSpanPosition() const { return rearPosition; }
    int WritableSpanLength() const { return Capacity() - std::max(rearPosition, usedLength); }
    MutableByteSpan WritableMemory() { return MutableByteSpan(buffer).subspan(rearPosition, WritableSpanLength()); }
    int ReadableSpanPosition() const { return frontPosition; }
    int ReadableSpanLength() const { return std::min(usedLength, Capacity() - frontPosition); }
    ByteSpan ReadableMemory() const { return Buffer().subspan(frontPosition, ReadableSpanLength()); }

    void Clear() { usedLength = frontPosition = rearPosition = 0; }
    /// A ring has nothing to compact.
    void Shrink() {}

private:
    void Grow(int length);
    int Advanced(int position, int length) const;

    Bytes buffer;
    int growBy;
    int usedLength = 0;
    int frontPosition = 0;
    int rearPosition = 0;
};

}  // namespace Zentrel
