/*
 * Stores typed values in the platform preferences under hashed names, with encrypted contents.
 * Every typed setter turns its value into one or more texts that end in SetSecurityValue, and
 * every getter comes back through GetSecurityValue, which yields the empty text for anything it
 * cannot verify, so that the typed getter falls back to its default. Composite types and arrays
 * are spread over several entries with derived keys. All entries depend on key material computed
 * from three settings, so changing a setting makes the existing entries read as missing.
 */
#include "BaseFrame/services/EncryptedPrefs.h"

#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/PerRun.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "platform/Device.h"

namespace BaseFrame {

using namespace Engine;

namespace {

constexpr size_t KeyBytes = 32;
constexpr size_t BlockBytes = 16;
constexpr size_t HashLength = 32;
constexpr int Iterations = 1000;
/// A stored length beyond this is damage, not an array.
constexpr int MaxArrayLength = 1 << 16;

// Everything derived from the settings: the text mixed into stored key names, and the AES key and
// initialisation vector for the values. The iteration count and the byte sizes are part of the
// stored format as much as the settings are; changing one changes the results and orphans saved
// data.
struct KeyMaterial {
    std::string saltForKey, key, iv;

    KeyMaterial() {
        const auto salt = Crypto::FromHex(Settings::GetString("preferences.salt"));
        // Without a valid salt nothing could be derived consistently, so the first use of the
        // preferences fails loudly here instead of writing entries under wrong keys.
        if (!salt) throw std::runtime_error("The setting \"preferences.salt\" must be hexadecimal digits");
        saltForKey = Crypto::ToBase64(
            Crypto::Pbkdf2(Settings::GetString("preferences.first_key"), *salt, Iterations, BlockBytes));
        // One derivation yields 48 bytes, which are split below: bytes 0 to 31 are the key, bytes
        // 32 to 47 the initialisation vector.
        const auto derived =
            Crypto::Pbkdf2(Settings::GetString("preferences.second_key"), *salt, Iterations, KeyBytes + BlockBytes);
        key = derived.substr(0, KeyBytes);
        iv = derived.substr(KeyBytes);
    }
};

// The preferences see only this digest, never the readable key. It cannot be turned back into the
// key, so stored entries cannot be listed by name.
std::string StoredKey(const std::string& key) {
    return EncryptedPrefs::MakeHash(EncryptedPrefs::UniqueId + key + PerRun<KeyMaterial>().saltForKey);
}

// Writes one float entry per component: key "pos" with names "xy" gives "pos-x" and "pos-y". The
// names must hold at least N characters, in the order of the vector's components.
template <int N>
void SetComponents(const std::string& key, std::string_view names, const glm::vec<N, float>& value) {
    for (int i = 0; i < N; ++i) EncryptedPrefs::SetFloat(key + '-' + names[i], value[i]);
}

// The value comes in holding the defaults and is overwritten component by component. A missing or
// damaged component keeps its own default while the others still load.
template <int N>
glm::vec<N, float> GetComponents(const std::string& key, std::string_view names, glm::vec<N, float> value) {
    for (int i = 0; i < N; ++i) value[i] = EncryptedPrefs::GetFloat(key + '-' + names[i], value[i]);
    return value;
}

// The word keeps arrays of different types apart under the same key: "scores" gives
// "PrefsArray:Int:L:scores" for integers and "PrefsArray:Float:L:scores" for floats.
std::string LengthKey(std::string_view word, const std::string& key) {
    return Format("PrefsArray:{0}:L:{1}", word, key);
}
std::string ElementKey(std::string_view word, const std::string& key, int index) {
    return Format("PrefsArray:{0}:{1}{2}", word, key, index);
}

template <class T>
void SetArray(std::string_view word, const std::string& key, const std::vector<T>& values,
              void (*set)(const std::string&, const T&)) {
    // Checked before the first write, so a refused array leaves the stored one untouched. GetArray
    // applies the same limit and would return nothing for a longer one.
    if (values.size() > MaxArrayLength)
        throw std::length_error("The array \"" + key + "\" is too long for the preferences");
    const int length = static_cast<int>(values.size());
    EncryptedPrefs::SetInt(LengthKey(word, key), length);
    // Storing a shorter array does not remove the old tail. After 3 values replace 5, elements 3
    // and 4 stay in the preferences, but the new length keeps GetArray from reading them. Each
    // element is a full write with its own save, so long arrays are costly.
    for (int i = 0; i < length; ++i) set(ElementKey(word, key, i), values[i]);
}

template <class T>
std::vector<T> GetArray(std::string_view word, const std::string& key, T (*get)(const std::string&, const T&),
                        const T& zero) {
    std::vector<T> values;
    const int length = EncryptedPrefs::GetInt(LengthKey(word, key));
    // A missing length reads as 0 and a negative one never enters the loop, so both give an empty
    // array too. The upper limit keeps a wrong length from causing a huge run of lookups.
    if (length > MaxArrayLength) return values;
    // An unreadable element becomes the zero value instead of being skipped, so the later elements
    // keep their positions.
    for (int i = 0; i < length; ++i) values.push_back(get(ElementKey(word, key, i), zero));
    return values;
}

}  // namespace

std::string EncryptedPrefs::MakeHash(std::string_view original) { return Crypto::ToHex(Crypto::Md5(original)); }

std::vector<uint8_t> EncryptedPrefs::Encrypt(const std::vector<uint8_t>& bytes) {
    const auto& keys = PerRun<KeyMaterial>();
    const auto cipher =
        Crypto::AesCbcEncrypt({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, keys.key, keys.iv).value();
    return {cipher.begin(), cipher.end()};
}

// A failed decryption gives no bytes, the same result as decrypting an empty plaintext. This pair
// adds no digest; only the SecurityValue methods check one.
std::vector<uint8_t> EncryptedPrefs::Decrypt(const std::vector<uint8_t>& bytes) {
    const auto& keys = PerRun<KeyMaterial>();
    const auto plain =
        Crypto::AesCbcDecrypt({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, keys.key, keys.iv)
            .value_or("");
    return {plain.begin(), plain.end()};
}

std::string EncryptedPrefs::Encrypt(std::string_view text) {
    const auto& keys = PerRun<KeyMaterial>();
    return Crypto::ToBase64(Crypto::AesCbcEncrypt(text, keys.key, keys.iv).value());
}

// Text that is not Base64 becomes empty input to the decryption, so both kinds of failure end in
// the empty text and neither throws.
std::string EncryptedPrefs::Decrypt(std::string_view base64) {
    const auto& keys = PerRun<KeyMaterial>();
    return Crypto::AesCbcDecrypt(Crypto::FromBase64(base64).value_or(""), keys.key, keys.iv).value_or("");
}

// Appends the value's 32-character digest before encrypting, so "42" becomes 34 characters of
// plaintext. GetSecurityValue relies on the digest being last and of fixed length.
void EncryptedPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    Platform::Preferences().SetString(StoredKey(key), Encrypt(value + MakeHash(value)));
    Save();
}

std::string EncryptedPrefs::GetSecurityValue(const std::string& key) {
    const std::string plain = Decrypt(Platform::Preferences().GetString(StoredKey(key)));
    // Also covers a missing entry. Without this check the unsigned subtraction below would wrap on
    // a short text.
    if (plain.size() < HashLength) return {};
    std::string value = plain.substr(0, plain.size() - HashLength);
    // Recomputes the digest from the text in front of it: of 34 characters the first 2 are the
    // value and the other 32 must match. A mismatch returns the same empty text as a missing
    // entry, so callers cannot tell the two apart.
    return plain.ends_with(MakeHash(value)) ? value : std::string();
}

// Neither deletion calls Save here, whereas SetSecurityValue does so after each write.
void EncryptedPrefs::DeleteKey(const std::string& key) { Platform::Preferences().DeleteKey(StoredKey(key)); }
void EncryptedPrefs::DeleteAll() { Platform::Preferences().DeleteAll(); }
void EncryptedPrefs::Save() { Platform::Preferences().Save(); }

// The setters take even an int or a bool by const reference, so that all of them fit the one
// function pointer type that SetArray expects. The getters do the same for GetArray.
void EncryptedPrefs::SetInt(const std::string& key, const int& value) { SetSecurityValue(key, FormatValue(value)); }
void EncryptedPrefs::SetFloat(const std::string& key, const float& value) { SetSecurityValue(key, FormatValue(value)); }
void EncryptedPrefs::SetBool(const std::string& key, const bool& value) { SetSecurityValue(key, FormatValue(value)); }
void EncryptedPrefs::SetString(const std::string& key, const std::string& value) { SetSecurityValue(key, value); }
void EncryptedPrefs::SetColour(const std::string& key, const Color& value) {
    SetComponents(key, "rgba", value.ToVector());
}
void EncryptedPrefs::SetVector2(const std::string& key, const Vector2& value) { SetComponents(key, "xy", value); }
void EncryptedPrefs::SetVector3(const std::string& key, const Vector3& value) { SetComponents(key, "xyz", value); }
void EncryptedPrefs::SetVector4(const std::string& key, const Vector4& value) { SetComponents(key, "xyzw", value); }
// Kept as three Euler angles. The prefix separates them from a Vector3 stored under the same key.
void EncryptedPrefs::SetQuaternion(const std::string& key, const Quaternion& value) {
    SetVector3("Quaternion:" + key, ToEuler(value));
}
// Packs the corner into x and y and the size into z and w: a corner of (10, 20) with a size of
// (30, 40) is stored as 10, 20, 30, 40. GetRect unpacks in the same order.
void EncryptedPrefs::SetRect(const std::string& key, const Rect& value) {
    SetVector4("Rect:" + key, {value.Min(), value.Size()});
}

void EncryptedPrefs::SetColour32(const std::string& key, const Colour32& value) {
    SetInt(key + "-r", value.r);
    SetInt(key + "-g", value.g);
    SetInt(key + "-b", value.b);
    SetInt(key + "-a", value.a);
}

// Empty or unparsable text gives no number, so the default covers missing, damaged and wrongly
// typed entries alike. GetFloat and GetBool work the same way.
int EncryptedPrefs::GetInt(const std::string& key, const int& defaultValue) {
    return TryParseInt(GetSecurityValue(key)).value_or(defaultValue);
}
float EncryptedPrefs::GetFloat(const std::string& key, const float& defaultValue) {
    return TryParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}
bool EncryptedPrefs::GetBool(const std::string& key, const bool& defaultValue) {
    return TryParseBool(GetSecurityValue(key)).value_or(defaultValue);
}

// A stored empty text looks like a missing entry, so it also returns the default.
std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string value = GetSecurityValue(key);
    return value.empty() ? defaultValue : value;
}

Color EncryptedPrefs::GetColour(const std::string& key, const Color& defaultValue) {
    const Vector4 value = GetComponents(key, "rgba", defaultValue.ToVector());
    return {value.r, value.g, value.b, value.a};
}

Colour32 EncryptedPrefs::GetColour32(const std::string& key, const Colour32& defaultValue) {
    const auto channel = [&](const char* suffix, uint8_t fallback) {
        return static_cast<uint8_t>(GetInt(key + suffix, fallback));
    };
    return {channel("-r", defaultValue.r), channel("-g", defaultValue.g), channel("-b", defaultValue.b),
            channel("-a", defaultValue.a)};
}

Vector2 EncryptedPrefs::GetVector2(const std::string& key, const Vector2& defaultValue) {
    return GetComponents(key, "xy", defaultValue);
}
Vector3 EncryptedPrefs::GetVector3(const std::string& key, const Vector3& defaultValue) {
    return GetComponents(key, "xyz", defaultValue);
}
Vector4 EncryptedPrefs::GetVector4(const std::string& key, const Vector4& defaultValue) {
    return GetComponents(key, "xyzw", defaultValue);
}

// The default makes the trip through Euler angles as well, because the fallback happens for each
// angle separately.
Quaternion EncryptedPrefs::GetQuaternion(const std::string& key, const Quaternion& defaultValue) {
    return Euler(GetVector3("Quaternion:" + key, ToEuler(defaultValue)));
}

Rect EncryptedPrefs::GetRect(const std::string& key, const Rect& defaultValue) {
    const Vector4 value = GetVector4("Rect:" + key, {defaultValue.Min(), defaultValue.Size()});
    return {value.x, value.y, value.z, value.w};
}

// The word does double duty: it picks the scalar accessors and, as text, becomes part of the
// stored array names. Renaming a type's word in the list would therefore cut off arrays already
// saved.
#define DEFINE_ARRAY_ACCESSORS(Word, Type, zero)                                                     \
    void EncryptedPrefs::Set##Word##Array(const std::string& key, const std::vector<Type>& values) { \
        SetArray<Type>(#Word, key, values, Set##Word);                                               \
    }                                                                                                \
    std::vector<Type> EncryptedPrefs::Get##Word##Array(const std::string& key) {                     \
        return GetArray<Type>(#Word, key, Get##Word, zero);                                          \
    }
ENCRYPTED_PREFS_TYPES(DEFINE_ARRAY_ACCESSORS)

}  // namespace BaseFrame
