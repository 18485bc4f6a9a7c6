#include "net/transports/channel/MemoryBufferChannel.h"

#include <climits>

namespace Zentrel::Channel {
namespace {

/// The storage is replaced when it is too small, or this many times too large.
constexpr int64_t MostOversize = 10;
constexpr double GrowthFactor = 1.25;

int CheckedSize(int64_t value) {
    if (value < 0 || value > INT_MAX) throw ArgumentOutOfRangeException("value");
    return static_cast<int>(value);
}

}  // namespace

MemoryBufferChannel::MemoryBufferChannel(ChannelOptionsPtr options, int initialCapacity)
    : EndpointChannel(std::move(options)), bytes(CheckedSize(initialCapacity)) {}

MemoryBufferChannel::MemoryBufferChannel(ByteSpan buf, ChannelOptionsPtr options)
    : EndpointChannel(std::move(options)), bytes(buf.begin(), buf.end()), bytesUsed(CheckedSize(std::ssize(buf))) {
    UpdateKnownMessageSize(bytesUsed);
}

void MemoryBufferChannel::SetCapacity(int value) {
    bytes.resize(CheckedSize(value));
    bytes.shrink_to_fit();
    bytesUsed = value;
}

void MemoryBufferChannel::SetLength(int value) {
    if (Capacity() < CheckedSize(value) || Capacity() > MostOversize * value) {
        SetCapacity(static_cast<int>(std::clamp<double>(value * GrowthFactor, SmallestStorage, INT_MAX)));
    }
    bytesUsed = value;
    position = std::min(position, value);
}

void MemoryBufferChannel::SetPosition(int value) { position = CheckedSize(value); }

void MemoryBufferChannel::Seek(int delta, SeekOrigin origin) {
    int64_t target = -1;
    if (origin == SeekOrigin::Begin) target = delta;
    if (origin == SeekOrigin::Current) target = int64_t{position} + delta;
    if (origin == SeekOrigin::End) target = int64_t{bytesUsed} + delta;
    PreValidations::CheckArgument(target >= 0 && target <= bytesUsed, "origin");
    position = static_cast<int>(target);
    ResetConsumedMessageSize();
    CountConsumedMessageBytes(position);
}

int MemoryBufferChannel::Read(MutableByteSpan buffer) {
    const int count = static_cast<int>(std::min<int64_t>(Unread(), std::ssize(buffer)));
    if (count > 0) std::copy_n(bytes.begin() + position, count, buffer.begin());
    position += count;
    CountConsumedMessageBytes(count);
    return count;
}

void MemoryBufferChannel::Write(ByteSpan data) {
    SetLength(CheckedSize(position + std::ssize(data)));
    std::ranges::copy(data, bytes.begin() + position);
    position = bytesUsed;
}

}  // namespace Zentrel::Channel
