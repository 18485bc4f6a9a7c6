#pragma once

#include <memory>

#include "net/zentrel/format/MessageFormatException.h"
#include "net/zentrel/format/MessageOut.h"

namespace Zentrel {

/// The window of a message that may be read. A nested record narrows it to its own length.
struct MessageInView {
    int offset = 0;
    int end = 0;
};

/// Where the formats read. Nothing is ever read outside the view. A failed TryRead gives 0 and consumes nothing.
class IMessageIn {
public:
    virtual ~IMessageIn() = default;

    /// The whole storage; positions are indices into it.
    ByteSpan Data() const { return data; }
    int Length() const { return messageDataLength; }
    int Position() const { return readPosition; }
    void SetPosition(int value);
    int ReadableLength() const { return view.end - readPosition; }
    bool AtEnd() const { return readPosition >= view.end; }
    /// The longest run of bytes that one read may ask for.
    int MessageMaxLength() const { return maximumMessageLength; }
    void SetMessageMaxLength(int value) { maximumMessageLength = value; }

    void SeekToBegin() { readPosition = view.offset; }
    void SeekToEnd() { readPosition = view.end; }
    void Skip(int amount);

    /// A message cannot be peeked at: use Position and SetPosition.
    uint8_t PeekFixed8() const { return 0; }
    uint16_t PeekFixed16() const { return 0; }
    uint32_t PeekFixed32() const { return 0; }
    uint64_t PeekFixed64() const { return 0; }

    /// The next bytes in place, without a copy.
    ByteSpan ReadSpan(int length);
    Bytes ReadRawBytes(int length);
    void ReadRawBytes(MutableByteSpan buffer, int offset, int length);

    bool TryReadFixed8(uint8_t& value) { return TryReadFixed(value); }
    bool TryReadFixed16(uint16_t& value) { return TryReadFixed(value); }
    bool TryReadFixed32(uint32_t& value) { return TryReadFixed(value); }
    bool TryReadFixed64(uint64_t& value) { return TryReadFixed(value); }
    uint8_t ReadFixed8() { return ReadFixed<uint8_t>(); }
    uint16_t ReadFixed16() { return ReadFixed<uint16_t>(); }
    uint32_t ReadFixed32() { return ReadFixed<uint32_t>(); }
    uint64_t ReadFixed64() { return ReadFixed<uint64_t>(); }

    template <std::unsigned_integral T>
    bool TryReadFixed(T& value) {
        value = 0;
        if (ReadableLength() < int{sizeof(T)}) return false;
        for (size_t index = 0; index < sizeof(T); ++index) value |= T{data[readPosition + index]} << (8 * index);
        readPosition += sizeof(T);
        return true;
    }

    template <std::unsigned_integral T>
    T ReadFixed() {
        T value;
        if (!TryReadFixed(value)) throw MessageFormatException::TruncatedMessage();
        return value;
    }

    /// Every width accepts up to ten bytes and keeps its own low bits.
    bool TryReadVarint64(uint64_t& value);
    uint8_t ReadVarint8() { return static_cast<uint8_t>(ReadVarint64()); }
    uint16_t ReadVarint16() { return static_cast<uint16_t>(ReadVarint64()); }
    uint32_t ReadVarint32() { return static_cast<uint32_t>(ReadVarint64()); }
    uint64_t ReadVarint64() {
        if (!AtEnd() && data[readPosition] < 0x80) return data[readPosition++];
        uint64_t value;
        if (!TryReadVarint64(value)) throw MessageFormatException::MalformedVarint();
        return value;
    }

    void SetRecursionLimit(int newLimit);
    void IncreaseRecursionDepth();
    void DecreaseRecursionDepth();

    MessageInView PushView() const { return view; }
    void AdjustView(int length);
    void PopView(MessageInView previousView);
    bool IsViewAdjusted() const { return view.end != messageDataLength; }

    /// Restores the view when the scope ends, however it ends.
    class ViewScope {
    public:
        explicit ViewScope(IMessageIn& input) : input(input), outer(input.view) {}
        ViewScope(const ViewScope&) = delete;
        ~ViewScope() { input.view = outer; }

    protected:
        IMessageIn& input;

    private:
        MessageInView outer;
    };

    /// The same for one level of nesting, which counts against the recursion limit.
    class NestingScope : ViewScope {
    public:
        explicit NestingScope(IMessageIn& input) : ViewScope(input) { input.IncreaseRecursionDepth(); }
        ~NestingScope() { --input.recursionDepth; }
    };

protected:
    IMessageIn() = default;
    IMessageIn(const IMessageIn&) = default;
    IMessageIn& operator=(const IMessageIn&) = default;
    void Target(ByteSpan storage, int offset, int length);

private:
    ByteSpan data;
    int readPosition = 0;
    int messageDataLength = 0;
    int recursionLimit = MessageFormatConfig::DefaultRecursionLimit;
    int recursionDepth = 0;
    MessageInView view;
    int maximumMessageLength = MessageFormatConfig::MessageMaxLength;
};

struct MessageInExternalArgs {
    MessageInExternalArgs(ByteSpan buffer, int length, bool withCopy)
        : buffer(buffer), length(length), withCopy(withCopy) {
        PreValidations::CheckRange(buffer, 0, length);
    }
    static MessageInExternalArgs CopyFrom(ByteSpan buffer, int length) { return {buffer, length, true}; }
    static MessageInExternalArgs CopyFrom(ByteSpan buffer) { return {buffer, int(buffer.size()), true}; }
    static MessageInExternalArgs SharedFrom(ByteSpan buffer, int length) { return {buffer, length, false}; }
    static MessageInExternalArgs SharedFrom(ByteSpan buffer) { return {buffer, int(buffer.size()), false}; }

    ByteSpan buffer;
    int length;
    bool withCopy;
};

/// A received message. It reads its source in place, so the source must outlive it, unless it was given the bytes to
/// keep (moved in, or with CopyFrom).
class MessageIn final : public IMessageIn {
public:
    MessageIn() = default;
    /// Reads what the source has not read yet, up to the end of its message.
    MessageIn(const MessageIn& source) : IMessageIn() { *this = source; }
    MessageIn& operator=(const MessageIn& source);
    explicit MessageIn(const MessageOut& source) : MessageIn(source.Data(), source.Length()) {}
    explicit MessageIn(const ByteArray& source) { Attach(source); }
    MessageIn(const ByteArray& source, int length);
    explicit MessageIn(ByteSpan data) : MessageIn(data, static_cast<int>(data.size())) {}
    MessageIn(ByteSpan data, int length) : MessageIn(data, 0, length) {}
    MessageIn(ByteSpan data, int offset, int length) { Target(data, offset, length); }
    explicit MessageIn(const MessageInExternalArgs& args);
    explicit MessageIn(Bytes&& data);
    MessageIn(MessageOut&&) = delete;
    MessageIn(ByteArray&&) = delete;

    /// These start on another message and keep the depth and the limits.
    void Attach(const ByteArray& source) { Replace(source); }
    void Replace(const ByteArray& source) { Replace(source, source.Count()); }
    void Replace(const ByteArray& source, int length);

private:
    std::shared_ptr<const Bytes> kept;
};

}  // namespace Zentrel
