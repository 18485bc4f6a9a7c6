#include "net/transports/channel/BufferingChannels.h"

#include <fmt/format.h>

#include "net/zentrel/format/MessageIn.h"

namespace Zentrel::Channel {
namespace {

int CheckedBufferSize(int bufSize) {
    if (bufSize < 1) throw ArgumentOutOfRangeException("bufSize", "Buffer size must be a positive number.");
    return bufSize;
}

}  // namespace

BufferingChannel::BufferingChannel(std::shared_ptr<BaseChannel> channel, int bufSize, const char* nameWhenDisposed)
    : LayeredChannel(std::move(channel)),
      readBuffer(InnerChannel->Options(), CheckedBufferSize(bufSize)),
      writeBuffer(InnerChannel->Options(), bufSize),
      nameWhenDisposed(nameWhenDisposed) {}

Task<> BufferingChannel::OpenCoreAsync(CancellationToken token) {
    CheckNotDisposed();
    return InnerChannel->OpenAsync(std::move(token));
}

void BufferingChannel::Close() {
    CheckNotDisposed();
    InnerChannel->Close();
}

void BufferingChannel::Dispose() {
    if (!std::exchange(disposed, true)) InnerChannel->Dispose();
}

void BufferingChannel::CheckReadBytesAvailable(int64_t numBytes) {
    if (readBuffer.Unread() < numBytes) InnerChannel->CheckReadBytesAvailable(numBytes - readBuffer.Unread());
}

void BufferingChannel::CheckNotDisposed() const {
    if (disposed) throw ObjectDisposedException(nameWhenDisposed);
}

void BufferingChannel::CheckOpened() const {
    CheckNotDisposed();
    if (!IsOpened()) throw ChannelException(NotOpen);
}

BufferedChannel::BufferedChannel(std::shared_ptr<BaseChannel> channel, int bufSize)
    : BufferingChannel(std::move(channel), bufSize, "InnerChannel"), desiredBufferSize(bufSize) {}

const std::shared_ptr<BaseChannel>& BufferedChannel::UnderlyingChannel() const {
    CheckNotDisposed();
    return InnerChannel;
}

/// Reading ahead takes up to a buffer more than the message from the inner channel, which must not hold that against
/// it.
void BufferedChannel::UpdateKnownMessageSize(int64_t size) {
    const int64_t limit = Options()->MaxMessageSize;
    const int readAhead = std::max(desiredBufferSize, MemoryBufferChannel::SmallestStorage);
    InnerChannel->UpdateKnownMessageSize(size < 0 || size > limit ? size : std::min(size + readAhead, limit));
}

Task<int> BufferedChannel::ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) {
    CheckOpened();
    if (readBuffer.Unread() > 0) return Task<int>::Completed(readBuffer.Read(buffer));
    const int length = static_cast<int>(buffer.size());
    if (length >= readBuffer.Capacity()) return InnerChannel->ReadAsync(buffer, 0, length, std::move(token));
    return RefillAndReadAsync(buffer, std::move(token));
}

Task<int> BufferedChannel::RefillAndReadAsync(MutableByteSpan buffer, CancellationToken token) {
    readBuffer.SetLength(co_await InnerChannel->ReadAsync(readBuffer.Storage(), 0, readBuffer.Capacity(), token));
    readBuffer.Seek(0, SeekOrigin::Begin);
    co_return readBuffer.Read(buffer);
}

Task<> BufferedChannel::WriteCoreAsync(ByteSpan data, CancellationToken token) {
    CheckOpened();
    // Also when the data is as large as the whole buffer, because it must not overtake what has been collected. The
    // buffer is emptied even when it held nothing, which gives it the storage of an empty buffer to collect in.
    if (writeBuffer.Capacity() - writeBuffer.Length() < std::ssize(data)) co_await WriteCollectedAsync(token);
    if (std::ssize(data) < writeBuffer.Capacity()) {
        writeBuffer.Write(data);
    } else {
        co_await InnerChannel->WriteAsync(data, token);
    }
}

Task<> BufferedChannel::FlushCoreAsync(CancellationToken token) {
    CheckOpened();
    if (writeBuffer.Length() > 0) co_await WriteCollectedAsync(token);
    co_await InnerChannel->FlushAsync(token);
}

Task<> BufferedChannel::WriteCollectedAsync(CancellationToken token) {
    if (writeBuffer.Length() > 0) co_await InnerChannel->WriteAsync(writeBuffer.Content(), token);
    writeBuffer.SetLength(0);
}

FramedChannel::FramedChannel(std::shared_ptr<BaseChannel> channel)
    : BufferingChannel(std::move(channel), MemoryBufferChannel::SmallestStorage, "FramedChannel") {
    InitWriteBuffer();
}

Task<int> FramedChannel::ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) {
    CheckOpened();
    if (readBuffer.Unread() > 0) return Task<int>::Completed(readBuffer.Read(buffer));
    return ReadFrameAsync(buffer, std::move(token));
}

Task<int> FramedChannel::ReadFrameAsync(MutableByteSpan buffer, CancellationToken token) {
    ResetMessageSize();  // Each frame is a message of its own.
    std::array<uint8_t, HeaderSize> header{};
    co_await InnerChannel->ReadAllAsync(header, 0, HeaderSize, token);
    const auto size = static_cast<int32_t>(MessageIn(ByteSpan(header)).ReadFixed32());
    if (size < 0 || size > Options()->MaxFrameSize)
        throw ChannelException(fmt::format("Maximum frame size exceeded ({} bytes)", size));
    UpdateKnownMessageSize(int64_t{size} + HeaderSize);

    // The frame counts as read until all of it is there, so that a failure leaves nothing half-filled to deliver.
    readBuffer.SetLength(size);
    readBuffer.SetPosition(size);
    co_await InnerChannel->ReadAllAsync(readBuffer.Content(), 0, size, token);
    readBuffer.Seek(0, SeekOrigin::Begin);
    co_return readBuffer.Read(buffer);
}

Task<> FramedChannel::WriteCoreAsync(ByteSpan data, CancellationToken token) {
    CheckOpened();
    if (writeBuffer.Length() > INT_MAX - std::ssize(data)) co_await FlushAsync(token);
    writeBuffer.Write(data);
}

Task<> FramedChannel::FlushCoreAsync(CancellationToken token) {
    CheckOpened();
    const MutableByteSpan frame = writeBuffer.Content();
    MessageOut(MessageOutExternalBuffer::AsArg(frame, HeaderSize)).WriteFixed32(writeBuffer.Length() - HeaderSize);
    co_await InnerChannel->WriteAsync(frame, token);
    InitWriteBuffer();
    co_await InnerChannel->FlushAsync(token);
}

void FramedChannel::InitWriteBuffer() {
    writeBuffer.SetLength(HeaderSize);
    writeBuffer.SetPosition(HeaderSize);
}

}  // namespace Zentrel::Channel
