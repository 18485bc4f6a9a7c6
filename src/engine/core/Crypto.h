#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Ciphers, digests and byte encodings. Bytes are held in a std::string.
namespace Engine::Crypto {

/// The standard alphabet, padded, without line breaks.
std::string ToBase64(std::string_view bytes);
/// White space is skipped; any other stray character or a wrong length gives nothing.
std::optional<std::string> FromBase64(std::string_view text);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes and the IV 16; anything else gives nothing,
/// as does a cipher text with a wrong length or padding.
std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// The digest's raw bytes.
std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
/// PBKDF2 with HMAC-SHA1.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, size_t length);

/// From the system's secure source.
std::string RandomBytes(size_t count);
/// A random UUID in its usual 36-character form.
std::string NewUuid();

}  // namespace Engine::Crypto
