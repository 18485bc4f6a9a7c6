#pragma once

#include <span>
#include <string>
#include <vector>

namespace Zentrel {

/// The general codes. Derive from it to add more.
struct StatusCodes {
    static constexpr int OK = 0, Cancelled = 1, Unknown = 2, InvalidArguments = 3, DeadlineExceeded = 4, NotFound = 5,
                         AlreadyExists = 6, PermissionDenied = 7, Unauthenticated = 8, ResourceExhausted = 9,
                         FailedPrecondition = 10, Aborted = 11, OutOfRange = 12, Unimplemented = 13, Internal = 14,
                         Unavailable = 15, DataLoss = 16;
};

struct StatusCodeDefinition {
    std::string ToString() const;

    int StatusCode = 0;
    std::string Name;
    std::string Description;
};

/// The definitions of the general codes.
struct StatusCodeDefinitions {
    static const std::vector<StatusCodeDefinition>& Definitions();
};

/// Announces more codes. It has to exist before the first look-up, so make it a constant of a source file:
///
///     const StatusCodeDefinitionsMarker lobbyCodes({{100, "LobbyFull", "The lobby is full."}});
class StatusCodeDefinitionsMarker {
public:
    explicit StatusCodeDefinitionsMarker(const std::vector<StatusCodeDefinition>& definitions);
};

/// The outcome of an operation.
class Status {
public:
    Status() = default;
    explicit Status(int statusCode, std::string detail = {}) : StatusCode(statusCode), Detail(std::move(detail)) {}
    Status(const Status&) = default;
    Status& operator=(const Status&) = default;
    virtual ~Status() = default;

    bool IsOK() const { return StatusCode == StatusCodes::OK; }
    explicit operator bool() const { return IsOK(); }
    virtual std::string ToString() const;

    /// These answer with the code's digits when nobody defines it. Safe from any thread.
    static std::string CodeName(int statusCode);
    static std::string CodeDescription(int statusCode);
    static const StatusCodeDefinition* FindCodeDefintion(int statusCode);
    static bool IsDefinedCode(int statusCode) { return FindCodeDefintion(statusCode) != nullptr; }
    /// In ascending order.
    static std::span<const StatusCodeDefinition> Definitions();

    int StatusCode = StatusCodes::OK;
    std::string Detail;
};

}  // namespace Zentrel
