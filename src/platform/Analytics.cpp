/*
 * Writes the run's events to a text file and holds its crash keys in memory. Record appends a line
 * to the EventLog stream and Recorded reads the same path back, while crash keys stay in a map
 * that neither of them touches.
 */
#include "platform/Analytics.h"

#include <fmt/format.h>

#include <fstream>
#include <map>

#include "engine/core/PerRun.h"
#include "platform/SavedRecord.h"

namespace Platform::Analytics {
namespace {

struct EventLog {
    EventLog() {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        // Opening without the append flag empties a file left by an earlier run.
        file.open(path);
    }

    std::filesystem::path path = ServiceFile("events.log");
    std::ofstream file;
};

struct CrashKeys : std::map<std::string, std::string> {};

}  // namespace

void SetCrashKey(const std::string& key, std::string value) { Engine::PerRun<CrashKeys>()[key] = std::move(value); }
std::string CrashKey(const std::string& key) { return Engine::PerRun<CrashKeys>()[key]; }

void Record(std::string_view service, std::string_view event, const Values& values) {
    std::string line = fmt::format("{} {}", service, event);
    for (const auto& [key, value] : values) line += fmt::format(" {}={}", key, value);
    // std::endl flushes, so Recorded finds the line although it reads through a second stream.
    Engine::PerRun<EventLog>().file << line << std::endl;
}

std::vector<std::string> Recorded() {
    std::vector<std::string> lines;
    std::ifstream file(Engine::PerRun<EventLog>().path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

}  // namespace Platform::Analytics
