#include "platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include "engine/core/Crypto.h"
#include "engine/core/PerRun.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "platform/SavedRecord.h"

namespace Platform {

using namespace Engine;

namespace {

struct RunPreferences : Engine::Preferences {
    RunPreferences() : Preferences(Files::DataFolder() / "preferences.json") {}
};

struct DeviceRecord {
    std::string identifier;
    FIELDS(identifier);
};

/// The language and the country of a name such as "en_US.UTF-8".
std::pair<std::string, std::string> Locale() {
    std::string name = Settings::GetString("device.locale");
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && name.empty()) name = value;
    const auto parts = Split(name.substr(0, name.find_first_of(".@")), '_');
    if (parts.size() < 2) return {"en", "US"};  // "C", "POSIX" or nothing
    return {parts[0], parts[1]};
}

utsname System() {
    utsname system{};
    uname(&system);
    return system;
}

}  // namespace

Engine::Preferences& Preferences() { return PerRun<RunPreferences>(); }

std::filesystem::path ServiceFile(std::string_view name) {
    return Files::Inside(Files::DataFolder() / "platform", name);
}

namespace Device {

std::string Identifier() {
    SavedRecord<DeviceRecord> device("device.json");
    if (device.identifier.empty()) {
        device.identifier = Crypto::ToHex(Crypto::RandomBytes(16));
        device.Save();
    }
    return device.identifier;
}

std::string Language() { return Locale().first; }
std::string Country() { return Locale().second; }
bool HasNetwork() { return !Settings::GetBool("device.offline"); }
std::string OperatingSystem() { return std::string(System().sysname) + " " + System().release; }
std::string Model() { return std::string(System().sysname) + " desktop"; }
std::string Processor() { return System().machine; }
int MemoryMegabytes() { return SDL_GetSystemRAM(); }

}  // namespace Device
}  // namespace Platform
