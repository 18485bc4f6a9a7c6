#pragma once

#include "net/zentrel/base/Errors.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {

class CryptographicException : public Exception {
    using Exception::Exception;
};

/// AES in CBC mode with zero padding, and strong random numbers. Safe from any thread.
namespace CryptoHelpers {

constexpr int BlockSize = 16;

/// The key and IV, 16 bytes each, for calls that bring none. They come from the program's settings: the framework has
/// none built in, and such a call fails until they are set.
void SetDefaults(ByteSpan defaultCryptoKey, ByteSpan defaultCryptoIV);
Bytes DefaultCryptoKey();
Bytes DefaultCryptoIV();

/// The key has 16, 24 or 32 bytes. Decryption cannot tell padding from data and leaves it in.
Bytes Encrypt(ByteSpan data, ByteSpan key = {}, ByteSpan iv = {});
Bytes Decrypt(ByteSpan data, ByteSpan key = {}, ByteSpan iv = {});
/// The cipher text is Base64.
std::string EncryptString(std::string_view value, ByteSpan key = {}, ByteSpan iv = {});
std::string DecryptString(std::string_view value, ByteSpan key = {}, ByteSpan iv = {});

/// One direction of a cipher with its key.
struct CipherTransform {
    bool encrypts = true;
    ByteSpan key;
    ByteSpan iv;
};
Bytes PerformCryptography(ByteSpan data, const CipherTransform& transform);

void GetRandomByteArray(MutableByteSpan data);
void GetRandomByteArray(MutableByteSpan data, int offset, int count);
Bytes GetRandomByteArray(int length);
inline void CreateNonce(MutableByteSpan buffer) { GetRandomByteArray(buffer); }
inline Bytes CreateNonce(int length) { return GetRandomByteArray(length); }
uint32_t GetRandomUInt();
int NextRand(int minValue, int maxExclusiveValue);

}  // namespace CryptoHelpers

namespace KeyCreator {

Bytes CreateBinaryKey(int bytesLength);
std::string CreateHexStringKey(int bytesLength);
std::string CreateBase64StringKey(int bytesLength);

}  // namespace KeyCreator
}  // namespace Zentrel
