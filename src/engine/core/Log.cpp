/*
 * Passes each line to one process-wide sink, or prints it to standard error while no sink is set.
 * Writing and replacing the sink take the same lock, so lines from several threads come out one
 * after another.
 */
#include "engine/core/Log.h"

#include "engine/core/DateTime.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Engine::Log {
namespace {

struct State {
    std::recursive_mutex mutex;  // a sink may log
    Sink sink;
};

State& Shared() {
    static auto* state = new State;  // never destroyed, so that destructors may log at exit
    return *state;
}

void WriteToStandardError(Level level, std::string_view message) {
    const char* name = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
    // The precision bounds the print, since a string_view need not end in a zero.
    std::fprintf(stderr, "%s [%s] %.*s\n", DateTime::Now().ToString("HH:mm:ss.fff").c_str(), name,
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Write(Level level, std::string_view message) {
    // Held while the sink runs, so a slow sink holds up other threads that log.
    const std::lock_guard lock(Shared().mutex);
    if (Shared().sink)
        Shared().sink(level, message);
    else
        WriteToStandardError(level, message);
}

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

Sink SetSink(Sink sink) {
    const std::lock_guard lock(Shared().mutex);
    return std::exchange(Shared().sink, std::move(sink));
}

ScopedSink::ScopedSink(Sink sink) : _previous(SetSink(std::move(sink))) {}
// Brings back the sink found at construction, so nested scopes must end in reverse order.
ScopedSink::~ScopedSink() { SetSink(std::move(_previous)); }

}  // namespace Engine::Log
