#pragma once

#include <any>

#include "net/zentrel/format/FixedWidth.h"

namespace Zentrel {

/// The untagged format: fields follow each other in an order that both sides know. The value's type picks the encoding.
struct LiteFormat : MessageFormat {
    static void Write(IMessageOut& output, FixedWidth auto value) { WriteFixedWidth(output, value); }
    static void Write(IMessageOut& output, std::same_as<bool> auto value) { WriteBool(output, value); }
    static void Write(IMessageOut& output, const Guid& value) { WriteUuid(output, value); }
    static void Write(IMessageOut& output, std::string_view value) { WriteString(output, value); }
    static void Write(IMessageOut& output, ByteSpan value) { WriteBytes(output, value); }
    static void Write(IMessageOut& output, ByteSpan value, int offset, int length) {
        WriteBytes(output, value, offset, length);
    }
    static void Write(IMessageOut& output, const ByteArray& value) { WriteBytes(output, value.Span()); }
    /// Low byte first: an IPv4 address as one number, an IPv6 address as eight. LiteFormatExtensions differs.
    static void Write(IMessageOut& output, const IPAddress& value);
    static void Write(IMessageOut& output, const IPEndPoint& value);
    static void Write(IMessageOut& output, const IGeneratedStruct& value) { WriteNested(output, value); }

    static void Read(IMessageIn& input, FixedWidth auto& value) {
        if (!TryReadFixedWidth(input, value)) throw MessageFormatException::TruncatedMessage();
    }
    static void Read(IMessageIn& input, bool& value) { value = ReadBool(input); }
    static void Read(IMessageIn& input, Guid& value) { value = ReadUuid(input); }
    static void Read(IMessageIn& input, std::string& value) { value = ReadString(input); }
    static void Read(IMessageIn& input, Bytes& value) { value = ReadBytes(input); }
    static void Read(IMessageIn& input, ByteArray& value);
    static void Read(IMessageIn& input, IPAddress& value);
    static void Read(IMessageIn& input, IPEndPoint& value);
    template <std::derived_from<IGeneratedStruct> T>
    static void Read(IMessageIn& input, T& value) {
        value = T();
        ReadInplace(input, value);
    }
    static void ReadInplace(IMessageIn& input, IGeneratedStruct& value) { ReadNested(input, value); }

    template <class T>
    static T Read(IMessageIn& input) {
        T value{};
        Read(input, value);
        return value;
    }

    static constexpr int GetByteLength(FixedWidth auto value) { return sizeof(value); }
    static constexpr int GetByteLength(std::same_as<bool> auto) { return 1; }
    static constexpr int GetByteLength(const Guid&) { return GUID_BYTE_LENGTH; }
    static int GetByteLength(std::string_view value) { return GetByteLength_String(value); }
    static int GetbyteLength(ByteSpan value) { return GetByteLength_LengthPrefixed(static_cast<int>(value.size())); }
    static int GetByteLength(const ByteArray& value) { return GetbyteLength(value.Span()); }
    static int GetByteLength(const IPAddress& value) { return GetbyteLength(value.GetAddressBytes()); }
    static int GetByteLength(const IPEndPoint& value) {
        return GetByteLength(value.Address) + GetByteLength(value.Port);
    }
    static int GetByteLength(const IGeneratedStruct& value) {
        return GetByteLength_LengthPrefixed(value.GetByteLength());
    }
    static int GetByteLength(const IGeneratedStruct* value) { return value ? GetByteLength(*value) : 1; }

    // Dynamic values; include DynamicType.h to use them.
    static void WriteDynamic(IMessageOut& output, const DynamicValue& value, const DynamicType& dynamicType);
    static void WriteDynamic(IMessageOut& output, const DynamicValue& value);
    static std::any ReadDynamic(IMessageIn& input, const TypeDescriptor& leafType, const DynamicType& dynamicType);
    template <class T>
    static void ReadDynamic(IMessageIn& input, T& value, const TypeDescriptor& leafType,
                            const DynamicType& dynamicType);
    template <class T>
    static void ReadDynamic(IMessageIn& input, T& value);
    static int GetByteLengthDynamic(const DynamicValue& value, const DynamicType& dynamicType);
    static int GetByteLengthDynamic(const DynamicValue& value);
};

}  // namespace Zentrel
