/*
 * Defines what an RPC call consists of and how a remote method is described. An RpcMessage carries
 * the IDs, the headers and a body that is already serialized; it does not know the body's type.
 * That knowledge lies in an RpcMethod, which ties a name and an ID to the request and response
 * types and to functions that create their objects. RpcException is both a C++ exception and a
 * serializable struct, so the same object can be thrown or sent.
 */
#pragma once

#include <typeindex>

#include "engine/core/Enum.h"
#include "net/transports/rpc/Metadata.h"
#include "net/zentrel/format/FlexFormat.h"

namespace Zentrel {

/// Lists the errors that a service's method may raise.
struct CheckedExceptionsAttribute {
    // std::type_info cannot be copied into a vector; std::type_index wraps it and can.
    std::vector<std::type_index> ExceptionTypes;
};

namespace Rpc {

/// One byte on the wire.
NAMED_ENUM(RpcMessageType, Call, Reply, Oneway, Exception, Unknown);
NAMED_ENUM(RpcMethodType, Unknown, Unary, Oneway);

/// A call or its answer.
struct RpcMessage {
    // With sendNames false the name goes out empty, and the receiver has only the ID to tell the
    // method by.
    void Write(IMessageOut& output, bool sendNames) const;
    /// A failure leaves the message as it was.
    void Read(IMessageIn& input);

    RpcMessageType Type = RpcMessageType::Call;
    std::string Name;
    RpcID ID{};
    /// Pairs a reply with its call.
    uint32_t XID = 0;
    // Nothing and an empty list look the same on the wire, and both are read back as nothing. The
    // type is qualified because the member has the same name.
    std::optional<Zentrel::Metadata> Metadata;
    Bytes RawBody;
};

/// A body without fields. It accepts any and ignores them.
class RpcEmptyBody : public IGeneratedStruct {
public:
    void Write(IMessageOut&) const override {}
    void Read(IMessageIn& input) override;
    // Has to agree with Write, which puts out no bytes.
    int GetByteLength() const override { return 0; }
    std::string ToStringCore(bool fieldsOnly) const override;
    std::string ToString() const { return ToStringCore(true); }

protected:
    // Keeps the pointer and not a copy, so the text has to outlive the body. The subclasses pass
    // string literals, which do.
    explicit RpcEmptyBody(const char* typeName) : typeName(typeName) {}

private:
    const char* typeName;
};

struct RpcEmptyRequest final : RpcEmptyBody {
    RpcEmptyRequest() : RpcEmptyBody("RpcEmptyRequest") {}
    static const std::shared_ptr<RpcEmptyRequest>& Instance();
};

struct RpcEmptyResponse final : RpcEmptyBody {
    RpcEmptyResponse() : RpcEmptyBody("RpcEmptyResponse") {}
    static const std::shared_ptr<RpcEmptyResponse>& Instance();
};

/// Describes a remote method. Make one as a constant RpcMethod; calls refer to it.
struct IRpcMethod {
    using Creator = std::shared_ptr<IGeneratedStruct> (*)();

    // Service "Chat" and method "Send" give "/Chat/Send".
    std::string FullName() const { return "/" + ServiceName + "/" + Name; }
    std::string ToString() const;

    // The const and reference members rule out assignment, so a description cannot change while a
    // pending call points to it.
    const RpcMethodType Type;
    const std::string ServiceName;
    const std::string Name;
    const RpcID ID;
    // What typeid refers to lives until the program ends, so the reference stays valid.
    const std::type_info& RequestType;
    const std::type_info& ResponseType;
    // Gives an object of the request type without the caller knowing that type. It may be a shared
    // one, see RpcMethod::Create.
    const Creator RequestCreator;
    const Creator ResponseCreator;
};

// Turns the two body types into runtime data. It adds no fields of its own, so code that sees only
// an IRpcMethod has the whole description.
template <class TRequest, class TResponse>
struct RpcMethod : IRpcMethod {
    // IRpcMethod is an aggregate, so the values are matched to its members by position and have to
    // follow their order.
    RpcMethod(RpcMethodType type, std::string serviceName, std::string name, RpcID id)
        : IRpcMethod{type,
                     std::move(serviceName),
                     std::move(name),
                     id,
                     typeid(TRequest),
                     typeid(TResponse),
                     Create<TRequest>,
                     Create<TResponse>} {}

private:
    template <class Body>
    static std::shared_ptr<IGeneratedStruct> Create() {
        // Decided at compile time, so only the empty bodies need an Instance function.
        if constexpr (std::derived_from<Body, RpcEmptyBody>) {
            return Body::Instance();
        } else {
            // A body with fields is filled per call, so each call gets a new object. Body needs a
            // default constructor.
            return std::make_shared<Body>();
        }
    }
};

/// The failure of a call. A server sends one in place of a reply.
class RpcException : public ZentrelException, public IGeneratedStruct {
public:
    NESTED_ENUM(ExceptionType, Unknown, UnknownMethod, InvalidMessageType, WrongMethodName, BadSequenceId,
                MissingResult, InternalServerError, InternalClientError, ProtocolError, InvalidTransform,
                InvalidProtocol, UnsupportedClientType);

    // The defaults are the values that the Has methods count as not set, so an error made without
    // arguments has nothing to send.
    explicit RpcException(ExceptionType type = ExceptionType::Unknown, std::string message = {},
                          std::string serverCallstack = {})
        : ExType(type), ErrorMessage(std::move(message)), ServerCallstack(std::move(serverCallstack)) {}

    static RpcException UnknownMethod(const RpcMessage& requestMsg);
    static RpcException InvalidMessageType(const RpcMessage& requestMsg);
    static RpcException WrongMethodName(const RpcMessage& requestMsg);
    static RpcException BadSequenceId(const RpcMessage& requestMsg, const RpcMessage& responseMsg);
    static RpcException MissingResult(const RpcMessage& requestMsg);
    static RpcException InternalServerError(const std::exception& error);
    static RpcException InternalClientError(const std::exception& error);
    static RpcException ProtocolError() { return RpcException(ExceptionType::ProtocolError, "Protocol error."); }
    static RpcException InvalidTransform() {
        return RpcException(ExceptionType::InvalidTransform, "Invalid transform.");
    }
    static RpcException InvalidProtocol() { return RpcException(ExceptionType::InvalidProtocol, "Invalid protocol."); }
    static RpcException UnsupportedClientType() {
        return RpcException(ExceptionType::UnsupportedClientType, "Unsupported client type.");
    }

    /// The ErrorMessage, also when that was read from the wire: a failed call reports the server's own text.
    const char* what() const noexcept override {
        // The pointer is into ErrorMessage and holds only until that is changed or the exception
        // is destroyed.
        return HasErrorMessage() ? ErrorMessage.c_str() : ZentrelException::what();
    }
    // Unknown doubles as "not set": an error given that type explicitly is sent without one.
    bool HasExType() const { return ExType != ExceptionType::Unknown; }
    bool HasErrorMessage() const { return !ErrorMessage.empty(); }
    bool HasServerCallstack() const { return !ServerCallstack.empty(); }
    bool Equals(const RpcException& other) const;
    int GetHashCode() const;

    void Write(IMessageOut& output) const override;
    void Read(IMessageIn& input) override;
    int GetByteLength() const override;
    std::string ToStringCore(bool fieldsOnly) const override;

    ExceptionType ExType;
    std::string ErrorMessage;
    std::string ServerCallstack;
};

}  // namespace Rpc
}  // namespace Zentrel
