#include "net/zentrel/base/Status.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "net/zentrel/base/Errors.h"
#include "net/zentrel/base/Stringify.h"

namespace Zentrel {
namespace {

/// Gathers what was announced at the first look-up and never changes afterwards.
class Registry {
public:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    void Announce(const std::vector<StatusCodeDefinition>& more) {
        const std::scoped_lock guard(lock);
        announced.insert(announced.end(), more.begin(), more.end());
    }

    std::span<const StatusCodeDefinition> Definitions() {
        const std::scoped_lock guard(lock);
        if (definitions.empty()) {
            AddDefinitions(StatusCodeDefinitions::Definitions());
            AddDefinitions(announced);
        }
        return definitions;
    }

private:
    void AddDefinitions(const std::vector<StatusCodeDefinition>& list) {
        for (const auto& definition : list) {
            const int code = definition.StatusCode;
            const auto place = std::ranges::lower_bound(definitions, code, {}, &StatusCodeDefinition::StatusCode);
            if (place != definitions.end() && place->StatusCode == code) {
                throw ArgumentException(fmt::format("Status code {} is defined twice.", code));
            }
            definitions.insert(place, definition);
        }
    }

    std::mutex lock;
    std::vector<StatusCodeDefinition> announced;
    std::vector<StatusCodeDefinition> definitions;
};

}  // namespace

int ZentrelException::StatusCode() const { return StatusCodes::Unknown; }

std::string StatusCodeDefinition::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "statusCode", StatusCode);
    Stringify::Append(text, "name", Name);
    Stringify::Append(text, "description", Description);
    return Stringify::End(text);
}

const std::vector<StatusCodeDefinition>& StatusCodeDefinitions::Definitions() {
    static const std::vector<StatusCodeDefinition> definitions{
        {StatusCodes::OK, "OK", "Not an error; returned on success."},
        {StatusCodes::Cancelled, "Cancelled", "The operation was cancelled, typically by the caller."},
        {StatusCodes::Unknown, "Unknown", "Unknown error."},
        {StatusCodes::InvalidArguments, "InvalidArguments", "The client specified an invalid argument."},
        {StatusCodes::DeadlineExceeded, "DeadlineExceeded",
         "The deadline expired before the operation could complete."},
        {StatusCodes::NotFound, "NotFound", "Some requested entity was not found."},
        {StatusCodes::AlreadyExists, "AlreadyExists", "The entity that a client attempted to create already exists."},
        {StatusCodes::PermissionDenied, "PermissionDenied",
         "The caller does not have permission to execute the specified operation."},
        {StatusCodes::Unauthenticated, "Unauthenticated",
         "The request does not have valid authentication credentials for the operation."},
        {StatusCodes::ResourceExhausted, "ResourceExhausted",
         "Some resource has been exhausted, perhaps a per-user quota."},
        {StatusCodes::FailedPrecondition, "FailedPrecondition",
         "The operation was rejected because the system is not in a state required for the operation's execution."},
        {StatusCodes::Aborted, "Aborted", "The operation was aborted."},
        {StatusCodes::OutOfRange, "OutOfRange", "The operation was attempted past the valid range."},
        {StatusCodes::Unimplemented, "Unimplemented",
         "The operation is not implemented or is not supported/enabled in this service."},
        {StatusCodes::Internal, "Internal", "Internal errors."},
        {StatusCodes::Unavailable, "Unavailable", "The service is currently unavailable."},
        {StatusCodes::DataLoss, "DataLoss", "Unrecoverable data loss or corruption."},
    };
    return definitions;
}

StatusCodeDefinitionsMarker::StatusCodeDefinitionsMarker(const std::vector<StatusCodeDefinition>& definitions) {
    Registry::Instance().Announce(definitions);
}

std::string Status::ToString() const {
    const std::string name = CodeName(StatusCode);
    std::string text = Stringify::Begin();
    Stringify::Append(text, "statusCode", StatusCode);
    if (!name.empty()) Stringify::Append(text, "statusCodeName", name);
    if (!Detail.empty()) Stringify::Append(text, "detail", Detail);
    return Stringify::End(text);
}

std::string Status::CodeName(int statusCode) {
    const auto* definition = FindCodeDefintion(statusCode);
    return definition ? definition->Name : std::to_string(statusCode);
}

std::string Status::CodeDescription(int statusCode) {
    const auto* definition = FindCodeDefintion(statusCode);
    return definition && !definition->Description.empty() ? definition->Description : CodeName(statusCode);
}

const StatusCodeDefinition* Status::FindCodeDefintion(int statusCode) {
    const auto definitions = Definitions();
    const auto found = std::ranges::find(definitions, statusCode, &StatusCodeDefinition::StatusCode);
    return found == definitions.end() ? nullptr : &*found;
}

std::span<const StatusCodeDefinition> Status::Definitions() { return Registry::Instance().Definitions(); }

}  // namespace Zentrel
