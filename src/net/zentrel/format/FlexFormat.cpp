#include "net/zentrel/format/FlexFormat.h"

#include <fmt/format.h>

#include "net/zentrel/format/LiteFormatExtensions.h"

namespace Zentrel {
namespace {

Guid ReadUuidOfLength(IMessageIn& input, int length) {
    if (length != MessageFormat::GUID_BYTE_LENGTH) {
        throw Exception(fmt::format("malformed guid. ({} != {})", length, MessageFormat::GUID_BYTE_LENGTH));
    }
    return MessageFormat::ReadUuid(input);
}

}  // namespace

uint32_t FlexFormat::ReadTag(IMessageIn& input) {
    if (input.AtEnd()) return 0;
    const uint32_t tag = input.ReadVarint32();
    if (tag == 0) throw MessageFormatException::InvalidTag();
    return tag;
}

void FlexFormat::SkipField(IMessageIn& input, uint32_t lastTag) {
    switch (GetTagWireType(lastTag)) {
        case WireType::Varint: input.ReadVarint64(); break;
        case WireType::Fixed8: input.Skip(1); break;
        case WireType::Fixed16: input.Skip(2); break;
        case WireType::Fixed32: input.Skip(4); break;
        case WireType::Fixed64: input.Skip(8); break;
        case WireType::LengthPrefixed: input.Skip(ReadCounter(input)); break;
        default: throw Exception("unknown wire type");
    }
}

Guid FlexFormat::ReadUuid(IMessageIn& input) { return ReadUuidOfLength(input, ReadCounter(input)); }

Bytes ZentrelSerializer::Serialize(const IGeneratedStruct& record) {
    MessageOut output;
    FlexFormat::WriteStruct(output, record);
    return output.ToArray();
}

namespace Formatting::Flex {

void FlexFormatExtensions::SkipField(IMessageIn& input, uint32_t lastTag) {
    if (GetTagWireType(lastTag) != WireType::LengthPrefixed) return FlexFormat::SkipField(input, lastTag);
    input.Skip(LiteFormatExtensions::ReadCounter32(input));
}

std::string FlexFormatExtensions::ReadString(IMessageIn& input) {
    return LiteFormatExtensions::Read<std::string>(input);
}

Bytes FlexFormatExtensions::ReadBytes(IMessageIn& input) { return LiteFormatExtensions::Read<Bytes>(input); }

Guid FlexFormatExtensions::ReadUuid(IMessageIn& input) {
    return ReadUuidOfLength(input, LiteFormatExtensions::ReadCounter32(input));
}

}  // namespace Formatting::Flex
}  // namespace Zentrel
