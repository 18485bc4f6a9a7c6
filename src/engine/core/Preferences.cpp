/*
 * Holds the texts in a map that is read from the file once, on construction, and written back
 * whole by Save. Integers are stored as decimal text, so the string and integer methods share the
 * same keys.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    const auto text = Files::TryRead(_file);
    if (!text) return;
    // A damaged file is left on disk until Save writes over it.
    if (auto values = TryFromJson<decltype(_values)>(*text))
        _values = std::move(*values);
    else
        Log::Warning(_file.string() + " is damaged; starting with no preferences");
}

bool Preferences::HasKey(const std::string& key) const { return _values.contains(key); }

std::string Preferences::GetString(const std::string& key, std::string fallback) const {
    const auto found = _values.find(key);
    return found == _values.end() ? fallback : found->second;
}

void Preferences::SetString(const std::string& key, std::string value) { _values[key] = std::move(value); }
int Preferences::GetInt(const std::string& key, int fallback) const {
    // Text that TryParseInt turns down gives the fallback, not an error.
    return TryParseInt(GetString(key)).value_or(fallback);
}
void Preferences::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void Preferences::DeleteKey(const std::string& key) { _values.erase(key); }
void Preferences::DeleteAll() { _values.clear(); }

void Preferences::Save() {
    // Catches std::runtime_error, which includes std::filesystem::filesystem_error; other
    // exceptions reach the caller.
    try {
        Files::WriteAtomic(_file, ToJson(_values));
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
}

}  // namespace Engine
