/*
 * Formats time spans as clock texts and works out where the game day begins and ends. The longer
 * formats build on the shorter ones, and both day functions rest on StartOfGameDay.
 */
#include "online/TimeTool.h"

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"

namespace Lurewick::TimeTool {
namespace {

// Moving back four hours first puts the early morning into the previous day: 03:30 on the 5th
// becomes 23:30 on the 4th, so the day began at 04:00 on the 4th.
DateTime StartOfGameDay(DateTime now) { return now.AddHours(-StandardDayHour).Date().AddHours(StandardDayHour); }

}  // namespace

std::string ToHHmmss(TimeSpan span) { return Format("{0:00}:{1}", span.Hours(), Tommss(span)); }
std::string Tommss(TimeSpan span) { return Format("{0:00}:{1:00}", span.Minutes(), span.Seconds()); }
// Whole days are counted into the hours: 1 day and 2 hours give 26:00:00, where ToHHmmss gives
// 02:00:00.
std::string ToTotalHHmmss(TimeSpan span) {
    return Format("{0:00}:{1}", TruncateToInt(span.TotalHours()), Tommss(span));
}

std::string ToDDdHHmmss(TimeSpan span) {
    return Format("{0:00}{1} {2}", span.Days(), LocalizeHelper::FromUI("SUI000011"), ToHHmmss(span));
}

std::string ToDDHHmmss(TimeSpan span) { return Format("{0:00}:{1}", span.Days(), ToHHmmss(span)); }

bool IsOverDay(DateTime dateTime) { return dateTime >= StartOfGameDay(NetworkService::Now()); }

DateTime NearestStandardDateTime() { return StartOfGameDay(NetworkService::Now()).AddDays(1); }

}  // namespace Lurewick::TimeTool
