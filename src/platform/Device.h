#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Preferences.h"

/// The phone's services in desktop form. They are local stand-ins: none of them contacts anything.
namespace Platform {

/// The application's package identifier, by which the stores and the games service know it.
inline constexpr std::string_view ApplicationId = "com.zivavurevar.lurewickm";

/// The phone platform whose services these stand in for; the game tells the servers the same.
inline constexpr std::string_view RuntimePlatform = "Android";

/// The application's plain preference store, in the data folder.
Engine::Preferences& Preferences();

/// What the game asks about the machine that it runs on.
namespace Device {

/// Made up at first use and kept in the data folder, so each data folder is a device of its own.
std::string Identifier();

/// Asks for the advertising id, the setting "device.advertising_id", which arrives a frame later. False, and no call,
/// while the setting is empty: the device then has no advertising service to ask.
bool RequestAdvertisingId(std::function<void(const std::string&)> done);

/// From the setting "device.locale" (such as "ko_KR") or, while that is empty, from the user's locale. A locale that
/// names only its language (such as "ko") is in the country where that language is most spoken.
std::string Language();
std::string Country();

/// A desktop can always reach itself, where the servers run by default. The setting "device.offline" pretends
/// otherwise.
bool HasNetwork();

std::string OperatingSystem();
std::string Model();
std::string Processor();
int MemoryMegabytes();

// What the graphics context offers: the current one, so these are 0 or false before the window has opened.

/// The graphics card's own memory; 0 where the driver does not say, as with software rendering and memory shared
/// with the system.
int GraphicsMemoryMegabytes();
/// The shading language's version as a number: 30 for GLSL ES 3.00, 32 for 3.20.
int ShaderLevel();
/// Depth textures, which shadows are drawn with.
bool SupportsShadows();
/// The engine's release and the SDL library under it.
std::string EngineVersion();

}  // namespace Device
}  // namespace Platform
