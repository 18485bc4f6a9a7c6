#pragma once

#include "net/zentrel/format/MessageFormat.h"

namespace Zentrel {

/// How to skip a field's value. Last marks a dynamic value that is given a length prefix.
enum class WireType {
    Varint = 1,
    Fixed8,
    Fixed16,
    Fixed32,
    Fixed64,
    LengthPrefixed,
    Last,
    ForceToLengthPrefixed = Last
};

/// The tagged format: each field is a tag and a value, so writers leave out what is not set and readers skip what they
/// do not know. FlexRecord.h builds whole records on it.
struct FlexFormat : MessageFormat {
    static constexpr int TagTypeBits = 3;
    static constexpr int TagTypeMask = (1 << TagTypeBits) - 1;

    static constexpr uint32_t MakeTag(int fieldId, WireType wireType) {
        return uint32_t(fieldId) << TagTypeBits | uint32_t(wireType);
    }
    static constexpr WireType GetTagWireType(uint32_t tag) { return WireType(tag & TagTypeMask); }
    static constexpr int GetTagFieldId(uint32_t tag) { return int(tag >> TagTypeBits); }
    static void WriteTag(IMessageOut& output, uint32_t tag) { output.WriteVarint32(tag); }
    static void WriteTag(IMessageOut& output, int fieldId, WireType wireType) {
        WriteTag(output, MakeTag(fieldId, wireType));
    }
    /// The one to five bytes of a tag that is already encoded.
    static void WriteRawTag(IMessageOut& output, std::integral auto... bytes) {
        (output.WriteFixed8(uint8_t(bytes)), ...);
    }
    /// 0 at the end of the view.
    static uint32_t ReadTag(IMessageIn& input);
    static void SkipField(IMessageIn& input, uint32_t lastTag);

    // Varints. A negative Int takes ten bytes; an SInt is zig-zag coded and stays short.
    static void WriteInt8(IMessageOut& output, int8_t value) { output.WriteVarint8SignExtended(value); }
    static int8_t ReadInt8(IMessageIn& input) { return int8_t(input.ReadVarint8()); }
    static constexpr int GetByteLength_Int8(int8_t value) { return GetByteLength_Varint64(value); }
    static void WriteInt16(IMessageOut& output, int16_t value) { output.WriteVarint16SignExtended(value); }
    static int16_t ReadInt16(IMessageIn& input) { return int16_t(input.ReadVarint16()); }
    static constexpr int GetByteLength_Int16(int16_t value) { return GetByteLength_Varint64(value); }
    static void WriteInt32(IMessageOut& output, int32_t value) { output.WriteVarint32SignExtended(value); }
    static int32_t ReadInt32(IMessageIn& input) { return int32_t(input.ReadVarint32()); }
    static constexpr int GetByteLength_Int32(int32_t value) { return GetByteLength_Varint64(value); }
    static void WriteInt64(IMessageOut& output, int64_t value) { output.WriteVarint64(value); }
    static int64_t ReadInt64(IMessageIn& input) { return int64_t(input.ReadVarint64()); }
    static constexpr int GetByteLength_Int64(int64_t value) { return GetByteLength_Varint64(value); }
    static void WriteUInt8(IMessageOut& output, uint8_t value) { output.WriteVarint8(value); }
    static uint8_t ReadUInt8(IMessageIn& input) { return input.ReadVarint8(); }
    static constexpr int GetByteLength_UInt8(uint8_t value) { return GetByteLength_Varint8(value); }
    static void WriteUInt16(IMessageOut& output, uint16_t value) { output.WriteVarint16(value); }
    static uint16_t ReadUInt16(IMessageIn& input) { return input.ReadVarint16(); }
    static constexpr int GetByteLength_UInt16(uint16_t value) { return GetByteLength_Varint16(value); }
    static void WriteUInt32(IMessageOut& output, uint32_t value) { output.WriteVarint32(value); }
    static uint32_t ReadUInt32(IMessageIn& input) { return input.ReadVarint32(); }
    static constexpr int GetByteLength_UInt32(uint32_t value) { return GetByteLength_Varint32(value); }
    static void WriteUInt64(IMessageOut& output, uint64_t value) { output.WriteVarint64(value); }
    static uint64_t ReadUInt64(IMessageIn& input) { return input.ReadVarint64(); }
    static constexpr int GetByteLength_UInt64(uint64_t value) { return GetByteLength_Varint64(value); }
    static void WriteSInt8(IMessageOut& output, int8_t value) { output.WriteVarint8(ZigZagEncode8(value)); }
    static int8_t ReadSInt8(IMessageIn& input) { return ZigZagDecode8(input.ReadVarint8()); }
    static constexpr int GetByteLength_SInt8(int8_t value) { return GetByteLength_OptimalInt64(value); }
    static void WriteSInt16(IMessageOut& output, int16_t value) { output.WriteVarint16(ZigZagEncode16(value)); }
    static int16_t ReadSInt16(IMessageIn& input) { return ZigZagDecode16(input.ReadVarint16()); }
    static constexpr int GetByteLength_SInt16(int16_t value) { return GetByteLength_OptimalInt64(value); }
    static void WriteSInt32(IMessageOut& output, int32_t value) { output.WriteVarint32(ZigZagEncode32(value)); }
    static int32_t ReadSInt32(IMessageIn& input) { return ZigZagDecode32(input.ReadVarint32()); }
    static constexpr int GetByteLength_SInt32(int32_t value) { return GetByteLength_OptimalInt64(value); }
    static void WriteSInt64(IMessageOut& output, int64_t value) { output.WriteVarint64(ZigZagEncode64(value)); }
    static int64_t ReadSInt64(IMessageIn& input) { return ZigZagDecode64(input.ReadVarint64()); }
    static constexpr int GetByteLength_SInt64(int64_t value) { return GetByteLength_OptimalInt64(value); }

    // Fixed widths.
    static void WriteFixed8(IMessageOut& output, uint8_t value) { output.WriteFixed8(value); }
    static uint8_t ReadFixed8(IMessageIn& input) { return input.ReadFixed8(); }
    static constexpr int GetByteLength_Fixed8(uint8_t = 0) { return 1; }
    static void WriteFixed16(IMessageOut& output, uint16_t value) { output.WriteFixed16(value); }
    static uint16_t ReadFixed16(IMessageIn& input) { return input.ReadFixed16(); }
    static constexpr int GetByteLength_Fixed16(uint16_t = 0) { return 2; }
    static void WriteFixed32(IMessageOut& output, uint32_t value) { output.WriteFixed32(value); }
    static uint32_t ReadFixed32(IMessageIn& input) { return input.ReadFixed32(); }
    static constexpr int GetByteLength_Fixed32(uint32_t = 0) { return 4; }
    static void WriteFixed64(IMessageOut& output, uint64_t value) { output.WriteFixed64(value); }
    static uint64_t ReadFixed64(IMessageIn& input) { return input.ReadFixed64(); }
    static constexpr int GetByteLength_Fixed64(uint64_t = 0) { return 8; }
    static void WriteSFixed8(IMessageOut& output, int8_t value) { output.WriteFixed8(value); }
    static int8_t ReadSFixed8(IMessageIn& input) { return int8_t(input.ReadFixed8()); }
    static constexpr int GetByteLength_SFixed8(int8_t = 0) { return 1; }
    static void WriteSFixed16(IMessageOut& output, int16_t value) { output.WriteFixed16(value); }
    static int16_t ReadSFixed16(IMessageIn& input) { return int16_t(input.ReadFixed16()); }
    static constexpr int GetByteLength_SFixed16(int16_t = 0) { return 2; }
    static void WriteSFixed32(IMessageOut& output, int32_t value) { output.WriteFixed32(value); }
    static int32_t ReadSFixed32(IMessageIn& input) { return int32_t(input.ReadFixed32()); }
    static constexpr int GetByteLength_SFixed32(int32_t = 0) { return 4; }
    static void WriteSFixed64(IMessageOut& output, int64_t value) { output.WriteFixed64(value); }
    static int64_t ReadSFixed64(IMessageIn& input) { return int64_t(input.ReadFixed64()); }
    static constexpr int GetByteLength_SFixed64(int64_t = 0) { return 8; }
    static void WriteDateTime(IMessageOut& output, DateTime value) { output.WriteFixed64(value.Ticks()); }
    static DateTime ReadDateTime(IMessageIn& input) { return DateTime(ReadSFixed64(input)); }
    static constexpr int GetByteLength_DateTime(DateTime = {}) { return 8; }
    static void WriteTimeSpan(IMessageOut& output, TimeSpan value) { output.WriteFixed64(value.count()); }
    static TimeSpan ReadTimeSpan(IMessageIn& input) { return TimeSpan(ReadSFixed64(input)); }
    static constexpr int GetByteLength_TimeSpan(TimeSpan = {}) { return 8; }

    // The sizes of what MessageFormat writes.
    static constexpr int GetByteLength_Bool(bool = false) { return 1; }
    static constexpr int GetByteLength_Float(float = 0) { return 4; }
    static constexpr int GetByteLength_Double(double = 0) { return 8; }
    static int GetByteLength_Bytes(ByteSpan value) { return GetByteLength_LengthPrefixed(int(value.size())); }

    /// Unlike MessageFormat's, with a length in front.
    static void WriteUuid(IMessageOut& output, const Guid& value) { WriteBytes(output, value.Data); }
    static Guid ReadUuid(IMessageIn& input);
    static constexpr int GetByteLength_Uuid(const Guid& = {}) { return GetByteLength_LengthPrefixed(GUID_BYTE_LENGTH); }

    static void WriteEnum(IMessageOut& output, auto value) { WriteInt32(output, static_cast<int32_t>(value)); }
    template <class E = int32_t>
    static E ReadEnum(IMessageIn& input) {
        return static_cast<E>(ReadInt32(input));
    }
    static constexpr int GetByteLength_Enum(auto value) { return GetByteLength_Int32(static_cast<int32_t>(value)); }

    static void WriteStruct(IMessageOut& output, const IGeneratedStruct& value) { WriteNested(output, value); }
    template <class T>
    static T ReadStruct(IMessageIn& input) {
        T record;
        ReadNested(input, record);
        return record;
    }
    static int GetByteLength_Struct(const IGeneratedStruct& value) {
        return GetByteLength_LengthPrefixed(value.GetByteLength());
    }

    // Dynamic values; include DynamicType.h to use them.
    static void WriteDynamic(IMessageOut& output, const DynamicValue& value, const DynamicType& dynamicType);
    static void WriteDynamic(IMessageOut& output, const DynamicValue& value);
    template <class T>
    static T ReadDynamic(IMessageIn& input);
    static int GetByteLength_Dynamic(const DynamicValue& value, const DynamicType& dynamicType);
    static int GetByteLength_Dynamic(const DynamicValue& value);
};

/// One record as a whole array of bytes.
namespace ZentrelSerializer {

Bytes Serialize(const IGeneratedStruct& record);

/// Bytes after the record are not looked at.
template <class T>
T Deserialize(ByteSpan bytes) {
    MessageIn input(bytes);
    return FlexFormat::ReadStruct<T>(input);
}

}  // namespace ZentrelSerializer

namespace Formatting::Flex {

/// The same bytes as FlexFormat, read with the untagged extensions: a bool is one whole byte, and a length that is
/// malformed or too large is a truncated message.
struct FlexFormatExtensions : FlexFormat {
    static void SkipField(IMessageIn& input, uint32_t lastTag);
    static bool ReadBool(IMessageIn& input) { return input.ReadFixed8() != 0; }
    static std::string ReadString(IMessageIn& input);
    static Bytes ReadBytes(IMessageIn& input);
    static Guid ReadUuid(IMessageIn& input);
};

}  // namespace Formatting::Flex
}  // namespace Zentrel
