#include "net/zentrel/format/LiteFormat.h"

namespace Zentrel {
namespace {

/// Between network order and this format's, in either direction.
IPAddress SwapByteOrder(const IPAddress& address) {
    const ByteSpan bytes = address.GetAddressBytes();
    const size_t numberWidth = address.IsV6() ? 2 : 4;
    std::array<uint8_t, 16> swapped{};
    for (size_t index = 0; index < bytes.size(); ++index) swapped[index] = bytes[index ^ (numberWidth - 1)];
    return IPAddress(ByteSpan(swapped).first(bytes.size()));
}

}  // namespace

void LiteFormat::Write(IMessageOut& output, const IPAddress& value) {
    WriteBytes(output, SwapByteOrder(value).GetAddressBytes());
}

void LiteFormat::Write(IMessageOut& output, const IPEndPoint& value) {
    Write(output, value.Address);
    Write(output, value.Port);
}

void LiteFormat::Read(IMessageIn& input, ByteArray& value) {
    const int length = ReadCounter(input);
    if (length >= 0) ValidateRequiredByteLength(input, length);
    value = ByteArray(length);
    input.ReadRawBytes(value.Data(), 0, length);
}

void LiteFormat::Read(IMessageIn& input, IPAddress& value) {
    value = SwapByteOrder(IPAddress(ReadLengthPrefixed(input)));
}

void LiteFormat::Read(IMessageIn& input, IPEndPoint& value) {
    Read(input, value.Address);
    Read(input, value.Port);
}

}  // namespace Zentrel
