#pragma once

#include "net/zentrel/collections/TArray.h"
#include "net/zentrel/format/FormattingHelpers.h"

namespace Zentrel {

/// Where the formats write. Fixed widths have their low byte first; varints have seven bits a byte.
class IMessageOut {
public:
    virtual ~IMessageOut() = default;

    /// The whole storage, of which the first Length bytes are the message.
    virtual ByteSpan Data() const = 0;
    int Length() const { return writtenLength; }
    /// Only ever shortens the message.
    void SetLength(int value);
    virtual int WritableLength() const = 0;
    virtual int Capacity() const = 0;
    virtual int MessageMaxLength() const = 0;
    virtual void SetMessageMaxLength(int value) = 0;
    virtual bool CountingOnly() const = 0;
    virtual void AddWrittenBytes(int count) = 0;

    /// Leaves room to be filled later by a poke, and tells where it is.
    virtual int MakeHole(int length) = 0;
    virtual int InsertHole(int pos, int length) = 0;
    virtual void RemoveRange(int index, int length) = 0;
    void PokeFixed8(int pos, uint8_t value) { PokeFixed(pos, value, sizeof(value)); }
    void PokeFixed16(int pos, uint16_t value) { PokeFixed(pos, value, sizeof(value)); }
    void PokeFixed32(int pos, uint32_t value) { PokeFixed(pos, value, sizeof(value)); }
    void PokeFixed64(int pos, uint64_t value) { PokeFixed(pos, value, sizeof(value)); }

    void WriteFixed8(uint8_t value) { WriteFixed(value, sizeof(value)); }
    void WriteFixed16(uint16_t value) { WriteFixed(value, sizeof(value)); }
    void WriteFixed32(uint32_t value) { WriteFixed(value, sizeof(value)); }
    void WriteFixed64(uint64_t value) { WriteFixed(value, sizeof(value)); }
    void WriteVarint8(uint8_t value) { WriteVarint(value, FormattingHelpers::MaxVarint8Length); }
    void WriteVarint16(uint16_t value) { WriteVarint(value, FormattingHelpers::MaxVarint16Length); }
    void WriteVarint32(uint32_t value) { WriteVarint(value, FormattingHelpers::MaxVarint32Length); }
    void WriteVarint64(uint64_t value) { WriteVarint(value, FormattingHelpers::MaxVarint64Length); }
    void WriteVarint8SignExtended(int8_t value) { value < 0 ? WriteVarint64(value) : WriteVarint8(value); }
    void WriteVarint16SignExtended(int16_t value) { value < 0 ? WriteVarint64(value) : WriteVarint16(value); }
    void WriteVarint32SignExtended(int32_t value) { value < 0 ? WriteVarint64(value) : WriteVarint32(value); }

    void WriteRawBytes(ByteSpan data) { WriteBlock(data); }
    void WriteRawBytes(ByteSpan data, int length) { WriteRawBytes(data, 0, length); }
    void WriteRawBytes(ByteSpan data, int offset, int length) {
        WriteBlock(PreValidations::CheckRange(data, offset, length));
    }

protected:
    virtual void PokeFixed(int pos, uint64_t value, int width) = 0;
    virtual void WriteFixed(uint64_t value, int width) = 0;
    virtual void WriteVarint(uint64_t value, int widestForm) = 0;
    virtual void WriteBlock(ByteSpan data) = 0;

    int writtenLength = 0;
};

/// A caller's buffer for a MessageOut to write into.
struct MessageOutExternalBuffer {
    static MessageOutExternalBuffer AsArg(MutableByteSpan buffer, int length) {
        return {PreValidations::CheckRange(buffer, 0, length), length};
    }

    MutableByteSpan buffer;
    int length = 0;
};

/// An outgoing message. SetLength(0) readies it for the next one and keeps the storage.
class MessageOut final : public IMessageOut {
public:
    MessageOut() : MessageOut(MessageFormatConfig::MessageMinLength) {}
    explicit MessageOut(int initialCapacity) : messageBuffer(initialCapacity) {}
    /// The buffer's bytes count as written.
    explicit MessageOut(ByteArray buffer) { Replace(std::move(buffer)); }
    /// Never grows.
    explicit MessageOut(MessageOutExternalBuffer externalBuffer);

    void Replace(ByteArray buffer);
    const ByteArray& MessageBuffer_INTERNAL() const { return messageBuffer; }
    /// The message, good until the next write.
    ByteSpan AsMemory() const { return Data().first(writtenLength); }
    Bytes ToArray() const { return {AsMemory().begin(), AsMemory().end()}; }

    ByteSpan Data() const override { return messageBuffer.Data(); }
    int WritableLength() const override { return maximumMessageLength - writtenLength; }
    int Capacity() const override { return messageBuffer.Count(); }
    int MessageMaxLength() const override { return maximumMessageLength; }
    void SetMessageMaxLength(int value) override;
    bool CountingOnly() const override { return false; }
    void AddWrittenBytes(int count) override;
    int MakeHole(int length) override;
    int InsertHole(int pos, int length) override;
    void RemoveRange(int index, int length) override;

private:
    void PokeFixed(int pos, uint64_t value, int width) override;
    void WriteFixed(uint64_t value, int width) override;
    void WriteVarint(uint64_t value, int widestForm) override;
    void WriteBlock(ByteSpan data) override;

    /// Answers with the place for the next byte.
    uint8_t* EnsureEnoughSpaceForWriting(int64_t length);
    void Grow(int64_t needed);

    ByteArray messageBuffer;
    int maximumMessageLength = MessageFormatConfig::MessageMaxLength;
    bool externalBufferUsed = false;
};

/// A writer that only counts, to learn a value's size from the code that writes it.
class MessageByteCounter final : public IMessageOut {
public:
    ByteSpan Data() const override { return {}; }
    int WritableLength() const override { return INT_MAX; }
    int Capacity() const override { return INT_MAX; }
    int MessageMaxLength() const override { return MessageFormatConfig::MessageMaxLength; }
    void SetMessageMaxLength(int) override {}
    bool CountingOnly() const override { return true; }
    void AddWrittenBytes(int count) override { writtenLength += count; }
    int MakeHole(int length) override { return InsertHole(writtenLength, length); }
    int InsertHole(int pos, int length) override {
        writtenLength = std::max(writtenLength, pos) + length;
        return pos;
    }
    void RemoveRange(int, int length) override { writtenLength -= length; }

private:
    void PokeFixed(int, uint64_t, int) override {}
    void WriteFixed(uint64_t, int width) override { writtenLength += width; }
    void WriteVarint(uint64_t value, int) override {
        writtenLength += FormattingHelpers::GetByteLength_Varint64(value);
    }
    void WriteBlock(ByteSpan data) override { writtenLength += static_cast<int>(data.size()); }
};

}  // namespace Zentrel
