#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace BaseFrame {

using UniqueIdentifierDelegate = std::function<void(const std::string&)>;

/// The identifier that becomes the player's default user id.
class DeviceUniqueIdentifier {
public:
    /// A desktop has neither a Wi-Fi address worth trusting nor an advertising id, so this is the device's own
    /// identifier.
    static void GetUniqueIdentifier(const UniqueIdentifierDelegate& callback);
    static std::string ToMd5(std::string_view s);
};

/// The device's language and country, as lower-case ISO codes.
class DetecteISOCode {
public:
    static std::string GetLanguageCode();
    /// The mobile network's country where there is one, else the locale's.
    static std::string GetCountryCode();
    /// A desktop has no SIM card; the setting "device.sim_country" stands in for one.
    static std::string GetSimCountryCode();
};

class SystemInformation {
public:
    static constexpr std::string_view AndroidPlatform = "Android";
    static constexpr std::string_view IPhonePlatform = "IPhonePlayer";

    static std::string USER_ID();
    static std::string UDID();
    /// Made up once and kept in the plain preferences.
    static std::string GetUUID();
    static std::string Language();
    /// The platform that the desktop services stand in for.
    static std::string Platform();
    static std::string OSName();
    /// Megabytes; 0 where the graphics driver does not say.
    static int GraphicsMemorySize();
    static int SystemMemorySize();
    static std::string ProcessorType();
    /// 30 for GLSL ES 3.00; 0 before the window has opened.
    static int ShaderLevel();
    static bool FlagShadow();
    static std::string EngineVersion();
    static std::string DeviceModel();
    static bool IsCountry(std::string_view language) { return Language() == language; }
    static bool IsAndroid() { return Platform() == AndroidPlatform; }
    static bool IsIPhone() { return Platform() == IPhonePlatform; }
    static bool IsMobileDevice() { return IsAndroid() || IsIPhone(); }
};

}  // namespace BaseFrame
