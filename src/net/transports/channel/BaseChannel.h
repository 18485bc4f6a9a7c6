#pragma once

#include <memory>

#include "net/transports/io/Stream.h"

namespace Zentrel::Channel {

/// Only the two sizes are acted on by the channels; the rest is for their users.
struct ChannelOptions {
    static constexpr int DEFAULT_MAX_MESSAGE_SIZE = 100 * 1024 * 1024;
    static constexpr int DEFAULT_MAX_FRAME_SIZE = 16'000 * 1024;
    static constexpr int DEFAULT_RECURSION_DEPTH = 64;
    static const std::shared_ptr<ChannelOptions> Default;

    std::string ToString() const;

    int MaxMessageSize = DEFAULT_MAX_MESSAGE_SIZE;
    int MaxFrameSize = DEFAULT_MAX_FRAME_SIZE;
    int RecursionLimit = DEFAULT_RECURSION_DEPTH;
    int MaxRetryCount = 5;
    float InitialBackoffTime = 1;
    float BackoffTimeMultiplier = 2;
    float MaxBackoffTime = 8;
};

/// A channel keeps the options it is given, not a copy: a change to them reaches it, and every channel around it.
using ChannelOptionsPtr = std::shared_ptr<ChannelOptions>;

/// A new record with the defaults when none is given. Not Default, whose changes reach nobody who did not ask for it.
inline ChannelOptionsPtr GivenOrNewOptions(ChannelOptionsPtr options) {
    return options ? std::move(options) : std::make_shared<ChannelOptions>();
}

class ChannelException : public ZentrelException {
public:
    enum class ExceptionType { Unknown, NotOpen, AlreadyOpen, TimedOut, EndOfFile, Interrupted };

    using ZentrelException::ZentrelException;
    explicit ChannelException(ExceptionType exType, const std::string& message = {}, std::exception_ptr inner = nullptr)
        : ZentrelException(message, std::move(inner)), exType(exType) {}

    ExceptionType ExType() const { return exType; }
    ExceptionType Type() const { return exType; }

private:
    ExceptionType exType = ExceptionType::Unknown;
};

/// A stream of bytes that serves one operation at a time. A flush ends a message.
class BaseChannel {
public:
    BaseChannel() = default;
    BaseChannel(const BaseChannel&) = delete;
    virtual ~BaseChannel() = default;

    virtual bool IsOpened() const = 0;
    virtual const ChannelOptionsPtr& Options() const = 0;
    Task<> OpenAsync(CancellationToken token = {}) { return OpenCoreAsync(std::move(token)); }
    /// Releases the medium.
    virtual void Close() = 0;
    /// Releases everything. It may be repeated.
    virtual void Dispose() = 0;

    /// At least one byte, or none at the end of the data.
    Task<int> ReadAsync(MutableByteSpan buffer, int offset, int length, CancellationToken token = {}) {
        return ReadCoreAsync(ValidateBufferArgs(buffer, offset, length), std::move(token));
    }
    /// Fills the whole range or fails. A length of 0 or less reads nothing and gives 0.
    Task<int> ReadAllAsync(MutableByteSpan buffer, int offset, int length, CancellationToken token = {});
    /// Whether a byte can be read. That byte is then held for ReadAllAsync; ReadAsync does not see it.
    Task<bool> PeekAsync(CancellationToken token = {});

    Task<> WriteAsync(ByteSpan data, CancellationToken token = {}) {
        return WriteAsync(data, 0, static_cast<int>(data.size()), std::move(token));
    }
    Task<> WriteAsync(ByteSpan data, int offset, int length, CancellationToken token = {}) {
        return WriteCoreAsync(ValidateBufferArgs(data, offset, length), std::move(token));
    }
    Task<> FlushAsync(CancellationToken token = {}) { return FlushCoreAsync(std::move(token)); }

    // The size budget: how much of the current message may still be read. It only shrinks until it is reset.
    virtual void UpdateKnownMessageSize(int64_t size) = 0;
    virtual void CheckReadBytesAvailable(int64_t numBytes) = 0;
    virtual void ResetMessageSize() = 0;

    /// For the channel's users.
    bool SendMethodNames = true;

protected:
    using enum ChannelException::ExceptionType;

    virtual Task<> OpenCoreAsync(CancellationToken token);
    virtual Task<int> ReadCoreAsync(MutableByteSpan buffer, CancellationToken token) = 0;
    virtual Task<> WriteCoreAsync(ByteSpan data, CancellationToken token) = 0;
    virtual Task<> FlushCoreAsync(CancellationToken token) = 0;

    template <class Byte>
    static std::span<Byte> ValidateBufferArgs(std::span<Byte> buffer, int offset, int length) {
        if (!buffer.data() && length > 0) throw ArgumentNullException("buffer");
        return PreValidations::CheckRange(buffer, offset, length);
    }

private:
    Task<int> FillAsync(MutableByteSpan buffer, int filled, CancellationToken token);

    bool hasLookaheadByte = false;
    uint8_t lookaheadByte = 0;
};

/// A channel on a real medium. It keeps the size budget.
class EndpointChannel : public BaseChannel {
public:
    const ChannelOptionsPtr& Options() const override { return options; }
    /// What has been read of the message already counts against the new size.
    void UpdateKnownMessageSize(int64_t size) override;
    void CheckReadBytesAvailable(int64_t numBytes) override;
    void ResetMessageSize() final { ResetConsumedMessageSize(); }

protected:
    explicit EndpointChannel(ChannelOptionsPtr options = {}) : options(GivenOrNewOptions(std::move(options))) {
        ResetConsumedMessageSize();
    }

    int64_t MaxMessageSize() const { return options->MaxMessageSize; }
    int64_t KnownMessageSize() const { return knownMessageSize; }
    int64_t RemainingMessageSize() const { return remainingMessageSize; }
    /// A negative size is a full reset.
    void ResetConsumedMessageSize(int64_t newSize = -1);
    void CountConsumedMessageBytes(int64_t numBytes);
    /// Reads from a stream within the budget, which must allow the whole buffer even if less would arrive.
    Task<int> ReadBudgetedAsync(std::shared_ptr<Stream> source, MutableByteSpan buffer, CancellationToken token);
    /// Only ends the message.
    Task<> FlushCoreAsync(CancellationToken token) override;

private:
    ChannelOptionsPtr options;
    int64_t knownMessageSize = 0;
    int64_t remainingMessageSize = 0;
};

/// A channel around another, whose options and budget it shares.
class LayeredChannel : public BaseChannel {
public:
    const ChannelOptionsPtr& Options() const override { return InnerChannel->Options(); }
    void UpdateKnownMessageSize(int64_t size) override { InnerChannel->UpdateKnownMessageSize(size); }
    void CheckReadBytesAvailable(int64_t numBytes) override { InnerChannel->CheckReadBytesAvailable(numBytes); }
    void ResetMessageSize() override { InnerChannel->ResetMessageSize(); }

    const std::shared_ptr<BaseChannel> InnerChannel;

protected:
    explicit LayeredChannel(std::shared_ptr<BaseChannel> channel)
        : InnerChannel(PreValidations::CheckNotNull(std::move(channel), "channel")) {}
};

/// Wraps channels; this one in nothing.
class ChannelFactory {
public:
    virtual ~ChannelFactory() = default;
    virtual std::shared_ptr<BaseChannel> GetChannel(std::shared_ptr<BaseChannel> channel) { return channel; }
};

}  // namespace Zentrel::Channel
