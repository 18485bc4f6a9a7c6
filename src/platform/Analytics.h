#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Analytics, attribution and crash reporting. This stand-in sends nothing: each call becomes a line of
/// platform/events.log in the data folder, which holds the present run only.
namespace Platform::Analytics {

using Values = std::vector<std::pair<std::string, std::string>>;

void Record(std::string_view service, std::string_view event, const Values& values = {});
/// What a crash report would carry; only the latest value of a key is kept, and none is logged.
void SetCrashKey(const std::string& key, std::string value);
std::string CrashKey(const std::string& key);
/// The lines of this run: "service event key=value ...".
std::vector<std::string> Recorded();

}  // namespace Platform::Analytics
