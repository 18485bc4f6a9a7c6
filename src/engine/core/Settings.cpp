/*
 * Holds the settings as one flat map from dotted keys to text, behind a mutex. The first use reads
 * config/local.json under the project root; Load and Set then lay values over it, and Reset goes
 * back to that file alone. The typed getters parse the text on each call.
 */
#include "engine/core/Settings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Text.h"

#include <map>
#include <mutex>

namespace Engine::Settings {
namespace {

using Values = std::map<std::string, std::string>;

// {"a": {"b": 1}} becomes the key "a.b" with the text "1". Keys already in values are replaced and
// the others stay, which lets one file overlay another.
void Flatten(const JsonValue& object, const std::string& prefix, Values& values) {
    for (const JsonValue& member : object.Members()) {
        const std::string key = prefix + member.Key();
        switch (member.GetKind()) {
            case JsonValue::Kind::Object: Flatten(member, key + ".", values); break;
            case JsonValue::Kind::Bool: values[key] = member.AsBool() ? "true" : "false"; break;
            case JsonValue::Kind::Integer: values[key] = std::to_string(member.AsInteger()); break;
            // AsString throws for what is not a string, so null, arrays and numbers of kind Real
            // are refused here.
            default: values[key] = member.AsString();
        }
    }
}

void ReadInto(Values& values, const std::filesystem::path& file) {
    try {
        Flatten(JsonValue::Parse(Files::Read(file)), "", values);
    } catch (const JsonError& error) {
        // The parser sees only text, so the path is added here.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

Values Defaults() {
    Values values;
    ReadInto(values, Files::ProjectRoot() / "config/local.json");
    return values;
}

struct State {
    std::mutex mutex;
    Values values = Defaults();
};

State& Shared() {
    // If Defaults throws, the static stays unmade and the next call tries again.
    static State state;
    return state;
}

template <class T>
T Required(const std::optional<T>& value, const std::string& key, const char* expected) {
    if (!value) throw std::runtime_error("The setting \"" + key + "\" must be " + expected);
    return *value;
}

}  // namespace

void Load(const std::filesystem::path& file) {
    const std::lock_guard lock(Shared().mutex);
    ReadInto(Shared().values, file);
}

void Set(const std::string& key, std::string value) {
    const std::lock_guard lock(Shared().mutex);
    Shared().values[key] = std::move(value);
}

void Reset() {
    const std::lock_guard lock(Shared().mutex);
    // Defaults finishes before the assignment, so a failed read keeps the present values.
    Shared().values = Defaults();
}

bool Has(const std::string& key) {
    const std::lock_guard lock(Shared().mutex);
    return Shared().values.contains(key);
}

std::string GetString(const std::string& key) {
    const std::lock_guard lock(Shared().mutex);
    const auto found = Shared().values.find(key);
    if (found == Shared().values.end())
        throw std::runtime_error("The setting \"" + key + "\" is missing; add it to config/local.json");
    // Returned as a copy, since another thread may change the map once the lock is released.
    return found->second;
}

int GetInt(const std::string& key) { return Required(TryParseInt(GetString(key)), key, "a whole number"); }
bool GetBool(const std::string& key) { return Required(TryParseBool(GetString(key)), key, "true or false"); }

}  // namespace Engine::Settings
