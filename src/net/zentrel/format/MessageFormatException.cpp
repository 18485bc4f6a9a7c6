#include "net/zentrel/format/MessageFormatException.h"

#include <fmt/format.h>

namespace Zentrel {

MessageFormatException MessageFormatException::TruncatedMessage() {
    return MessageFormatException(
        "While reading a message, the input ended unexpectedly in the middle of a field.  This could mean either that "
        "the input has been truncated or that an embedded message misreported its own length.");
}

MessageFormatException MessageFormatException::NegativeSize() {
    return MessageFormatException("Encountered an embedded string or message which claimed to have negative size.");
}

MessageFormatException MessageFormatException::MessageInSizeLimited() {
    return MessageFormatException(
        "Message was too large.  May be malicious.  Set IMessageIn.MessageMaxLength property or "
        "MessageFormatConfig.MessageMaxLength to increase the size limit.");
}

MessageFormatException MessageFormatException::MalformedVarint() {
    return MessageFormatException("Encountered a malformed varint.");
}

MessageFormatException MessageFormatException::InvalidTag() {
    return MessageFormatException("Message contained an invalid tag.");
}

MessageFormatException MessageFormatException::MoreDataAvailable() {
    return MessageFormatException("Completed reading a message while more data was available in the stream.");
}

MessageFormatException MessageFormatException::RecursionLimitExceeded() {
    return MessageFormatException(
        "Message had too many levels of nesting.  May be malicious.  Use IMessageIn.SetRecursionLimit() to increase "
        "the depth limit.");
}

MessageFormatException MessageFormatException::UnderflowRecursionDepth() {
    return MessageFormatException("Recursion depth is mismatched. may be over call DecreaseRecursionDepth()");
}

MessageFormatException MessageFormatException::MalformedFormat() {
    return MessageFormatException("Message is malformed.");
}

MessageFormatException MessageFormatException::CollectionCountLimited() {
    return MessageFormatException(
        "Collection count is exceeded.  Set MessageFormatConfig.MaxCollectionElementCount to increase the count "
        "limit.");
}

MessageFormatException MessageFormatException::InvalidFieldId(int fieldId) {
    return MessageFormatException(fmt::format(
        "Field-id `{0}` is an invalid value. The field-id must be in the range of 1 to 2 ^ 32-1.", fieldId));
}

MessageFormatException MessageFormatException::RequiredFieldIsMissing(std::string_view fieldName,
                                                                      std::string_view structName) {
    return MessageFormatException(
        fmt::format("The `{}` field was missing even though it was specified as a required field in structure `{}`.",
                    fieldName, structName));
}

}  // namespace Zentrel
