/*
 * Answers who and where the device is by reading the platform layer, with two desktop settings
 * able to supply the Wi-Fi address and the SIM country. The identifier is handed to a callback,
 * because the advertising id is requested and its answer comes through a callback of its own; the
 * other queries return directly. Nearly everything here is stateless; the one value written is a
 * generated UUID in the plain preferences.
 */
#include "BaseFrame/services/DeviceIdentity.h"

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "platform/Device.h"

namespace BaseFrame {

using namespace Engine;
namespace Device = Platform::Device;

void DeviceUniqueIdentifier::GetUniqueIdentifier(const UniqueIdentifierDelegate& callback) {
    GetAndroidIdentifier(callback);
}

// Tries the sources in order and stops at the first that serves. A usable Wi-Fi address calls back
// before this method returns. The device's own identifier covers two separate failures: an
// advertising id that arrives empty, and a request that returns false. The inner lambda holds a
// copy of the callback, so it does not depend on the caller's object still existing when the
// answer comes.
void DeviceUniqueIdentifier::GetAndroidIdentifier(const UniqueIdentifierDelegate& callback) {
    const std::string address = Settings::GetString("device.wifi_address");
    if (!address.empty() && address != UnsupportMacAddress) return callback(ToMd5(address));
    const auto answered = Device::RequestAdvertisingId([callback](const std::string& advertisingId) {
        callback(!advertisingId.empty() ? advertisingId : Device::Identifier());
    });
    if (!answered) callback(Device::Identifier());
}
std::string DeviceUniqueIdentifier::ToMd5(std::string_view s) { return Crypto::ToHex(Crypto::Md5(s)); }

std::string DetecteISOCode::GetLanguageCode() {
    const std::string language = Device::Language();
    Log::Info("Android lang: " + language);
    return language;
}

// An empty SIM country means there is none and lets the locale decide. Both routes end in lower
// case, so callers can compare the result without regard to its source.
std::string DetecteISOCode::GetCountryCode() {
    if (std::string sim = GetSimCountryCode(); !sim.empty()) return sim;
    const std::string country = Device::Country();
    Log::Info("Android Country: " + country);
    return ToLower(country);
}

std::string DetecteISOCode::GetSimCountryCode() {
    const std::string country = Settings::GetString("device.sim_country");
    if (!country.empty()) Log::Info("Android U-SIM Country: " + country);
    return ToLower(country);
}

std::string SystemInformation::USER_ID() {
    constexpr size_t Length = 12;
    const std::string id = ToUpper(UDID());
    // Keeps the last 12 characters. The min stops the unsigned subtraction from wrapping on a
    // short identifier: 40 characters start at 28, while 8 characters start at 0 and are kept
    // whole.
    return id.substr(id.size() - std::min(id.size(), Length));
}

// The first call creates the id and saves it at once; later calls read the same one back. Clearing
// the preferences therefore gives the device a new UUID.
std::string SystemInformation::GetUUID() {
    const std::string key = "UUID";
    auto& preferences = Platform::Preferences();
    if (preferences.GetString(key).empty()) {
        preferences.SetString(key, ReplaceAll(Crypto::NewUuid(), "-", ""));
        preferences.Save();
    }
    return preferences.GetString(key);
}

std::string SystemInformation::UDID() { return Device::Identifier(); }
std::string SystemInformation::Language() { return Device::Language(); }
std::string SystemInformation::Platform() { return std::string(::Platform::RuntimePlatform); }
std::string SystemInformation::OSName() { return Device::OperatingSystem(); }
int SystemInformation::GraphicsMemorySize() { return Device::GraphicsMemoryMegabytes(); }
int SystemInformation::SystemMemorySize() { return Device::MemoryMegabytes(); }
std::string SystemInformation::ProcessorType() { return Device::Processor(); }
int SystemInformation::ShaderLevel() { return Device::ShaderLevel(); }
bool SystemInformation::FlagShadow() { return Device::SupportsShadows(); }
std::string SystemInformation::EngineVersion() { return Device::EngineVersion(); }
std::string SystemInformation::DeviceModel() { return ReplaceAll(Device::Model(), " ", "_"); }

}  // namespace BaseFrame
