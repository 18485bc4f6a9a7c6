#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"

namespace BaseFrame {

/// A colour with one byte a channel.
struct Colour32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour32&) const = default;
};

/// Preferences that can be neither read nor edited by hand: a key is stored as a digest, a value encrypted together
/// with its own digest. An entry that is damaged in any way reads as missing. Every write reaches the disk at once.
class EncryptedPrefs {
public:
    /// Goes in front of every key before it is hashed; empty, so that every build reads the same entries.
    static inline std::string UniqueId;

    static std::string MakeHash(std::string_view original);
    /// Bytes to bytes, under the derived key. What does not decrypt gives no bytes.
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes);
    /// Text to Base64 and back. What does not decrypt gives the empty text.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view base64);

    static void SetSecurityValue(const std::string& key, const std::string& value);
    static std::string GetSecurityValue(const std::string& key);
    /// Removes the one entry of that key; components and array elements have keys of their own.
    static void DeleteKey(const std::string& key);
    /// Clears the whole preference store, plain entries included.
    static void DeleteAll();
    static void Save();

    // For each type: SetInt, GetInt, SetIntArray, GetIntArray, and so on.
#define ENCRYPTED_PREFS_ACCESSORS(Word, Type, zero)                                        \
    static void Set##Word(const std::string& key, const Type& value);                      \
    static Type Get##Word(const std::string& key, const Type& defaultValue = zero);        \
    static void Set##Word##Array(const std::string& key, const std::vector<Type>& values); \
    static std::vector<Type> Get##Word##Array(const std::string& key);

    // clang-format off
#define ENCRYPTED_PREFS_TYPES(each)                          \
    each(Int, int, 0)                                        \
    each(Float, float, 0)                                    \
    each(String, std::string, {})                            \
    each(Bool, bool, false)                                  \
    each(Colour, Engine::Color, Engine::Color::Clear())      \
    each(Colour32, Colour32, {})                             \
    each(Vector2, Engine::Vector2, {})                       \
    each(Vector3, Engine::Vector3, {})                       \
    each(Vector4, Engine::Vector4, {})                       \
    each(Quaternion, Engine::Quaternion, Engine::NoRotation) \
    each(Rect, Engine::Rect, {})
    // clang-format on

    ENCRYPTED_PREFS_TYPES(ENCRYPTED_PREFS_ACCESSORS)
#undef ENCRYPTED_PREFS_ACCESSORS
};

}  // namespace BaseFrame
