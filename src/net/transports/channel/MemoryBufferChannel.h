#pragma once

#include "net/transports/channel/BaseChannel.h"

namespace Zentrel::Channel {

enum class SeekOrigin { Begin, Current, End };

/// A channel over bytes in memory. Reads and writes share one position, and a write cuts off whatever lay behind it.
class MemoryBufferChannel final : public EndpointChannel {
public:
    static constexpr int SmallestStorage = 2048;

    explicit MemoryBufferChannel(ChannelOptionsPtr options = {}, int initialCapacity = SmallestStorage);
    /// Over a copy.
    explicit MemoryBufferChannel(ByteSpan buf, ChannelOptionsPtr options = {});

    bool IsOpened() const override { return true; }
    /// The content stays readable after both.
    void Close() override {}
    void Dispose() override {}

    int Capacity() const { return static_cast<int>(bytes.size()); }
    /// The length becomes the same.
    void SetCapacity(int value);
    int Length() const { return bytesUsed; }
    /// Pulls the position back when it lies beyond.
    void SetLength(int value);
    int Position() const { return position; }
    void SetPosition(int value);
    int Unread() const { return std::max(bytesUsed - position, 0); }
    /// Begins a new message, of which all before the new position counts as read.
    void Seek(int delta, SeekOrigin origin);

    Bytes GetBuffer() const { return {bytes.begin(), bytes.begin() + bytesUsed}; }
    /// In place, good until the length changes.
    MutableByteSpan Content() { return Storage().first(bytesUsed); }
    MutableByteSpan Storage() { return bytes; }

    /// The same as the asynchronous forms, which never wait.
    int Read(MutableByteSpan buffer);
    void Write(ByteSpan data);

private:
    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken) override {
        return Task<int>::Completed(Read(buffer));
    }
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken) override {
        Write(data);
        return Task<>::Completed();
    }

    Bytes bytes;
    int bytesUsed = 0;
    int position = 0;
};

}  // namespace Zentrel::Channel
