/*
 * Puts calls and their errors on the wire, and builds the errors that the RPC layer reports. A
 * message is a fixed sequence of values, so Write and Read have to keep one order. An error
 * travels as numbered fields instead: RpcException builds a temporary ExceptionRecord from its
 * members to write, measure, read or print itself. The error factories take the request's name and
 * ID, or the text of a caught exception, and return the error for the caller to throw or send.
 */
#include "net/transports/rpc/RpcMessage.h"

#include <fmt/format.h>

#include "net/transports/io/Stream.h"
#include "net/zentrel/format/FlexRecord.h"
#include "net/zentrel/format/LiteFormat.h"

namespace Zentrel::Rpc {
namespace {

using ExceptionType = RpcException::ExceptionType;

/// An RpcException as it travels: without the fields that hold their default.
struct ExceptionRecord : FlexRecord<ExceptionRecord> {
    static constexpr std::string_view TypeName = "RpcException";

    // An error of type MissingResult with the message "x" and no call stack sets fields 1 and 2
    // and leaves field 3 unset.
    explicit ExceptionRecord(const RpcException& error) {
        if (error.HasExType()) exceptionType = error.ExType;
        if (error.HasErrorMessage()) errorMessage = error.ErrorMessage;
        if (error.HasServerCallstack()) serverCallstack = error.ServerCallstack;
    }

    FlexField<1, FlexKind::Enum<ExceptionType>> exceptionType;
    FlexField<2, FlexKind::String> errorMessage;
    FlexField<3, FlexKind::String> serverCallstack;
    FIELDS(exceptionType, errorMessage, serverCallstack);
};

// A message that was written with sendNames false arrives with an empty name, hence the
// substitute.
std::string SafeName(const RpcMessage& message) { return message.Name.empty() ? "<unspecified>" : message.Name; }

/// Such as `Send(7)`.
std::string NameAndId(const RpcMessage& message) {
    // ID 0 means that there is none, so a message without name and ID shows as
    // <unspecified>(None).
    const auto id = static_cast<uint32_t>(message.ID);
    return fmt::format("`{}({})`", SafeName(message), id == 0 ? "None" : std::to_string(id));
}

// typeid looks through the reference to the error's actual class, so the message names that class
// and not std::exception. FullText goes into ServerCallstack, for client errors too.
RpcException Wrap(ExceptionType type, const std::exception& error) {
    return RpcException(type, fmt::format("{}(\"{}\")", TypeName(typeid(error)), error.what()), FullText(error));
}

}  // namespace

// The order has to match Read. Missing Metadata is written as an empty list, and TryRead turns a
// count of 0 back into nothing.
void RpcMessage::Write(IMessageOut& output, bool sendNames) const {
    LiteFormat::Write(output, static_cast<uint8_t>(Type));
    // An omitted name still takes its place as an empty string, since the reader expects one
    // before the ID.
    LiteFormat::Write(output, sendNames ? std::string_view(Name) : "");
    LiteFormat::Write(output, ID);
    LiteFormat::Write(output, XID);
    (Metadata ? *Metadata : Metadata::Empty()).Write(output);
    LiteFormat::Write(output, RawBody);
}

// The values in braces are evaluated from left to right, which fixes the order of the reads. The
// new message is complete before it is assigned, so an exception on the way changes nothing.
void RpcMessage::Read(IMessageIn& input) {
    *this = {.Type = static_cast<RpcMessageType>(input.ReadFixed8()),
             .Name = LiteFormat::Read<std::string>(input),
             .ID = LiteFormat::Read<RpcID>(input),
             .XID = LiteFormat::Read<uint32_t>(input),
             .Metadata = Metadata::TryRead(input),
             .RawBody = LiteFormat::Read<Bytes>(input)};
}

// A tag of 0 ends the body. The other fields are skipped one by one, so a body that has fields can
// be read as an empty one.
void RpcEmptyBody::Read(IMessageIn& input) {
    while (const uint32_t tag = FlexFormat::ReadTag(input)) FlexFormat::SkipField(input, tag);
}

std::string RpcEmptyBody::ToStringCore(bool fieldsOnly) const {
    // The doubled braces are fmt's escape for single ones: the full form is {"$type":
    // "RpcEmptyRequest"}.
    return fieldsOnly ? "{}" : fmt::format(R"({{"$type": "{}"}})", typeName);
}

// The body stores nothing that it reads, so calls can share one object. The local static is
// created once, even when threads race for the first call.
const std::shared_ptr<RpcEmptyRequest>& RpcEmptyRequest::Instance() {
    static const auto instance = std::make_shared<RpcEmptyRequest>();
    return instance;
}

const std::shared_ptr<RpcEmptyResponse>& RpcEmptyResponse::Instance() {
    static const auto instance = std::make_shared<RpcEmptyResponse>();
    return instance;
}

std::string IRpcMethod::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "type", Type);
    Stringify::Append(text, "serviceName", ServiceName);
    Stringify::Append(text, "name", Name);
    Stringify::Append(text, "id", ID);
    Stringify::Append(text, "fullName", FullName());
    Stringify::Append(text, "requestType", TypeName(RequestType));
    Stringify::Append(text, "responseType", TypeName(ResponseType));
    return Stringify::End(text);
}

RpcException RpcException::UnknownMethod(const RpcMessage& requestMsg) {
    return RpcException(ExceptionType::UnknownMethod,
                        fmt::format("The {} method is an unknown RPC method.", NameAndId(requestMsg)));
}

RpcException RpcException::InvalidMessageType(const RpcMessage& requestMsg) {
    return RpcException(ExceptionType::InvalidMessageType,
                        fmt::format("Message type {} is an invalid message type.", Engine::EnumName(requestMsg.Type)));
}

RpcException RpcException::WrongMethodName(const RpcMessage& requestMsg) {
    return RpcException(ExceptionType::WrongMethodName,
                        fmt::format("Method name {} is an wrong method name.", SafeName(requestMsg)));
}

RpcException RpcException::BadSequenceId(const RpcMessage& requestMsg, const RpcMessage&) {
    return RpcException(ExceptionType::BadSequenceId,
                        "Bad sequence-id has been detected while processing message " + NameAndId(requestMsg));
}

RpcException RpcException::MissingResult(const RpcMessage& requestMsg) {
    return RpcException(ExceptionType::MissingResult,
                        "Missing result while processing message " + NameAndId(requestMsg));
}

RpcException RpcException::InternalServerError(const std::exception& error) {
    return Wrap(ExceptionType::InternalServerError, error);
}

RpcException RpcException::InternalClientError(const std::exception& error) {
    return Wrap(ExceptionType::InternalClientError, error);
}

bool RpcException::Equals(const RpcException& other) const {
    return ExType == other.ExType && ErrorMessage == other.ErrorMessage && ServerCallstack == other.ServerCallstack;
}

// Covers the same three fields as Equals, so equal errors have equal hashes. XOR ignores order:
// swapping the message and the call stack gives the same hash, and Equals tells them apart.
int RpcException::GetHashCode() const {
    const auto hashOf = [](const std::string& text) { return text.empty() ? 0 : CollectionHelpers::GetHashCode(text); };
    return 1 ^ static_cast<int>(ExType) ^ hashOf(ErrorMessage) ^ hashOf(ServerCallstack);
}

void RpcException::Write(IMessageOut& output) const { ExceptionRecord(*this).Write(output); }

// The record starts from the present values and the input is read over them. The members are
// assigned after the whole read, so an exception from it leaves them untouched.
void RpcException::Read(IMessageIn& input) {
    ExceptionRecord record(*this);
    record.Read(input);
    ExType = record.exceptionType.Get();
    ErrorMessage = record.errorMessage.Get();
    ServerCallstack = record.serverCallstack.Get();
}

// Measures the same record that Write sends, so both leave out the same fields.
int RpcException::GetByteLength() const { return ExceptionRecord(*this).GetByteLength(); }

std::string RpcException::ToStringCore(bool fieldsOnly) const {
    return ExceptionRecord(*this).ToStringCore(fieldsOnly);
}

}  // namespace Zentrel::Rpc
