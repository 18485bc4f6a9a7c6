#include "net/zentrel/dynamic/DynamicType.h"

#include <fmt/format.h>

#include <mutex>
#include <shared_mutex>

namespace Zentrel {
namespace {

constexpr int UnknownLength = -1;

class Registry {
public:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    void Add(const DynamicType& type) {
        const std::scoped_lock guard(lock);
        if (!types.emplace(type.Type, type).second) {
            throw ArgumentException(
                fmt::format("Dynamic type '{0}' handler is already registered.", type.Type->Name()));
        }
    }

    const DynamicType& Find(const TypeDescriptor& key) {
        const std::shared_lock guard(lock);
        if (const auto found = types.find(&key); found != types.end()) return found->second;
        throw ArgumentException(
            fmt::format("Can not handle dynamic-type '{0}', You should implement a dynamic-type handler that handles "
                        "dynamic-type '{0}'.",
                        key.Name()));
    }

private:
    Registry() {
        AddHandlers<DynamicTypeHandling_Bool, DynamicTypeHandling_Byte, DynamicTypeHandling_SByte,
                    DynamicTypeHandling_Short, DynamicTypeHandling_UShort, DynamicTypeHandling_Int,
                    DynamicTypeHandling_UInt, DynamicTypeHandling_Long, DynamicTypeHandling_ULong,
                    DynamicTypeHandling_Float, DynamicTypeHandling_Double, DynamicTypeHandling_DateTime,
                    DynamicTypeHandling_TimeSpan, DynamicTypeHandling_Guid, DynamicTypeHandling_String,
                    DynamicTypeHandling_Counter, DynamicTypeHandling_ByteBuffer, DynamicTypeHandling_IPAddress,
                    DynamicTypeHandling_IPEndPoint, DynamicTypeHandling_Array, DynamicTypeHandling_ListGeneric,
                    DynamicTypeHandling_MapGeneric>();
    }

    template <class... Handlers>
    void AddHandlers() {
        (Add(Handlers::DynamicType()), ...);
    }

    std::shared_mutex lock;
    std::unordered_map<const TypeDescriptor*, DynamicType> types;
};

const TypeDescriptor::Collection& CollectionOf(const TypeDescriptor& type) {
    if (!type.AsCollection) throw InvalidCastException(type.FullName + " is not a collection.");
    return *type.AsCollection;
}

/// The handler of an element's value or, for a map, those of its key and its value.
std::vector<const DynamicType*> ElementHandlers(const TypeDescriptor& collection) {
    std::vector<const DynamicType*> handlers;
    for (const auto* argument : ReflectionHelpers::GetGenericType(collection).TypeArguments) {
        handlers.push_back(&DynamicType::GetDynamicType(*argument));
    }
    return handlers;
}

/// A negative count reads as none.
int ReadElementCount(IMessageIn& input) {
    const int count = MessageFormat::ReadCounter(input);
    if (count > MessageFormatConfig::MaxCollectionElementCount) throw MessageFormatException::CollectionCountLimited();
    return std::max(count, 0);
}

bool IsLengthPrefixed(const DynamicType& type) { return type.WireTypeForFlexFormat == WireType::Last; }

}  // namespace

DynamicType::DynamicType(const TypeDescriptor& type, WireType wireTypeForFlexFormat, ReadDynamicTypeFunction reader,
                         WriteDynamicTypeFunction writer, GetByteLengthFunction getByteLength,
                         ValidateFunction validate)
    : Type(&type),
      WireTypeForFlexFormat(wireTypeForFlexFormat),
      Validate(std::move(validate)),
      reader(std::move(reader)),
      writer(std::move(writer)),
      getByteLength(std::move(getByteLength)) {}

std::any DynamicType::ReadTagged(IMessageIn& input, const TypeDescriptor& leafType) const {
    if (!IsLengthPrefixed(*this)) return Read(input, UnknownLength, leafType);
    const IMessageIn::ViewScope view(input);
    input.AdjustView(MessageFormat::ReadCounter(input));
    std::any value = Read(input, input.ReadableLength(), leafType);
    if (!input.AtEnd()) throw MessageFormatException::MoreDataAvailable();
    return value;
}

int DynamicType::GetByteLength(const DynamicValue& value) const {
    if (const int length = getByteLength ? getByteLength(value) : UnknownLength; length >= 0) return length;
    MessageByteCounter counter;
    Write(counter, value);
    return counter.Length();
}

void DynamicType::RegisterDynamicType(const TypeDescriptor& type, WireType wireTypeForFlexFormat,
                                      ReadDynamicTypeFunction reader, WriteDynamicTypeFunction writer,
                                      GetByteLengthFunction getByteLength, ValidateFunction validate) {
    Registry::Instance().Add({type, wireTypeForFlexFormat, std::move(reader), std::move(writer),
                              std::move(getByteLength), std::move(validate)});
}

void DynamicType::RegisterAllDynamicTypes() { Registry::Instance(); }

const DynamicType& DynamicType::GetDynamicType(const TypeDescriptor& type) {
    return Registry::Instance().Find(type.AsCollection ? *type.AsCollection->Family : type);
}

const DynamicType& DynamicTypeHandling_Counter::DynamicType() {
    return Describe<DynamicTypeHandling_Counter, Counter, WireType::Varint>();
}

std::any DynamicTypeHandling_Counter::Read(IMessageIn& input, int, const TypeDescriptor&) {
    return Counter(MessageFormat::ReadCounter(input));
}

void DynamicTypeHandling_Counter::Write(IMessageOut& output, const DynamicValue& value) {
    MessageFormat::WriteCounter(output, static_cast<int32_t>(value.As<Counter>()));
}

int DynamicTypeHandling_Counter::GetByteLength(const DynamicValue& value) {
    return MessageFormat::GetByteLength_Counter(static_cast<int32_t>(value.As<Counter>()));
}

std::any CollectionHandling::Read(IMessageIn& input, int, const TypeDescriptor& leafType) {
    const auto& operations = CollectionOf(leafType);
    const int count = ReadElementCount(input);
    std::any collection = leafType.CreateDefault();
    if (count == 0 && operations.Family == &TypeOf<Generic::Array>()) return collection;

    // The collection grows as elements arrive, so a false count costs no memory.
    const auto& types = ReflectionHelpers::GetGenericType(leafType).TypeArguments;
    const auto handlers = ElementHandlers(leafType);
    std::vector<std::any> element(handlers.size());
    for (int index = 0; index < count; ++index) {
        for (size_t part = 0; part < element.size(); ++part)
            element[part] = LiteFormat::ReadDynamic(input, *types[part], *handlers[part]);
        operations.Add(collection, element);
    }
    return collection;
}

void CollectionHandling::Write(IMessageOut& output, const DynamicValue& value) {
    const auto& operations = CollectionOf(*value.Type);
    const int count = operations.Count(value.Address);
    MessageFormat::WriteCounter(output, count);
    if (count == 0) return;
    const auto handlers = ElementHandlers(*value.Type);
    size_t written = 0;
    operations.ForEach(value.Address, [&](DynamicValue part) {
        LiteFormat::WriteDynamic(output, part, *handlers[written++ % handlers.size()]);
    });
}

const DynamicType& DynamicTypeHandling_Array::DynamicType() {
    return Describe<DynamicTypeHandling_Array, Generic::Array, WireType::Last>();
}

std::any DynamicTypeHandling_Array::Read(IMessageIn& input, int byteLength, const TypeDescriptor& leafType) {
    if (&leafType == &TypeOf<Bytes>()) return input.ReadRawBytes(ReadElementCount(input));
    if (&leafType != &TypeOf<std::vector<int8_t>>()) return CollectionHandling::Read(input, byteLength, leafType);
    const ByteSpan block = input.ReadSpan(ReadElementCount(input));
    return std::vector<int8_t>(block.begin(), block.end());
}

void DynamicTypeHandling_Array::Write(IMessageOut& output, const DynamicValue& value) {
    if (value.Is<Bytes>()) return MessageFormat::WriteBytes(output, value.As<Bytes>());
    if (!value.Is<std::vector<int8_t>>()) return CollectionHandling::Write(output, value);
    const auto& block = value.As<std::vector<int8_t>>();
    MessageFormat::WriteBytes(output, {reinterpret_cast<const uint8_t*>(block.data()), block.size()});
}

const DynamicType& DynamicTypeHandling_ListGeneric::DynamicType() {
    return Describe<CollectionHandling, Generic::List, WireType::Last>();
}

std::list<bool> DynamicTypeHandling_ListGeneric::ReadBulk_bool(IMessageIn& input) {
    return DynamicType().Read<std::list<bool>>(input, UnknownLength);
}

const DynamicType& DynamicTypeHandling_MapGeneric::DynamicType() {
    return Describe<CollectionHandling, Generic::Map, WireType::Last>();
}

void FlexFormat::WriteDynamic(IMessageOut& output, const DynamicValue& value, const DynamicType& dynamicType) {
    if (IsLengthPrefixed(dynamicType)) WriteCounter(output, dynamicType.GetByteLength(value));
    dynamicType.Write(output, value);
}

void FlexFormat::WriteDynamic(IMessageOut& output, const DynamicValue& value) {
    WriteDynamic(output, value, DynamicType::GetDynamicType(*value.Type));
}

int FlexFormat::GetByteLength_Dynamic(const DynamicValue& value, const DynamicType& dynamicType) {
    const int length = dynamicType.GetByteLength(value);
    return IsLengthPrefixed(dynamicType) ? GetByteLength_LengthPrefixed(length) : length;
}

int FlexFormat::GetByteLength_Dynamic(const DynamicValue& value) {
    return GetByteLength_Dynamic(value, DynamicType::GetDynamicType(*value.Type));
}

void LiteFormat::WriteDynamic(IMessageOut& output, const DynamicValue& value, const DynamicType& dynamicType) {
    output.CountingOnly() ? output.AddWrittenBytes(dynamicType.GetByteLength(value)) : dynamicType.Write(output, value);
}

void LiteFormat::WriteDynamic(IMessageOut& output, const DynamicValue& value) {
    WriteDynamic(output, value, DynamicType::GetDynamicType(*value.Type));
}

std::any LiteFormat::ReadDynamic(IMessageIn& input, const TypeDescriptor& leafType, const DynamicType& dynamicType) {
    return dynamicType.Read(input, UnknownLength, leafType);
}

int LiteFormat::GetByteLengthDynamic(const DynamicValue& value, const DynamicType& dynamicType) {
    return dynamicType.GetByteLength(value);
}

int LiteFormat::GetByteLengthDynamic(const DynamicValue& value) {
    return DynamicType::GetDynamicType(*value.Type).GetByteLength(value);
}

}  // namespace Zentrel
