#pragma once

#include <cstdint>
#include <string>

#include "net/zentrel/base/Status.h"

namespace Zentrel::Realtime {

/// A host, a peer or a group. The server gives out the values above Last.
enum class LinkID : int32_t { None, Server, Last };

/// The name, or else the number.
std::string ToString(LinkID linkID);

/// Orders ids as sequence numbers, which wrap around.
struct LinkIDComparer {
    static int Compare(LinkID a, LinkID b);
};

struct RtStatusCodes : StatusCodes {
    static constexpr int AlreadyConnected = 100, TcpConnectionFailure = 101, InvalidSessionKey = 102,
                         EncryptionFailure = 103, DecryptionFailure = 104, ConnectToServerTimedout = 105,
                         ProtocolVersionMismatched = 106, ConnectToServerSuccessful = 107, ConnectToServerDenied = 108,
                         DisconnectFromRemote = 109, DisconnectFromLocal = 110, DangerousArgumentWarning = 111,
                         UnknownAddress = 112, ServerNotReady = 113, ServerListeningFailure = 114, BadSessionUuid = 115,
                         InvalidCredential = 116, P2PUdpFailure = 117, ReliableUdpFailure = 118, ServerUdpFailure = 119,
                         NoP2PGroupRelation = 120, ExceptionFromUserFunction = 121, RequestedByUser = 122,
                         MalformedMessageFormat = 123, TooLargeMessageDetected = 124,
                         CannotEncryptUnreliableMessage = 125, TimedOut = 126, SendQueueIsHeavy = 127,
                         TooSlowHeartbeatWarning = 128, CompressionFailure = 129, DecompressionFailure = 130,
                         LocalSocketCreationFailure = 131, NoneAvailableInPortPool = 132, InvalidPortPool = 133,
                         WrongHandshakeSequence = 200;
};

struct RtStatusCodeDefinitions {
    static const std::vector<StatusCodeDefinition>& Definitions();
};

/// A status that also names the link that it concerns.
class RtStatus : public Status {
public:
    RtStatus() = default;
    explicit RtStatus(int statusCode, std::string detail = {}, LinkID remoteID = LinkID::None)
        : Status(statusCode, std::move(detail)), RemoteID(remoteID) {}
    RtStatus(int statusCode, LinkID remoteID) : RtStatus(statusCode, {}, remoteID) {}

    std::string ToString() const override;

    LinkID RemoteID = LinkID::None;
    /// The operating system's error number, or 0.
    int SocketError = 0;
};

}  // namespace Zentrel::Realtime
