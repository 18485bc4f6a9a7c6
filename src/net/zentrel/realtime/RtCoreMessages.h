#pragma once

#include "net/zentrel/format/LiteFormatExtensions.h"
#include "net/zentrel/realtime/NetworkConfig.h"
#include "net/zentrel/realtime/RtStatus.h"

namespace Zentrel::Realtime {

/// The first byte of every stream message.
enum class RtCoreMessageType : uint8_t {
    None = 0,
    RPC = 1,
    Freeform = 2,
    PackedMessage = 3,
    ClientHello = 5,
    ServerHello = 6,
    ClientHandshake = 7,
    ServerHandshake = 8,
    RequestSessionEstablishment = 9,
    ConnectToServerSuccess = 10,
    ConnectToServerRejected = 11,
    ClientPing = 15,
    ClientPong = 16,
    ServerPing = 17,
    ServerPong = 18,
    RelayedSend = 30,
    RelayedReceive = 31,
};

enum class RpcMessageType : uint8_t { Call, Reply, Oneway, Exception, Unknown };

/// The untagged encodings, with the realtime framework's own types added: an enumeration has its own width.
namespace RtLite {

template <class T>
void Write(IMessageOut& output, const T& value) {
    if constexpr (std::is_enum_v<T>)
        LiteFormatExtensions::Write(output, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::same_as<T, RtRemoteConnectionConfig>)
        value.Write(output);
    else
        LiteFormatExtensions::Write(output, value);
}

template <class T>
    requires std::is_enum_v<T>
bool TryRead(IMessageIn& input, T& value) {
    std::underlying_type_t<T> number{};
    const bool complete = LiteFormatExtensions::TryRead(input, number);
    value = T{number};
    return complete;
}

/// Throws MessageFormatException.
template <class T>
T Read(IMessageIn& input) {
    T value{};
    if constexpr (std::is_enum_v<T>)
        value = T{LiteFormatExtensions::Read<std::underlying_type_t<T>>(input)};
    else if constexpr (std::same_as<T, RtRemoteConnectionConfig>)
        value.Read(input);
    else
        LiteFormatExtensions::Read(input, value);
    return value;
}

/// A core message: its type, then the fields.
MessageOut Compose(RtCoreMessageType type, const auto&... fields) {
    MessageOut message;
    Write(message, type);
    (Write(message, fields), ...);
    return message;
}

}  // namespace RtLite
}  // namespace Zentrel::Realtime
