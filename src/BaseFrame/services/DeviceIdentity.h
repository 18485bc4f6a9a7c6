#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace BaseFrame {

using UniqueIdentifierDelegate = std::function<void(const std::string&)>;

/// The identifier that becomes the player's default user id: the digest of the Wi-Fi address, else the advertising
/// id, else the device's own identifier.
class DeviceUniqueIdentifier {
public:
    /// What a phone reports in place of its real Wi-Fi address.
    static constexpr std::string_view UnsupportMacAddress = "02:00:00:00:00:00";

    static void GetUniqueIdentifier(const UniqueIdentifierDelegate& callback);
    /// The desktop's Wi-Fi address and advertising id are the settings "device.wifi_address" and
    /// "device.advertising_id", both empty by default, so that each data folder is a device of its own.
    static void GetAndroidIdentifier(const UniqueIdentifierDelegate& callback);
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
