#include "net/zentrel/format/MessageFormat.h"

namespace Zentrel {

Guid MessageFormat::ReadUuid(IMessageIn& input) {
    Guid value;
    input.ReadRawBytes(value.Data, 0, GUID_BYTE_LENGTH);
    return value;
}

void MessageFormat::WriteBytes(IMessageOut& output, ByteSpan data) {
    WriteCounter(output, static_cast<int>(data.size()));
    output.WriteRawBytes(data);
}

void MessageFormat::WriteBytes(IMessageOut& output, ByteSpan data, int offset, int length) {
    WriteBytes(output, PreValidations::CheckRange(data, offset, length));
}

Bytes MessageFormat::ReadBytes(IMessageIn& input) {
    const ByteSpan bytes = ReadLengthPrefixed(input);
    return {bytes.begin(), bytes.end()};
}

ByteSpan MessageFormat::ReadLengthPrefixed(IMessageIn& input) {
    const int length = ReadCounter(input);
    ValidateRequiredByteLength(input, length);
    return input.ReadSpan(length);
}

void MessageFormat::ValidateRequiredByteLength(const IMessageIn& input, int length) {
    if (length < 0) throw MessageFormatException::NegativeSize();
    if (length > input.MessageMaxLength()) throw MessageFormatException::MessageInSizeLimited();
    if (length > input.ReadableLength()) throw MessageFormatException::TruncatedMessage();
}

void MessageFormat::WriteNested(IMessageOut& output, const IGeneratedStruct& record) {
    WriteCounter(output, record.GetByteLength());
    record.Write(output);
}

void MessageFormat::ReadNested(IMessageIn& input, IGeneratedStruct& record, int32_t (*readLength)(IMessageIn&)) {
    const IMessageIn::NestingScope nesting(input);
    input.AdjustView(readLength(input));
    record.Read(input);
    if (!input.AtEnd()) throw MessageFormatException::MoreDataAvailable();
}

}  // namespace Zentrel
