#pragma once

#include <functional>
#include <string_view>

/// The process-wide log. Safe to use from any thread.
namespace Engine::Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// Sends every later line to `sink` (an empty one means standard error) and returns the sink that it replaces.
Sink SetSink(Sink sink);

/// Replaces the sink for as long as it lives.
class ScopedSink {
public:
    explicit ScopedSink(Sink sink);
    ~ScopedSink();
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;

private:
    Sink _previous;
};

}  // namespace Engine::Log
