/*
 * Checks hashing, key derivation, AES in CBC mode and Base64 against known results, and that
 * malformed input gives an empty result instead of an exception.
 */
#include "engine/core/Crypto.h"

#include <gtest/gtest.h>

namespace Engine::Crypto {
namespace {

TEST(Crypto, MatchesPublishedVectors) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Pbkdf2("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");

    const std::string key = *FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = *FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = *FromHex("6bc1bee22e409f96e93d7e117393172a");
    const std::string cipher = *AesCbcEncrypt(plain, key, iv);
    // Only the first block is compared, because a full block of input gains a second one of
    // padding.
    EXPECT_EQ(ToHex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), plain);
    // Cut to one block, the text ends in 0x2a, which is no valid padding.
    EXPECT_FALSE(AesCbcDecrypt(cipher.substr(0, 16), key, iv));
    // A key of 31 bytes is refused.
    EXPECT_FALSE(AesCbcDecrypt(cipher, key.substr(1), iv));
}

TEST(Crypto, Base64IsStrict) {
    // A line break at the end is tolerated.
    for (const char* bytes : {"", "f", "fo", "foo"}) EXPECT_EQ(FromBase64(ToBase64(bytes) + "\r\n"), bytes);
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "Zm9v----"}) EXPECT_FALSE(FromBase64(text)) << text;
}

}  // namespace
}  // namespace Engine::Crypto
