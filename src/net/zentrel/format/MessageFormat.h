#pragma once

#include "net/zentrel/format/MessageIn.h"
#include "net/zentrel/format/MessageOut.h"

namespace Zentrel {

class DynamicType;
struct DynamicValue;
struct TypeDescriptor;

/// A record that writes and reads itself.
class IGeneratedStruct {
public:
    virtual ~IGeneratedStruct() = default;

    virtual void Write(IMessageOut& output) const = 0;
    /// Reads up to the end of the view.
    virtual void Read(IMessageIn& input) = 0;
    /// Exactly what Write produces.
    virtual int GetByteLength() const = 0;
    virtual std::string ToStringCore(bool fieldsOnly) const = 0;
    std::string ToString() const { return ToStringCore(false); }
};

/// A number that dynamic values carry as a counter.
enum class Counter : int32_t { Zero };

/// The encodings that both wire formats share. A counter is a length or count as a zig-zag varint.
struct MessageFormat : FormattingHelpers {
    static constexpr int GUID_BYTE_LENGTH = 16;

    static void WriteBool(IMessageOut& output, bool value) { output.WriteFixed8(value); }
    static bool ReadBool(IMessageIn& input) { return input.ReadVarint64() != 0; }
    static void WriteFloat(IMessageOut& output, float value) { output.WriteFixed32(std::bit_cast<uint32_t>(value)); }
    static float ReadFloat(IMessageIn& input) { return std::bit_cast<float>(input.ReadFixed32()); }
    static void WriteDouble(IMessageOut& output, double value) { output.WriteFixed64(std::bit_cast<uint64_t>(value)); }
    static double ReadDouble(IMessageIn& input) { return std::bit_cast<double>(input.ReadFixed64()); }
    static void WriteUuid(IMessageOut& output, const Guid& value) { output.WriteRawBytes(value.Data); }
    static Guid ReadUuid(IMessageIn& input);

    static void WriteOptimalInt32(IMessageOut& output, int32_t value) { output.WriteVarint32(ZigZagEncode32(value)); }
    static int32_t ReadOptimalInt32(IMessageIn& input) { return ZigZagDecode32(input.ReadVarint32()); }
    static void WriteOptimalInt64(IMessageOut& output, int64_t value) { output.WriteVarint64(ZigZagEncode64(value)); }
    static int64_t ReadOptimalInt64(IMessageIn& input) { return ZigZagDecode64(input.ReadVarint64()); }
    static void WriteCounter(IMessageOut& output, int32_t counter) { WriteOptimalInt32(output, counter); }
    static int32_t ReadCounter(IMessageIn& input) { return ReadOptimalInt32(input); }
    static void ReadCounter(IMessageIn& input, int32_t& counter) { counter = ReadCounter(input); }
    static void WriteCounter64(IMessageOut& output, int64_t counter) { WriteOptimalInt64(output, counter); }
    static int64_t ReadCounter64(IMessageIn& input) { return ReadOptimalInt64(input); }
    static void ReadCounter64(IMessageIn& input, int64_t& counter) { counter = ReadCounter64(input); }

    static void WriteBytes(IMessageOut& output, ByteSpan data);
    static void WriteBytes(IMessageOut& output, ByteSpan data, int offset, int length);
    static Bytes ReadBytes(IMessageIn& input);
    static void WriteString(IMessageOut& output, std::string_view value) { WriteBytes(output, AsBytes(value)); }
    static std::string ReadString(IMessageIn& input) { return DecodeUtf8(ReadLengthPrefixed(input)); }
    static int GetByteLength_String(std::string_view value) { return GetByteLength_LengthPrefixed(int(value.size())); }

    /// A counter and that many bytes, in place.
    static ByteSpan ReadLengthPrefixed(IMessageIn& input);
    /// Throws unless that many bytes can be read. Call it before allocating by a length that came from the wire.
    static void ValidateRequiredByteLength(const IMessageIn& input, int length);

    /// A record behind a counter of its length. Reading confines the record to that length and wants all of it used.
    static void WriteNested(IMessageOut& output, const IGeneratedStruct& record);
    static void ReadNested(IMessageIn& input, IGeneratedStruct& record,
                           int32_t (*readLength)(IMessageIn&) = ReadCounter);
};

}  // namespace Zentrel
