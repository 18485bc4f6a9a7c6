/*
 * Wraps OpenSSL for encodings, AES in CBC mode, digests, key derivation and random values, with
 * raw bytes held in strings. Input that cannot be decoded or decrypted gives an empty optional,
 * while a failed digest, derivation or random draw throws through Require. Both AES calls go
 * through AesCbc and both digests through Digest.
 */
#include "engine/core/Crypto.h"

#include "engine/core/Text.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>
#include <stdexcept>

namespace Engine::Crypto {
namespace {

constexpr size_t AesBlockSize = 16;

// An empty view may hold a null pointer; OpenSSL gets a valid address instead.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
// OpenSSL takes these lengths as int, so the sizes must fit one.
int Length(std::string_view bytes) { return static_cast<int>(bytes.size()); }

void Require(bool succeeded, const char* what) {
    if (!succeeded) throw std::runtime_error(std::string("OpenSSL could not compute ") + what);
}

// The key's size in bytes picks the variant; null for any other size makes AesCbc give up.
const EVP_CIPHER* CipherFor(size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

std::optional<std::string> AesCbc(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    // OpenSSL reads a full block from the iv without being told its length, so a shorter one would
    // be read past its end.
    if (!cipher || iv.size() != AesBlockSize) return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32 and 16 also
    // to 32.
    std::string output(input.size() + AesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // The final step writes behind the body and, when decrypting, checks the padding. A wrong key
    // mostly fails there but can pass by chance, so a result does not prove that the key was
    // right.
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), In(iv), encrypt) != 1 ||
        EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) != 1 ||
        EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail) != 1) {
        // OpenSSL queues errors per thread; left there, they could be taken for those of a later
        // call.
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(body + tail));
    return output;
}

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
    std::string digest(static_cast<size_t>(EVP_MD_size(kind)), '\0');
    Require(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1, "a digest");
    return digest;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and one for the closing zero that OpenSSL
    // writes. Five bytes need 9, and the resize leaves 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<size_t>(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes))));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string compact(text);
    std::erase_if(compact, [](char c) { return WhiteSpace.find(c) != std::string_view::npos; });

    // OpenSSL lets padding stand anywhere and counts it as data.
    const size_t dataEnd = compact.find_last_not_of('=') + 1;
    // For text of nothing but "=", the search finds no data and `dataEnd` wraps round to 0, so all
    // of it counts as padding.
    const size_t padding = compact.size() - dataEnd;
    if (compact.size() % 4 != 0 || padding > 2 || compact.find('=') < dataEnd) return std::nullopt;

    std::string bytes(compact.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(compact), Length(compact)) != Length(bytes)) return std::nullopt;
    // The decoder fills three bytes for each group of four, padded or not. "TQ==" gives 3, of
    // which 1 is data.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The bytes must be unsigned: a negative char would shift to a negative index.
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        // Both characters must be used up, so "4g", where parsing stops after one, is refused.
        // Capital digits are accepted.
        if (std::from_chars(pair, pair + 2, Out(bytes)[i], 16).ptr != pair + 2) return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return AesCbc(plain, key, iv, true);
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return AesCbc(cipher, key, iv, false);
}

std::string Md5(std::string_view bytes) { return Digest(bytes, EVP_md5()); }
std::string Sha256(std::string_view bytes) { return Digest(bytes, EVP_sha256()); }

// PBKDF2 with HMAC-SHA1. The same password, salt, iterations and length give the same key, so all
// four must be kept to derive it again.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, size_t length) {
    std::string key(length, '\0');
    Require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), Length(password), In(salt), Length(salt), iterations, Length(key),
                                   Out(key)) == 1,
            "a derived key");
    return key;
}

// Throws when the generator fails, so a caller never gets the zeros that the string starts with.
std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(Out(bytes), Length(bytes)) == 1, "random bytes");
    return bytes;
}

std::string NewUuid() {
    std::string bytes = RandomBytes(16);
    // The fixed bits replace random ones: 0xAB here becomes 0x4B, and the top two bits of byte 8
    // become 10.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // Inserting from the back leaves the earlier positions as they were, and gives groups of 8, 4,
    // 4, 4 and 12 digits.
    return ToHex(bytes).insert(20, "-").insert(16, "-").insert(12, "-").insert(8, "-");
}

}  // namespace Engine::Crypto
