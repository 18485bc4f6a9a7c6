#pragma once

#include "net/zentrel/dynamic/TypeDescriptor.h"
#include "net/zentrel/format/FlexFormat.h"
#include "net/zentrel/format/LiteFormat.h"

namespace Zentrel {

/// Writes, reads and measures the values of one type, or of all arrays (std::vector), lists (std::list, std::deque) or
/// maps. No type travels with a value: the reader has to know what it is reading.
class DynamicType {
public:
    /// byteLength is -1 when it is not known; leafType is the declared type to produce.
    using ReadDynamicTypeFunction =
        std::function<std::any(IMessageIn& input, int byteLength, const TypeDescriptor& leafType)>;
    using WriteDynamicTypeFunction = std::function<void(IMessageOut& output, const DynamicValue& value)>;
    /// May be empty, or answer with a negative number, to have the value measured by writing it to a counter.
    using GetByteLengthFunction = std::function<int(const DynamicValue& value)>;
    using ValidateFunction = std::function<bool(const DynamicValue& value)>;

    DynamicType() = default;
    DynamicType(const TypeDescriptor& type, WireType wireTypeForFlexFormat, ReadDynamicTypeFunction reader,
                WriteDynamicTypeFunction writer, GetByteLengthFunction getByteLength = {},
                ValidateFunction validate = {});

    std::any Read(IMessageIn& input, int byteLength, const TypeDescriptor& leafType) const {
        return reader(input, byteLength, leafType);
    }
    template <class T>
    T Read(IMessageIn& input, int byteLength) const {
        return Unbox<T>(reader(input, byteLength, TypeOf<T>()));
    }
    /// With the length prefix that the tagged format gives this type, if any.
    std::any ReadTagged(IMessageIn& input, const TypeDescriptor& leafType) const;
    void Write(IMessageOut& output, const DynamicValue& value) const { writer(output, value); }
    int GetByteLength(const DynamicValue& value) const;

    // The process-wide registry, which always has the built-in types. Safe from any thread.
    static void RegisterDynamicType(const TypeDescriptor& type, WireType wireTypeForFlexFormat,
                                    ReadDynamicTypeFunction reader, WriteDynamicTypeFunction writer,
                                    GetByteLengthFunction getByteLength = {}, ValidateFunction validate = {});
    static void RegisterAllDynamicTypes();
    static const DynamicType& GetDynamicType(const TypeDescriptor& type);

    const TypeDescriptor* Type = nullptr;
    WireType WireTypeForFlexFormat = WireType::Last;
    ValidateFunction Validate;

private:
    ReadDynamicTypeFunction reader;
    WriteDynamicTypeFunction writer;
    GetByteLengthFunction getByteLength;
};

/// The base of the built-in handlers, each of which has a Read, a Write, a GetByteLength and their DynamicType.
struct DynamicTypeHandling {
protected:
    template <class Handler, class Key, WireType Wire>
    static const Zentrel::DynamicType& Describe() {
        static const Zentrel::DynamicType type(TypeOf<Key>(), Wire, Handler::Read, Handler::Write,
                                               Handler::GetByteLength);
        return type;
    }
};

/// For a type that the untagged format knows.
template <class T, WireType Wire>
struct LiteValueHandling : DynamicTypeHandling {
    static const Zentrel::DynamicType& DynamicType() { return Describe<LiteValueHandling, T, Wire>(); }
    static std::any Read(IMessageIn& input, int, const TypeDescriptor&) { return LiteFormat::Read<T>(input); }
    static void Write(IMessageOut& output, const DynamicValue& value) { LiteFormat::Write(output, value.As<T>()); }
    static int GetByteLength(const DynamicValue& value) { return LiteFormat::GetByteLength(value.As<T>()); }
};

using DynamicTypeHandling_Bool = LiteValueHandling<bool, WireType::Varint>;
using DynamicTypeHandling_Byte = LiteValueHandling<uint8_t, WireType::Fixed8>;
using DynamicTypeHandling_SByte = LiteValueHandling<int8_t, WireType::Fixed8>;
using DynamicTypeHandling_Short = LiteValueHandling<int16_t, WireType::Fixed16>;
using DynamicTypeHandling_UShort = LiteValueHandling<uint16_t, WireType::Fixed16>;
using DynamicTypeHandling_Int = LiteValueHandling<int32_t, WireType::Fixed32>;
using DynamicTypeHandling_UInt = LiteValueHandling<uint32_t, WireType::Fixed32>;
using DynamicTypeHandling_Long = LiteValueHandling<int64_t, WireType::Fixed64>;
using DynamicTypeHandling_ULong = LiteValueHandling<uint64_t, WireType::Fixed64>;
using DynamicTypeHandling_Float = LiteValueHandling<float, WireType::Fixed32>;
using DynamicTypeHandling_Double = LiteValueHandling<double, WireType::Fixed64>;
using DynamicTypeHandling_DateTime = LiteValueHandling<DateTime, WireType::Fixed64>;
using DynamicTypeHandling_TimeSpan = LiteValueHandling<TimeSpan, WireType::Fixed64>;
using DynamicTypeHandling_Guid = LiteValueHandling<Guid, WireType::Last>;
using DynamicTypeHandling_String = LiteValueHandling<std::string, WireType::LengthPrefixed>;
using DynamicTypeHandling_ByteBuffer = LiteValueHandling<ByteArray, WireType::LengthPrefixed>;
using DynamicTypeHandling_IPAddress = LiteValueHandling<IPAddress, WireType::Last>;
using DynamicTypeHandling_IPEndPoint = LiteValueHandling<IPEndPoint, WireType::Last>;

struct DynamicTypeHandling_Counter : DynamicTypeHandling {
    static const Zentrel::DynamicType& DynamicType();
    static std::any Read(IMessageIn& input, int byteLength, const TypeDescriptor& leafType);
    static void Write(IMessageOut& output, const DynamicValue& value);
    static int GetByteLength(const DynamicValue& value);
};

/// A counter of the elements, then each as a dynamic value.
struct CollectionHandling : DynamicTypeHandling {
    static std::any Read(IMessageIn& input, int byteLength, const TypeDescriptor& leafType);
    static void Write(IMessageOut& output, const DynamicValue& value);
    static int GetByteLength(const DynamicValue&) { return -1; }
};

/// Arrays of bytes travel as one block.
struct DynamicTypeHandling_Array : CollectionHandling {
    static const Zentrel::DynamicType& DynamicType();
    static std::any Read(IMessageIn& input, int byteLength, const TypeDescriptor& leafType);
    static void Write(IMessageOut& output, const DynamicValue& value);
};

struct DynamicTypeHandling_ListGeneric : CollectionHandling {
    static const Zentrel::DynamicType& DynamicType();
    static std::list<bool> ReadBulk_bool(IMessageIn& input);
};

struct DynamicTypeHandling_MapGeneric : CollectionHandling {
    static const Zentrel::DynamicType& DynamicType();
};

template <class T>
T FlexFormat::ReadDynamic(IMessageIn& input) {
    return Unbox<T>(DynamicType::GetDynamicType(TypeOf<T>()).ReadTagged(input, TypeOf<T>()));
}

template <class T>
void LiteFormat::ReadDynamic(IMessageIn& input, T& value, const TypeDescriptor& leafType,
                             const DynamicType& dynamicType) {
    value = Unbox<T>(ReadDynamic(input, leafType, dynamicType));
}

template <class T>
void LiteFormat::ReadDynamic(IMessageIn& input, T& value) {
    ReadDynamic(input, value, TypeOf<T>(), DynamicType::GetDynamicType(TypeOf<T>()));
}

}  // namespace Zentrel
