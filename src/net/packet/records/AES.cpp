/*
 * Turns text into Base64 cipher text and back through the engine's crypto calls, keeping no state
 * between calls; Encode encrypts before it encodes, and Decode undoes those steps in reverse
 * order.
 */
#include "net/packet/records/AES.h"

#include "engine/core/Crypto.h"

namespace BaseFrame {

namespace Crypto = Engine::Crypto;

std::string AES::Encode(std::string_view cryptoText, std::string_view iv, std::string_view key) {
    const auto rawKey = Crypto::FromBase64(key);
    const auto rawIv = Crypto::FromBase64(iv);
    // The optionals must be tested here because the next call dereferences them.
    if (cryptoText.empty() || !rawKey || !rawIv) return {};
    const auto cipher = Crypto::AesCbcEncrypt(cryptoText, *rawKey, *rawIv);
    return cipher ? Crypto::ToBase64(*cipher) : "";
}

std::string AES::Decode(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    const auto cipher = Crypto::FromBase64(strCryptoText);
    const auto rawKey = Crypto::FromBase64(key);
    const auto rawIv = Crypto::FromBase64(iv);
    if (strCryptoText.empty() || !cipher || !rawKey || !rawIv) return {};
    return Crypto::AesCbcDecrypt(*cipher, *rawKey, *rawIv).value_or("");
}

}  // namespace BaseFrame
