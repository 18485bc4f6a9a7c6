/*
 * Runs AES-CBC through OpenSSL and draws strong random bytes, numbers and keys. The byte and text
 * calls lead to PerformCryptography, which picks the cipher by key length and works on its own
 * copy of the data. The default key and IV are shared by the process behind one lock, and must be
 * set before a call that leaves either out. Random numbers and keys rest on one filler, which
 * throws when OpenSSL gives no bytes.
 */
#include "net/zentrel/toolbox/CryptoHelpers.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "net/zentrel/base/Utility.h"

namespace Zentrel {
namespace CryptoHelpers {
namespace {

// Guards the two arrays below, which are empty until SetDefaults runs; PerformCryptography turns
// an empty key or IV down by its length.
std::mutex defaultsLock;
Bytes defaultKey;
Bytes defaultIV;

const EVP_CIPHER* CipherFor(ByteSpan key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw CryptographicException("An AES key has 16, 24 or 32 bytes.");
    }
}

Bytes WithDefaults(bool encrypts, ByteSpan data, ByteSpan key, ByteSpan iv) {
    // These copies must outlive the call, because the transform holds only spans over them.
    const Bytes fallbackKey = DefaultCryptoKey();
    const Bytes fallbackIV = DefaultCryptoIV();
    return PerformCryptography(data, {encrypts, key.empty() ? fallbackKey : key, iv.empty() ? fallbackIV : iv});
}

}  // namespace

void SetDefaults(ByteSpan defaultCryptoKey, ByteSpan defaultCryptoIV) {
    // Both lengths are checked before either array changes, so a bad pair leaves the old defaults
    // in place.
    PreValidations::CheckArgument(defaultCryptoKey.size() == BlockSize && defaultCryptoIV.size() == BlockSize,
                                  "The default key and IV have 16 bytes each.");
    const std::scoped_lock guard(defaultsLock);
    defaultKey.assign(defaultCryptoKey.begin(), defaultCryptoKey.end());
    defaultIV.assign(defaultCryptoIV.begin(), defaultCryptoIV.end());
}

Bytes DefaultCryptoKey() {
    const std::scoped_lock guard(defaultsLock);
    return defaultKey;
}

Bytes DefaultCryptoIV() {
    const std::scoped_lock guard(defaultsLock);
    return defaultIV;
}

Bytes Encrypt(ByteSpan data, ByteSpan key, ByteSpan iv) { return WithDefaults(true, data, key, iv); }

Bytes Decrypt(ByteSpan data, ByteSpan key, ByteSpan iv) { return WithDefaults(false, data, key, iv); }

std::string EncryptString(std::string_view value, ByteSpan key, ByteSpan iv) {
    return ToBase64(Encrypt(AsBytes(value), key, iv));
}

std::string DecryptString(std::string_view value, ByteSpan key, ByteSpan iv) {
    return DecodeUtf8(Decrypt(FromBase64(value), key, iv));
}

Bytes PerformCryptography(ByteSpan data, const CipherTransform& transform) {
    const EVP_CIPHER* cipher = CipherFor(transform.key);
    if (transform.iv.size() != BlockSize) throw CryptographicException("An AES IV has 16 bytes.");
    // Encryption takes odd lengths because its copy is filled up with zeros, but CBC can undo
    // whole blocks only.
    if (!transform.encrypts && data.size() % BlockSize != 0) {
        throw CryptographicException("The encrypted data is not a whole number of blocks.");
    }
    Bytes blocks(data.begin(), data.end());
    // Rounds up to whole blocks: 17 bytes become (17 + 15) / 16 * 16 = 32, while 16 stay 16.
    blocks.resize((data.size() + BlockSize - 1) / BlockSize * BlockSize);

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int produced = 0;
    // With padding off and whole blocks going in, one update yields the entire result and no final
    // call is needed. Input and output are the same buffer, which OpenSSL allows.
    if (!context ||
        !EVP_CipherInit_ex(context.get(), cipher, nullptr, transform.key.data(), transform.iv.data(),
                           transform.encrypts) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
        !EVP_CipherUpdate(context.get(), blocks.data(), &produced, blocks.data(), static_cast<int>(blocks.size()))) {
        throw CryptographicException("The cipher failed.");
    }
    return blocks;
}

void GetRandomByteArray(MutableByteSpan data) {
    if (!data.empty() && RAND_bytes(data.data(), static_cast<int>(data.size())) != 1) {
        throw CryptographicException("The system has no random bytes to give.");
    }
}

void GetRandomByteArray(MutableByteSpan data, int offset, int count) {
    GetRandomByteArray(PreValidations::CheckRange(data, offset, count));
}

Bytes GetRandomByteArray(int length) {
    // A negative length would become a huge size in the conversion below.
    if (length < 0) throw ArgumentOutOfRangeException("length");
    Bytes data(length);
    GetRandomByteArray(data);
    return data;
}

uint32_t GetRandomUInt() {
    std::array<uint8_t, sizeof(uint32_t)> bytes{};
    GetRandomByteArray(bytes);
    return std::bit_cast<uint32_t>(bytes);
}

int NextRand(int minValue, int maxExclusiveValue) {
    if (minValue >= maxExclusiveValue)
        throw ArgumentOutOfRangeException("minValue must be lower than maxExclusiveValue");
    // Taken in 64 bits, since the distance between two ints can exceed an int. For -5 to 5 the
    // range is 10 and the limit 4294967290, so the six highest draws are repeated; a draw of 23
    // gives -5 + 3 = -2.
    const int64_t range = int64_t{maxExclusiveValue} - minValue;
    // Draws from the last, incomplete stretch would favour the low values.
    const int64_t limit = UINT32_MAX / range * range;
    uint32_t draw = GetRandomUInt();
    while (draw >= limit) draw = GetRandomUInt();
    return static_cast<int>(minValue + draw % range);
}

}  // namespace CryptoHelpers

Bytes KeyCreator::CreateBinaryKey(int bytesLength) { return CryptoHelpers::GetRandomByteArray(bytesLength); }

std::string KeyCreator::CreateHexStringKey(int bytesLength) {
    constexpr int LongestKey = 32768;
    return Utility::Hexify(CreateBinaryKey(bytesLength), LongestKey);
}

std::string KeyCreator::CreateBase64StringKey(int bytesLength) { return ToBase64(CreateBinaryKey(bytesLength)); }

}  // namespace Zentrel
