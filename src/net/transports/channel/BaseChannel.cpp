/*
 * Implements the shared reading logic of channels and the size budget of a message. Full reads
 * first use up a byte held by a peek, then loop over the channel's own read. Endpoint channels
 * check the budget before a read, charge what arrived, and restore the budget on a flush.
 */
#include "net/transports/channel/BaseChannel.h"

#include "net/zentrel/base/Stringify.h"

namespace Zentrel::Channel {
namespace {

// Gives the same exception type as a closed remote side, so only the message tells them apart.
[[noreturn]] void ThrowOverBudget() {
    throw ChannelException(ChannelException::ExceptionType::EndOfFile, "MaxMessageSize reached.");
}

}  // namespace

const std::shared_ptr<ChannelOptions> ChannelOptions::Default = std::make_shared<ChannelOptions>();

std::string ChannelOptions::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "$type", "ChannelOptions");
    Stringify::Append(text, "maxMessageSize", MaxMessageSize);
    Stringify::Append(text, "maxFrameSize", MaxFrameSize);
    Stringify::Append(text, "recursionLimit", RecursionLimit);
    Stringify::Append(text, "maxRetryCount", MaxRetryCount);
    Stringify::Append(text, "initialBackoffTime", InitialBackoffTime);
    Stringify::Append(text, "backoffTimeMultiplier", BackoffTimeMultiplier);
    Stringify::Append(text, "maxBackoffTime", MaxBackoffTime);
    return Stringify::End(text);
}

Task<> BaseChannel::OpenCoreAsync(CancellationToken token) {
    ThrowIfCancelled(token);
    return Task<>::Completed();
}

Task<int> BaseChannel::ReadAllAsync(MutableByteSpan buffer, int offset, int length, CancellationToken token) {
    if (length <= 0) {
        // Nothing is asked for, so nothing is read and the range does not matter.
        ThrowIfCancelled(token);
        return Task<int>::Completed(0);
    }
    buffer = ValidateBufferArgs(buffer, offset, length);
    ThrowIfCancelled(token);
    int filled = 0;
    // The exchange clears the flag, so the held byte is delivered once. For a length of 1 it
    // completes the read without touching the medium.
    if (std::exchange(hasLookaheadByte, false)) buffer[filled++] = lookaheadByte;
    return filled == length ? Task<int>::Completed(length) : FillAsync(buffer, filled, std::move(token));
}

Task<int> BaseChannel::FillAsync(MutableByteSpan buffer, int filled, CancellationToken token) {
    // A read may return less than asked: with 10 wanted and 1 held, reads of 4 and 5 move filled
    // from 1 to 5 to 10.
    while (filled < std::ssize(buffer)) {
        const int count = co_await ReadCoreAsync(buffer.subspan(filled), token);
        if (count <= 0) throw ChannelException(EndOfFile, "Cannot read, Remote side has closed.");
        filled += count;
    }
    co_return filled;
}

Task<bool> BaseChannel::PeekAsync(CancellationToken token) {
    // A second peek must not read again, or it would overwrite the held byte and lose it.
    if (hasLookaheadByte || !IsOpened()) co_return hasLookaheadByte;
    try {
        hasLookaheadByte = co_await ReadCoreAsync({&lookaheadByte, 1}, token) != 0;
    } catch (const IOException&) {
        // A broken medium has no byte to offer, which is all that was asked.
    }
    co_return hasLookaheadByte;
}

// With 100 known and 70 remaining, 30 are consumed; a new size of 50 leaves 20. A size of 20
// throws, as 30 are already used.
void EndpointChannel::UpdateKnownMessageSize(int64_t size) {
    const int64_t consumed = knownMessageSize - remainingMessageSize;
    ResetConsumedMessageSize(size);
    CountConsumedMessageBytes(consumed);
}

void EndpointChannel::CheckReadBytesAvailable(int64_t numBytes) {
    if (remainingMessageSize < numBytes) ThrowOverBudget();
}

void EndpointChannel::ResetConsumedMessageSize(int64_t newSize) {
    // A known size can only be lowered. A negative one passes this test and takes the maximum from
    // the options as they are now.
    if (newSize > knownMessageSize) ThrowOverBudget();
    knownMessageSize = remainingMessageSize = newSize < 0 ? MaxMessageSize() : newSize;
}

void EndpointChannel::CountConsumedMessageBytes(int64_t numBytes) {
    const bool isOver = numBytes > remainingMessageSize;
    // The budget drops to 0 before the throw, so later checks for even one byte fail too.
    remainingMessageSize = isOver ? 0 : remainingMessageSize - numBytes;
    if (isOver) ThrowOverBudget();
}

Task<int> EndpointChannel::ReadBudgetedAsync(std::shared_ptr<Stream> source, MutableByteSpan buffer,
                                             CancellationToken token) {
    CheckReadBytesAvailable(std::ssize(buffer));
    const int count = co_await source->ReadAsync(buffer, token);
    if (count < 0) throw ChannelException(EndOfFile, "No more data available");
    // Only what arrived is charged: with 100 remaining, a 64-byte buffer that receives 10 leaves
    // 90.
    CountConsumedMessageBytes(count);
    co_return count;
}

Task<> EndpointChannel::FlushCoreAsync(CancellationToken token) {
    // Comes first, so that a cancelled flush leaves the budget as it was.
    ThrowIfCancelled(token);
    ResetConsumedMessageSize();
    return Task<>::Completed();
}

}  // namespace Zentrel::Channel
