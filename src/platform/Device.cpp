#include "platform/Device.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <sys/utsname.h>
#include <unicode/locid.h>

#include <fstream>

#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/PerRun.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/scene/Runtime.h"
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

/// Where a locale names no language (the system's own "C" and "POSIX", or nothing), or names one without a country
/// that the locale data does not know.
constexpr const char* DefaultLanguage = "en";
constexpr const char* DefaultCountry = "US";

/// The country that the locale data gives a language named alone ("KR" for "ko"); empty for a language that it
/// does not know.
std::string UsualCountry(const std::string& language) {
    icu::Locale locale(language.c_str());
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    return U_SUCCESS(status) && !locale.isBogus() ? locale.getCountry() : "";
}

/// The language and the country of a name such as "en_US.UTF-8", or "ko" alone.
std::pair<std::string, std::string> Locale() {
    std::string name = Settings::GetString("device.locale");
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && name.empty()) name = value;
    const auto parts = Split(name.substr(0, name.find_first_of(".@")), '_');
    const std::string& language = parts.front();
    if (language.empty() || language == "C" || language == "POSIX") return {DefaultLanguage, DefaultCountry};
    if (parts.size() >= 2) return {language, parts[1]};
    const std::string country = UsualCountry(language);
    return {language, country.empty() ? DefaultCountry : country};
}

/// Vendor extensions that report the card's memory, in kilobytes.
constexpr GLenum TotalMemoryNvx = 0x9048;
constexpr int KilobytesPerMegabyte = 1024;
constexpr int64_t BytesPerMegabyte = 1 << 20;
constexpr int FirstShadowsVersion = 3;
constexpr int ShaderLevelPerMajor = 10;

bool HasGraphicsContext() { return SDL_GL_GetCurrentContext() != nullptr; }

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

/// The first "major.minor" in a version string such as "OpenGL ES GLSL ES 3.20 Mesa 22.3.6".
std::pair<int, int> GlVersion(GLenum name) {
    int major = 0, minor = 0;
    const std::string text = GlString(name);
    const auto digit = text.find_first_of("0123456789");
    if (digit != std::string::npos) std::sscanf(text.c_str() + digit, "%d.%d", &major, &minor);
    return {major, minor};
}

/// The drivers that publish it in the system's device tree.
int SysfsVideoMegabytes() {
    std::error_code unreadable;
    for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", unreadable)) {
        std::ifstream file(card.path() / "device" / "mem_info_vram_total");
        int64_t bytes = 0;
        if (file >> bytes && bytes > 0) return static_cast<int>(bytes / BytesPerMegabyte);
    }
    return 0;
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

bool RequestAdvertisingId(std::function<void(const std::string&)> done) {
    const std::string id = Settings::GetString("device.advertising_id");
    if (id.empty()) return false;
    Timer::After(0, Runtime::Token(), [done, id] { done(id); }, TimeMode::Unscaled);
    return true;
}

std::string Language() { return Locale().first; }
std::string Country() { return Locale().second; }
bool HasNetwork() { return !Settings::GetBool("device.offline"); }
std::string OperatingSystem() { return std::string(System().sysname) + " " + System().release; }
std::string Model() { return std::string(System().sysname) + " desktop"; }
std::string Processor() { return System().machine; }
int MemoryMegabytes() { return SDL_GetSystemRAM(); }

int GraphicsMemoryMegabytes() {
    if (!HasGraphicsContext()) return 0;
    if (GlString(GL_EXTENSIONS).find("GL_NVX_gpu_memory_info") != std::string::npos) {
        GLint kilobytes = 0;
        glGetIntegerv(TotalMemoryNvx, &kilobytes);
        if (kilobytes > 0) return kilobytes / KilobytesPerMegabyte;
    }
    return SysfsVideoMegabytes();
}

int ShaderLevel() {
    if (!HasGraphicsContext()) return 0;
    const auto [major, minor] = GlVersion(GL_SHADING_LANGUAGE_VERSION);
    // "3.20": the minor version has two digits, of which the first counts.
    return major * ShaderLevelPerMajor + (minor >= ShaderLevelPerMajor ? minor / ShaderLevelPerMajor : minor);
}

bool SupportsShadows() { return HasGraphicsContext() && GlVersion(GL_VERSION).first >= FirstShadowsVersion; }

std::string EngineVersion() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    return Format("{0} (SDL {1}.{2}.{3})", LUREWICK_ENGINE_VERSION, sdl.major, sdl.minor, sdl.patch);
}

}  // namespace Device
}  // namespace Platform
