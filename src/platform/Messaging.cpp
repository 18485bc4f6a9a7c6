/*
 * Derives a push token from the device identifier and turns subscriptions and permission requests
 * into analytics records; its one stored setting decides whether a token is handed out.
 */
#include "platform/Messaging.h"

#include "engine/async/Time.h"
#include "platform/Analytics.h"
#include "platform/Device.h"

namespace Platform::Messaging {
namespace {
constexpr const char* RegistrationKey = "messaging.automatic";
}

void OnToken(const Engine::Owner& owner, std::function<void(const std::string&)> received) {
    if (!RegistersAutomatically()) return;
    // Not the identifier itself, which signs a guest in.
    const std::string token = "local-" + std::to_string(std::hash<std::string>()(Device::Identifier()) % 1'000'000'007);
    // The zero delay keeps the callback from running inside OnToken itself.
    Engine::Timer::After(0, owner, [=] { received(token); }, Engine::TimeMode::Unscaled);
}

void SubscribeToTopic(const std::string& topic) { Analytics::Record("messaging", "subscribe", {{"topic", topic}}); }

void RequestPermission() { Analytics::Record("messaging", "permission"); }

// A preference not yet written reads as 1, so registration is on until it is switched off.
bool RegistersAutomatically() { return Preferences().GetInt(RegistrationKey, 1) != 0; }

void SetRegistersAutomatically(bool on) {
    Preferences().SetInt(RegistrationKey, on);
    Preferences().Save();
}

}  // namespace Platform::Messaging
