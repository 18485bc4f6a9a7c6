/*
 * Gives link ids and status codes their readable form. The table of codes is built on first use
 * and registered with the base status code during static initialisation, and `RtStatus::ToString`
 * then looks names up through `CodeName`. A new code needs its constant in the header and a line
 * in this table to be shown by name.
 */
#include "net/zentrel/realtime/RtStatus.h"

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/base/Utility.h"

namespace Zentrel::Realtime {

// Ids beyond the named ones print as digits, so `LinkID` 3 becomes "3".
std::string ToString(LinkID linkID) {
    switch (linkID) {
        case LinkID::None: return "None";
        case LinkID::Server: return "Server";
        case LinkID::Last: return "Last";
    }
    return std::to_string(static_cast<int>(linkID));
}

int LinkIDComparer::Compare(LinkID a, LinkID b) {
    // The casts keep the bits and drop the sign, so ids stay consecutive where the signed range
    // ends: 2147483647 is followed by -2147483648, which is 2147483648 as unsigned.
    return SeqNumberHelper32::Compare(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}

const std::vector<StatusCodeDefinition>& RtStatusCodeDefinitions::Definitions() {
// Uses one token for both the constant and its text, so the printed name cannot drift from the
// identifier.
#define CODE(name, description) {RtStatusCodes::name, #name, description}
    // A function-local static is built on the first call, even when that call comes from another
    // static's initialiser, as it does for `realtimeCodes` below. The returned reference stays
    // valid until static destruction.
    static const std::vector<StatusCodeDefinition> definitions{
        CODE(AlreadyConnected, "Already connected."),
        CODE(TcpConnectionFailure, "TCP connection failure."),
        CODE(InvalidSessionKey, "Invalid session key."),
        CODE(EncryptionFailure, "Encryption failure."),
        CODE(DecryptionFailure, "Decryption failure."),
        CODE(ConnectToServerTimedout, "Connect to server timed out."),
        CODE(ProtocolVersionMismatched, "Mismatched protocol between hosts."),
        CODE(ConnectToServerSuccessful, "Successfully connected to the server."),
        CODE(ConnectToServerDenied, "The server is not accepting the connection."),
        CODE(DisconnectFromRemote, "Remote host disconnected."),
        CODE(DisconnectFromLocal, "Local host disconnected."),
        CODE(DangerousArgumentWarning, ""),
        CODE(UnknownAddress, "Unknown internet address."),
        CODE(ServerNotReady, "Server is not ready."),
        CODE(ServerListeningFailure,
             "Server socket listening failure. Make sure that the TCP or UDP listening port is not already in use."),
        CODE(BadSessionUuid, "Bad session UUID."),
        CODE(InvalidCredential, "Invalid credential."),
        CODE(P2PUdpFailure, "P2P UDP communication is blocked."),
        CODE(ReliableUdpFailure, "P2P reliable UDP failure."),
        CODE(ServerUdpFailure, "Client-server UDP communication is blocked."),
        CODE(NoP2PGroupRelation, "No common P2P group exists anymore."),
        CODE(ExceptionFromUserFunction,
             "An exception is thrown from user function. It may be an RPC function or event handler."),
        CODE(RequestedByUser, "By user request."),
        CODE(MalformedMessageFormat, "Invalid packet format. Remote host is hacked or has a bug."),
        CODE(TooLargeMessageDetected, "Too large message is detected."),
        CODE(CannotEncryptUnreliableMessage, "An unreliable message cannot be encrypted."),
        CODE(TimedOut, "Working is timedout."),
        CODE(SendQueueIsHeavy, "Send-queue has accumulated too much."),
        CODE(TooSlowHeartbeatWarning, "Heartbeat call in too slow. Suspected starvation."),
        CODE(CompressionFailure, "Message compression failure."),
        CODE(DecompressionFailure, "Message decompression failure."),
        CODE(LocalSocketCreationFailure,
             "Unable to start listening of client socket. Must check if either TCP or UDP socket is already in use."),
        CODE(NoneAvailableInPortPool,
             "Failed binding to local port that defined in port pool. Please check number of values in port pool are "
             "sufficient."),
        CODE(InvalidPortPool,
             "Range of user defined port is wrong. Set port to 0(random port binding) or check if it is overlapped."),
        CODE(WrongHandshakeSequence, "Handshake sequence is wrong."),
    };
#undef CODE
    return definitions;
}

// Nothing reads this object by name; it exists for its constructor, which receives the table
// before the program needs to print a status.
const StatusCodeDefinitionsMarker realtimeCodes(RtStatusCodeDefinitions::Definitions());

// Writes the code in every case and the other parts only when they carry something. A status of
// 126 for `Server`, with no detail and no socket error, yields the code, its name and the remote
// id.
std::string RtStatus::ToString() const {
    std::string text = Stringify::Begin();
    Stringify::Append(text, "statusCode", StatusCode);
    // A code without a registered name is still identifiable by the number written above.
    if (const std::string name = CodeName(StatusCode); !name.empty()) Stringify::Append(text, "statusCodeName", name);
    if (!Detail.empty()) Stringify::Append(text, "detail", Detail);
    // The qualification is needed because the member `ToString` hides the free function of the
    // same name.
    if (RemoteID != LinkID::None) Stringify::Append(text, "remoteID", Realtime::ToString(RemoteID));
    if (SocketError != 0) Stringify::Append(text, "socketError", SocketError);
    return Stringify::End(text);
}

}  // namespace Zentrel::Realtime
