#pragma once

#include <string_view>

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

/// A message that is malformed or too large.
class MessageFormatException : public IOException {
public:
    using IOException::IOException;

    static MessageFormatException TruncatedMessage();
    static MessageFormatException NegativeSize();
    static MessageFormatException MessageInSizeLimited();
    static MessageFormatException MalformedVarint();
    static MessageFormatException InvalidTag();
    static MessageFormatException MoreDataAvailable();
    static MessageFormatException RecursionLimitExceeded();
    static MessageFormatException UnderflowRecursionDepth();
    static MessageFormatException MalformedFormat();
    static MessageFormatException CollectionCountLimited();
    static MessageFormatException InvalidFieldId(int fieldId);
    static MessageFormatException RequiredFieldIsMissing(std::string_view fieldName, std::string_view structName);
    static MessageFormatException Misuse(const std::string& message) { return MessageFormatException(message); }
};

}  // namespace Zentrel
