#pragma once

#include <string>
#include <string_view>

namespace BaseFrame {

/// AES in CBC mode with PKCS#7 padding, over Base64 texts. The key's length chooses the variant (16, 24 or 32 bytes);
/// the IV has 16. Neither call throws: an empty input, or anything that fails on the way, gives the empty text.
class AES {
public:
    /// Base64 of the encrypted UTF-8 bytes of `cryptoText`. `iv` and `key` are Base64.
    static std::string Encode(std::string_view cryptoText, std::string_view iv, std::string_view key);
    /// The plain text of Base64 cipher text.
    static std::string Decode(std::string_view strCryptoText, std::string_view iv, std::string_view key);
};

}  // namespace BaseFrame
