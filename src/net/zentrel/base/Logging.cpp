#include "net/zentrel/base/Logging.h"

#include <strings.h>

#include <iostream>

#include "net/zentrel/base/Utility.h"

namespace Zentrel {
namespace {

using TextEvent = Event<const std::string&>;

/// Never destroyed, because threads and static destructors log until the very end.
TextEvent& NewLogEvent(std::string_view prefix, TextEvent& engineLog) {
    auto& event = *new TextEvent;
    event.Subscribe([prefix](const std::string& message) { fmt::print("{}{}\n", prefix, message); });
    event.Subscribe([&engineLog](const std::string& message) { engineLog.Raise(message); });
    return event;
}

std::string DottedName(const std::type_info& type) {
    std::string name = TypeName(type);
    for (size_t at = 0; (at = name.find("::", at)) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

std::string WithException(std::string_view message, const std::exception& exception) {
    return fmt::format("{} {}: {}", message, DottedName(typeid(exception)), exception.what());
}

}  // namespace

EngineDebugLog& EngineDebugLog::Instance() {
    static auto& instance = *new EngineDebugLog;
    return instance;
}

TextEvent& CoreLogging::OnInfoLog() {
    static TextEvent& event = NewLogEvent("[INFO] ", EngineDebugLog::Instance().Log);
    return event;
}

TextEvent& CoreLogging::OnWarningLog() {
    static TextEvent& event = NewLogEvent("[WARNING] ", EngineDebugLog::Instance().LogWarning);
    return event;
}

TextEvent& CoreLogging::OnErrorLog() {
    static TextEvent& event = NewLogEvent("[ERROR] ", EngineDebugLog::Instance().LogError);
    return event;
}

void IEngineLogger::Warning(const std::exception& exception, std::string_view message) {
    Log(LogLevel::Warning, WithException(message, exception));
}

void IEngineLogger::Error(const std::exception& exception, std::string_view message) {
    Log(LogLevel::Error, WithException(message, exception));
}

TypeBoundEngineLogger::TypeBoundEngineLogger(const std::type_info* forType)
    : forType(forType), forTypeString(forType ? DottedName(*forType) + " " : "") {}

TextWriterEngineLogger::TextWriterEngineLogger(std::ostream& textWriter)
    : TextWriterEngineLogger([&textWriter]() -> std::ostream& { return textWriter; }) {}

TextWriterEngineLogger::TextWriterEngineLogger(Provider textWriterProvider, const std::type_info* forType)
    : TypeBoundEngineLogger(forType),
      textWriterProvider(PreValidations::CheckNotNull(std::move(textWriterProvider), "textWriterProvider")) {}

std::shared_ptr<IEngineLogger> TextWriterEngineLogger::ForType(const std::type_info& type) {
    return IsBoundTo(type) ? shared_from_this() : std::make_shared<TextWriterEngineLogger>(textWriterProvider, &type);
}

void TextWriterEngineLogger::Log(LogLevel severity, const std::string& message) {
    constexpr std::string_view Letters = "DIWE";
    const auto now = DateTime::Now().Split();
    textWriterProvider() << fmt::format("{}{:02}{:02} {:02}:{:02}:{:02}.{:06} {}{}\n",
                                        Letters.at(static_cast<size_t>(severity)), now.Month, now.Day, now.Hour,
                                        now.Minute, now.Second, now.Microsecond, forTypeString, message);
}

ConsoleEngineLogger::ConsoleEngineLogger(const std::type_info* forType)
    : TextWriterEngineLogger([]() -> std::ostream& { return std::cerr; }, forType) {}

std::shared_ptr<IEngineLogger> ConsoleEngineLogger::ForType(const std::type_info& type) {
    return IsBoundTo(type) ? shared_from_this() : std::make_shared<ConsoleEngineLogger>(&type);
}

std::shared_ptr<IEngineLogger> EngineDebugLogger::ForType(const std::type_info& type) {
    return IsBoundTo(type) ? shared_from_this() : std::make_shared<EngineDebugLogger>(&type);
}

void EngineDebugLogger::Log(LogLevel severity, const std::string& message) {
    const auto& engine = EngineDebugLog::Instance();
    const TextEvent* log = &engine.Log;
    if (severity == LogLevel::Warning) log = &engine.LogWarning;
    if (severity == LogLevel::Error) log = errorToWarn ? &engine.LogWarning : &engine.LogError;
    log->Raise(forTypeString + message);
}

LogLevelFilterEngineLogger::LogLevelFilterEngineLogger(std::shared_ptr<IEngineLogger> logger, LogLevel defaultLogLevel,
                                                       bool fromEnvironmentVariable)
    : innerLogger(PreValidations::CheckNotNull(std::move(logger), "logger")),
      logLevel(GetLogLevelFromEnvironment(defaultLogLevel, fromEnvironmentVariable)) {}

LogLevel LogLevelFilterEngineLogger::GetLogLevelFromEnvironment(LogLevel defaultLogLevel,
                                                                bool fromEnvironmentVariable) {
    const char* verbosity = fromEnvironmentVariable ? std::getenv(CoreVerbosityEnvVarName) : nullptr;
    if (!verbosity) return defaultLogLevel;
    if (strcasecmp(verbosity, "DEBUG") == 0) return LogLevel::Debug;
    if (strcasecmp(verbosity, "INFO") == 0) return LogLevel::Info;
    if (strcasecmp(verbosity, "ERROR") == 0) return LogLevel::Error;
    return defaultLogLevel;
}

std::shared_ptr<IEngineLogger> LogLevelFilterEngineLogger::ForType(const std::type_info& type) {
    auto bound = innerLogger->ForType(type);
    if (bound == innerLogger) return shared_from_this();
    return std::make_shared<LogLevelFilterEngineLogger>(std::move(bound), logLevel);
}

void LogLevelFilterEngineLogger::Log(LogLevel severity, const std::string& message) {
    if (logLevel <= severity) innerLogger->Log(severity, message);
}

std::shared_ptr<IEngineLogger> NullEngineLogger::DefaultInstance() {
    static const auto instance = std::make_shared<NullEngineLogger>();
    return instance;
}

}  // namespace Zentrel
