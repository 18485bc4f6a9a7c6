#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Preferences.h"

/// The phone's services in desktop form. They are local stand-ins: none of them contacts anything.
namespace Platform {

/// The application's package identifier, by which the stores and the games service know it.
inline constexpr std::string_view ApplicationId = "com.zivavurevar.lurewickm";

/// The application's plain preference store, in the data folder.
Engine::Preferences& Preferences();

/// What the game asks about the machine that it runs on.
namespace Device {

/// Made up at first use and kept in the data folder, so each data folder is a device of its own.
std::string Identifier();

/// From the setting "device.locale" (such as "ko_KR") or, while that is empty, from the user's locale.
std::string Language();
std::string Country();

/// A desktop can always reach itself, where the servers run by default. The setting "device.offline" pretends
/// otherwise.
bool HasNetwork();

std::string OperatingSystem();
std::string Model();
std::string Processor();
int MemoryMegabytes();

}  // namespace Device
}  // namespace Platform
