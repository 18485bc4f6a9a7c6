#pragma once

#include <fmt/format.h>

#include <atomic>
#include <climits>
#include <iosfwd>
#include <typeinfo>

#include "net/zentrel/base/Event.h"

namespace Zentrel {

/// The log of the engine that hosts the framework, which subscribes here. Without a host it is silent.
struct EngineDebugLog {
    static EngineDebugLog& Instance();

    Event<const std::string&> Log;
    Event<const std::string&> LogWarning;
    Event<const std::string&> LogError;
};

enum class LoggingLevel { Debug, Info, Warning, Error, Nothing };

/// The framework's own log. At first each message goes to the standard output and to the EngineDebugLog. It does not
/// filter: callers ask IsEnabled.
namespace CoreLogging {

Event<const std::string&>& OnInfoLog();
Event<const std::string&>& OnWarningLog();
Event<const std::string&>& OnErrorLog();

inline std::atomic<LoggingLevel> CurrentLogLevel = LoggingLevel::Info;
inline bool IsEnabled(LoggingLevel level) { return CurrentLogLevel <= level; }

inline void LogInfo(const std::string& value) { OnInfoLog().Raise(value); }
inline void LogWarning(const std::string& value) { OnWarningLog().Raise(value); }
inline void LogError(const std::string& value) { OnErrorLog().Raise(value); }

}  // namespace CoreLogging

enum class LogLevel { Debug, Info, Warning, Error, Off = INT_MAX };

/// A logger that can be bound to a class, whose name then begins each message. Always held by a shared_ptr.
/// With arguments the message is a format: Info("{0} joined", name).
class IEngineLogger : public std::enable_shared_from_this<IEngineLogger> {
public:
    virtual ~IEngineLogger() = default;

    template <class T>
    std::shared_ptr<IEngineLogger> ForType() {
        return ForType(typeid(T));
    }
    virtual std::shared_ptr<IEngineLogger> ForType(const std::type_info& type) = 0;
    virtual void Log(LogLevel severity, const std::string& message) = 0;

    void Debug(std::string_view message, const auto&... args) { Log(LogLevel::Debug, Fill(message, args...)); }
    void Info(std::string_view message, const auto&... args) { Log(LogLevel::Info, Fill(message, args...)); }
    void Warning(std::string_view message, const auto&... args) { Log(LogLevel::Warning, Fill(message, args...)); }
    void Error(std::string_view message, const auto&... args) { Log(LogLevel::Error, Fill(message, args...)); }
    void Warning(const std::exception& exception, std::string_view message);
    void Error(const std::exception& exception, std::string_view message);

private:
    static std::string Fill(std::string_view message) { return std::string(message); }
    static std::string Fill(std::string_view format, const auto& first, const auto&... rest) {
        return fmt::format(fmt::runtime(format), first, rest...);
    }
};

/// What the loggers that write a class's name have in common.
class TypeBoundEngineLogger : public IEngineLogger {
public:
    const std::type_info* AssociatedType() const { return forType; }

protected:
    explicit TypeBoundEngineLogger(const std::type_info* forType);
    bool IsBoundTo(const std::type_info& type) const { return forType && *forType == type; }

    const std::type_info* forType;
    std::string forTypeString;
};

/// Writes lines such as "I0214 09:05:07.123456 Zentrel.Realtime.RtClient connected".
class TextWriterEngineLogger : public TypeBoundEngineLogger {
public:
    using Provider = std::function<std::ostream&()>;
    static constexpr std::string_view DateTimeFormatString = "MMdd HH:mm:ss.ffffff";

    explicit TextWriterEngineLogger(std::ostream& textWriter);
    explicit TextWriterEngineLogger(Provider textWriterProvider, const std::type_info* forType = nullptr);

    using IEngineLogger::ForType;
    std::shared_ptr<IEngineLogger> ForType(const std::type_info& type) override;
    void Log(LogLevel severity, const std::string& message) override;

private:
    Provider textWriterProvider;
};

/// Writes to the standard error stream.
class ConsoleEngineLogger : public TextWriterEngineLogger {
public:
    explicit ConsoleEngineLogger(const std::type_info* forType = nullptr);

    using IEngineLogger::ForType;
    std::shared_ptr<IEngineLogger> ForType(const std::type_info& type) override;
};

/// Writes to the EngineDebugLog, errors as warnings unless told otherwise.
class EngineDebugLogger : public TypeBoundEngineLogger {
public:
    explicit EngineDebugLogger(bool errorToWarn = true) : TypeBoundEngineLogger(nullptr), errorToWarn(errorToWarn) {}
    explicit EngineDebugLogger(const std::type_info* forType) : TypeBoundEngineLogger(forType) {}

    using IEngineLogger::ForType;
    std::shared_ptr<IEngineLogger> ForType(const std::type_info& type) override;
    void Log(LogLevel severity, const std::string& message) override;

private:
    bool errorToWarn = true;
};

class LogLevelFilterEngineLogger : public IEngineLogger {
public:
    static constexpr const char* CoreVerbosityEnvVarName = "ZENTREL_VERBOSITY";

    LogLevelFilterEngineLogger(std::shared_ptr<IEngineLogger> logger, LogLevel defaultLogLevel,
                               bool fromEnvironmentVariable = false);
    static LogLevel GetLogLevelFromEnvironment(LogLevel defaultLogLevel, bool fromEnvironmentVariable);

    using IEngineLogger::ForType;
    std::shared_ptr<IEngineLogger> ForType(const std::type_info& type) override;
    void Log(LogLevel severity, const std::string& message) override;

private:
    std::shared_ptr<IEngineLogger> innerLogger;
    LogLevel logLevel;
};

class NullEngineLogger : public IEngineLogger {
public:
    static std::shared_ptr<IEngineLogger> DefaultInstance();

    using IEngineLogger::ForType;
    std::shared_ptr<IEngineLogger> ForType(const std::type_info&) override { return shared_from_this(); }
    void Log(LogLevel, const std::string&) override {}
};

}  // namespace Zentrel
