/*
 * Turns one list of methods into typed senders and receivers, so that both ends of a call share
 * argument types and ids. On the sending side a `Sender` packs its values into the args record and
 * passes it to the proxy's `Call`. On the receiving side `Define` builds a callback that reads the
 * same record from the message and spreads its fields into a service method or an assigned
 * handler. `Tie`, generated by `RPC_ARGS`, links the record and the argument list in both
 * directions, so the order of its fields is the order of the parameters. The macros must be used
 * in order: args records, then `RPC_SERVICE`, then proxies and stubs, which refer to its
 * `AllMethods` and `_Method_` objects.
 */
#pragma once

#include <tuple>

#include "net/zentrel/base/Utility.h"
#include "net/zentrel/format/FlexRecord.h"
#include "net/zentrel/realtime/RtRpc.h"

// A service is a namespace with a QualifiedServiceName, a record `<Method>Args` for each method, and lists of its
// methods. Everything else follows from those:
//
//     struct WaveArgs : RtRpcArgs<WaveArgs> {
//         FlexField<1, FlexKind::SInt32> height;
//         RPC_ARGS(WaveArgs, height);
//     };
//     #define SEA_METHODS(METHOD) METHOD(S2C, Wave, 0x12345678)
//     RPC_SERVICE(SEA_METHODS)
//     RPC_PROXY(ProxyS2C, SEA_METHODS);    // proxy.Wave(remote, 3)
//     RPC_STUB(StubS2C, SEA_METHODS);      // stub.Wave = [](LinkID, const RtRpcContext&, int height) { ... }
namespace Zentrel::Realtime {

// `Derived` passes itself in, as `WaveArgs : RtRpcArgs<WaveArgs>` does, and must supply the static
// `Tie` that the comparison and the hash walk.
template <class Derived>
struct RtRpcArgs : FlexRecord<Derived> {
    std::string ToString() const { return this->ToStringCore(true); }
    /// A field that is set to zero differs from one that is not set.
    bool Equals(const Derived& other) const {
        // Presence is compared as well as value, because `Get()` alone could not tell an unset
        // field from one set to zero.
        const auto same = []<class Field>(const Field& a, const Field& b) {
            return a.has_value() == b.has_value() && a.Get() == b.Get();
        };
        return std::apply(
            [&](const auto&... own) {
                // The two packs expand in step, which works because both tuples come from the same
                // `Tie` and so have the same length. The fold stops at the first pair that
                // differs.
                return std::apply([&](const auto&... theirs) { return (same(own, theirs) && ...); },
                                  Derived::Tie(other));
            },
            Derived::Tie(Self()));
    }
    int GetHashCode() const {
        // An unset field contributes 0, so a record with nothing set hashes to 1. XOR ignores
        // position, so swapping the values of two fields of the same type leaves the hash as it
        // was.
        return std::apply(
            [](const auto&... field) { return (1 ^ ... ^ (field ? CollectionHelpers::GetHashCode(*field) : 0)); },
            Derived::Tie(Self()));
    }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

/// One remote, or several.
struct RtRemotes : LinkIDs {
    // Both constructors are implicit, so a call can pass a bare `LinkID` or a whole list in the
    // same place.
    RtRemotes(LinkID remote) : LinkIDs{remote} {}
    RtRemotes(LinkIDs remotes) : LinkIDs(std::move(remotes)) {}
};

// The default argument is the tuple of references that `Tie` returns. The specialisation below
// takes that tuple apart to get the field types, so users name just the args record.
template <class Args, class Fields = decltype(Args::Tie(std::declval<Args&>()))>
struct RtCall;

/// The two ends of the method that takes these arguments.
template <class Args, class... Fields>
struct RtCall<Args, std::tuple<Fields&...>> {
    using Signature = void(LinkID, const RtRpcContext&, typename Fields::Value...);

    // A callable member of a generated proxy, which lets `proxy.Wave(remote, 3)` read like a
    // method call.
    struct Sender {
        bool operator()(const RtRemotes& remotes, typename Fields::Value... values) const {
            return (*this)(remotes, RtRpcCallOptions::Reliable, std::move(values)...);
        }
        // Takes explicit options, while the shorter overload above forwards here with `Reliable`.
        // The values arrive by value and are moved on, so a caller that passes a temporary string
        // pays for no extra copy here.
        bool operator()(const RtRemotes& remotes, const RtRpcCallOptions& options,
                        typename Fields::Value... values) const {
            Args args;
            // `emplace` marks each field as set, even when the value is zero, so the record
            // differs from one whose fields were left out.
            std::apply([&](Fields&... fields) { (fields.emplace(std::move(values)), ...); }, Args::Tie(args));
            return proxy.Call(remotes, options, method, args);
        }

        // References, not copies: the sender is a member of the proxy it points to, and the method
        // must outlive both.
        RtRpcProxy& proxy;
        const IRtRpcMethod& method;
    };

    /// The service, if there is one, comes before the handler. An absent field arrives as zero or empty.
    template <class Service>
    static RtStubMethodDefinition Define(RtRpcStub& stub, const IRtRpcMethod& method,
                                         const std::function<Signature>& handler, Service* service,
                                         Signature Service::* operation) {
        // `handler` is captured by reference, so a function assigned to the stub after
        // construction is the one that gets called. The stub must therefore outlive this
        // definition. `service` and `operation` are copied as pointers.
        return {&method, [=, &stub, &handler](LinkID sender, const RtRpcContext& context, IMessageIn& message) {
                    Args args;
                    stub.ReadArguments(sender, context, message, args);
                    std::apply(
                        [&](Fields&... fields) {
                            // With a service present the handler is not consulted, even if one has
                            // been assigned. Either way the arguments have already been read, so a
                            // message that cannot be read fails before this choice is made.
                            if (service) return (service->*operation)(sender, context, fields.Get()...);
                            if (!handler) throw NotImplementedException(context.Method->FullName);
                            handler(sender, context, fields.Get()...);
                        },
                        Args::Tie(args));
                }};
    }
};

}  // namespace Zentrel::Realtime

// clang-format off
#define RPC_ARGS(Name, ...)                                                                \
    static constexpr std::string_view TypeName = #Name;                                    \
    static auto Tie(auto& self) { return std::apply([](auto&&, auto&... fields) { return std::tie(fields...); }, \
                                                    std::tie(self FOR_EACH(RPC_FIELD_IMPL, __VA_ARGS__))); }      \
    FIELDS(__VA_ARGS__)

// Expands the list once for each table, and every expansion keeps the list's order. `RpcIDs` and
// `RpcNames` both define a constant called `Wave`, so `RPC_LIST_IMPL` picks up the id or the name
// according to the namespace it expands in. The list needs at least one method, since the array
// type cannot be deduced from nothing.
#define RPC_SERVICE(METHODS)                                                               \
    namespace RpcIDs {                                                                     \
    METHODS(RPC_ID_IMPL)                                                                   \
    inline constexpr std::array RpcIDList{METHODS(RPC_LIST_IMPL)};                         \
    }                                                                                      \
    namespace RpcNames {                                                                   \
    METHODS(RPC_NAME_IMPL)                                                                 \
    inline constexpr std::array RpcNameList{METHODS(RPC_LIST_IMPL)};                       \
    }                                                                                      \
    METHODS(RPC_METHOD_IMPL)                                                               \
    inline constexpr auto AllMethods = std::to_array<const Zentrel::Realtime::IRtRpcMethod*>({METHODS(RPC_ADDRESS_IMPL)});

// The expansion ends without a semicolon, so the user of the macro writes it.
#define RPC_PROXY(Name, METHODS)                                                           \
    struct Name : Zentrel::Realtime::RtRpcProxy {                                          \
        Zentrel::Realtime::RtRpcMethods DeclaredMethods() const override { return AllMethods; } \
        METHODS(RPC_SENDER_IMPL)                                                           \
    }

/// Also declares I<Name>Service, for an owner that would rather be called than assign handlers.
#define RPC_STUB(Name, METHODS)                                                            \
    struct I##Name##Service {                                                              \
        virtual ~I##Name##Service() = default;                                             \
        METHODS(RPC_OPERATION_IMPL)                                                        \
    };                                                                                     \
    struct Name : Zentrel::Realtime::RtRpcStub {                                           \
        using Service = I##Name##Service;                                                  \
        explicit Name(Service* service = nullptr) { METHODS(RPC_DEFINE_IMPL) }             \
        Zentrel::Realtime::RtRpcMethods DeclaredMethods() const override { return AllMethods; } \
        METHODS(RPC_HANDLER_IMPL)                                                          \
    }

#define RPC_CALL_IMPL(Name) Zentrel::Realtime::RtCall<Name##Args>
// The leading comma follows `self` in `RPC_ARGS`: for `height` the result is `std::tie(self,
// self.height)`, and the lambda there drops the first element again.
#define RPC_FIELD_IMPL(field) , self.field
#define RPC_ID_IMPL(kind, Name, id) inline constexpr Zentrel::RpcID Name{id};
#define RPC_NAME_IMPL(kind, Name, id) inline constexpr const char* Name = #Name;
#define RPC_LIST_IMPL(kind, Name, id) Name,
// `kind` must name a member of `RtRpcMethodType`, and `QualifiedServiceName` must already be
// visible in the service's namespace.
#define RPC_METHOD_IMPL(kind, Name, id)                                                    \
    inline const Zentrel::Realtime::RtRpcMethod<Name##Args> _Method_##Name{                \
        Zentrel::Realtime::RtRpcMethodType::kind, QualifiedServiceName, #Name, RpcIDs::Name};
#define RPC_ADDRESS_IMPL(kind, Name, id) &_Method_##Name,
// `kind` is not looked at here, so the list given to `RPC_PROXY` alone decides which methods it
// can send.
#define RPC_SENDER_IMPL(kind, Name, id) const RPC_CALL_IMPL(Name)::Sender Name{*this, _Method_##Name};
// Declares a pure virtual function through its function type, so its parameters follow the args
// record without being spelled out.
#define RPC_OPERATION_IMPL(kind, Name, id) virtual RPC_CALL_IMPL(Name)::Signature Name = 0;
#define RPC_HANDLER_IMPL(kind, Name, id) std::function<RPC_CALL_IMPL(Name)::Signature> Name;
// Runs in the constructor's body, when the `std::function` members already exist and can be bound
// by reference.
#define RPC_DEFINE_IMPL(kind, Name, id) \
    AddMethod(RPC_CALL_IMPL(Name)::Define(*this, _Method_##Name, Name, service, &Service::Name));
// clang-format on
