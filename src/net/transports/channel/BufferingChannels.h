#pragma once

#include "net/transports/channel/MemoryBufferChannel.h"

namespace Zentrel::Channel {

/// A wrapper with a buffer for each direction.
class BufferingChannel : public LayeredChannel {
public:
    bool IsOpened() const override { return !disposed && InnerChannel->IsOpened(); }
    void Close() override;
    void Dispose() override;
    void CheckReadBytesAvailable(int64_t numBytes) override;

protected:
    BufferingChannel(std::shared_ptr<BaseChannel> channel, int bufSize, const char* nameWhenDisposed);

    Task<> OpenCoreAsync(CancellationToken token) override;
    void CheckNotDisposed() const;
    void CheckOpened() const;

    MemoryBufferChannel readBuffer;
    MemoryBufferChannel writeBuffer;

private:
    const char* nameWhenDisposed;
    bool disposed = false;
};

/// Gathers small reads and writes into large ones. Those as large as the buffer pass it by.
class BufferedChannel final : public BufferingChannel {
public:
    static constexpr int DefaultBufferSize = 1024;

    struct Factory : ChannelFactory {
        std::shared_ptr<BaseChannel> GetChannel(std::shared_ptr<BaseChannel> channel) override {
            return std::make_shared<BufferedChannel>(std::move(channel));
        }
    };

    explicit BufferedChannel(std::shared_ptr<BaseChannel> channel, int bufSize = DefaultBufferSize);

    const std::shared_ptr<BaseChannel>& UnderlyingChannel() const;
    void UpdateKnownMessageSize(int64_t size) override;

private:
    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) override;
    Task<> FlushCoreAsync(CancellationToken token) override;
    Task<int> RefillAndReadAsync(MutableByteSpan buffer, CancellationToken token);
    /// Passes on what was collected, and empties the buffer.
    Task<> WriteCollectedAsync(CancellationToken token);

    int desiredBufferSize;
};

/// Sends what was written before each flush as one frame, behind its length in four bytes, low byte first. A read never
/// goes beyond the end of a frame.
class FramedChannel final : public BufferingChannel {
public:
    static constexpr int HeaderSize = 4;

    struct Factory : ChannelFactory {
        std::shared_ptr<BaseChannel> GetChannel(std::shared_ptr<BaseChannel> channel) override {
            return std::make_shared<FramedChannel>(std::move(channel));
        }
    };

    explicit FramedChannel(std::shared_ptr<BaseChannel> channel);

private:
    Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) override;
    Task<> FlushCoreAsync(CancellationToken token) override;
    Task<int> ReadFrameAsync(MutableByteSpan buffer, CancellationToken token);
    void InitWriteBuffer();
};

}  // namespace Zentrel::Channel
