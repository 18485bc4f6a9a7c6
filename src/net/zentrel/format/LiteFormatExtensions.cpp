#include "net/zentrel/format/LiteFormatExtensions.h"

namespace Zentrel::LiteFormatExtensions {
namespace {

/// Reads all of the values or, as far as the position shows, none.
bool TryReadAll(IMessageIn& input, auto&... values) {
    const int start = input.Position();
    if ((TryRead(input, values) && ...)) return true;
    input.SetPosition(start);
    ((values = {}), ...);
    return false;
}

/// A counter and that many bytes, in place.
std::optional<ByteSpan> TryReadLengthPrefixed(IMessageIn& input, int maxLength) {
    const int start = input.Position();
    int length = 0;
    if (!TryReadCounter32(input, length) || length < 0 || length > std::min(maxLength, input.ReadableLength())) {
        input.SetPosition(start);
        return std::nullopt;
    }
    input.Skip(length);
    return input.Data().subspan(input.Position() - length, length);
}

}  // namespace

void Write(IMessageOut& output, std::string_view value) { MessageFormat::WriteString(output, value); }

void Write(IMessageOut& output, ByteSpan value) { MessageFormat::WriteBytes(output, value); }

void Write(IMessageOut& output, ByteSpan data, int offset, int length) {
    MessageFormat::WriteBytes(output, data, offset, length);
}

void Write(IMessageOut& output, const Guid& value) { MessageFormat::WriteUuid(output, value); }

void Write(IMessageOut& output, const IPAddress& value) { Write(output, value.GetAddressBytes()); }

void Write(IMessageOut& output, const IPEndPoint& value) {
    Write(output, value.Address);
    Write(output, value.Port);
}

void Write(IMessageOut& output, const SemVersion& value) {
    for (const int32_t number : {value.Major, value.Minor, value.Patch}) Write(output, number);
    Write(output, value.Prerelease);
    Write(output, value.Build);
}

void Write(IMessageOut& output, const IGeneratedStruct& record) { MessageFormat::WriteNested(output, record); }

bool TryRead(IMessageIn& input, bool& value) {
    uint8_t byte;
    const bool complete = input.TryReadFixed8(byte);
    value = byte != 0;
    return complete;
}

bool TryRead(IMessageIn& input, std::string& value) {
    const auto bytes = TryReadLengthPrefixed(input, INT_MAX);
    value = DecodeUtf8(bytes.value_or(ByteSpan()));
    return bytes.has_value();
}

bool TryRead(IMessageIn& input, Bytes& value) {
    const auto bytes = TryReadLengthPrefixed(input, input.MessageMaxLength());
    value = bytes ? Bytes(bytes->begin(), bytes->end()) : Bytes();
    return bytes.has_value();
}

bool TryRead(IMessageIn& input, Guid& value) {
    const bool complete = input.ReadableLength() >= MessageFormat::GUID_BYTE_LENGTH;
    value = complete ? MessageFormat::ReadUuid(input) : Guid();
    return complete;
}

bool TryRead(IMessageIn& input, IPAddress& value) {
    const auto bytes = TryReadLengthPrefixed(input, input.MessageMaxLength());
    value = bytes ? IPAddress(*bytes) : IPAddress();
    return bytes.has_value();
}

bool TryRead(IMessageIn& input, IPEndPoint& value) { return TryReadAll(input, value.Address, value.Port); }

bool TryRead(IMessageIn& input, SemVersion& value) {
    return TryReadAll(input, value.Major, value.Minor, value.Patch, value.Prerelease, value.Build);
}

bool TryReadOptimalInt32(IMessageIn& input, int32_t& value) {
    uint64_t code;
    const bool complete = input.TryReadVarint64(code);
    value = MessageFormat::ZigZagDecode32(static_cast<uint32_t>(code));
    return complete;
}

bool TryReadOptimalInt64(IMessageIn& input, int64_t& value) {
    uint64_t code;
    const bool complete = input.TryReadVarint64(code);
    value = MessageFormat::ZigZagDecode64(code);
    return complete;
}

void ReadOptimalInt32(IMessageIn& input, int32_t& value) {
    if (!TryReadOptimalInt32(input, value)) throw MessageFormatException::TruncatedMessage();
}

void ReadOptimalInt64(IMessageIn& input, int64_t& value) {
    if (!TryReadOptimalInt64(input, value)) throw MessageFormatException::TruncatedMessage();
}

int32_t ReadCounter32(IMessageIn& input) {
    int32_t count;
    ReadCounter32(input, count);
    return count;
}

int64_t ReadCounter64(IMessageIn& input) {
    int64_t count;
    ReadCounter64(input, count);
    return count;
}

}  // namespace Zentrel::LiteFormatExtensions
