#pragma once

#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/core/DateTime.h"

/// Clock texts, and the game day of the server's clock.
namespace Lurewick::TimeTool {

/// The hour at which a game day begins.
inline constexpr int StandardDayHour = 4;

/// These two leave out what is above their largest unit.
std::string ToHHmmss(TimeSpan span);
std::string Tommss(TimeSpan span);
std::string ToTotalHHmmss(TimeSpan span);
/// "02d 03:04:05", with the day unit of the present language.
std::string ToDDdHHmmss(TimeSpan span);
std::string ToDDHHmmss(TimeSpan span);

/// Whether the moment lies in the present game day or later.
bool IsOverDay(DateTime dateTime);
/// When the next game day begins.
DateTime NearestStandardDateTime();

}  // namespace Lurewick::TimeTool
