/*
 * Checks the realtime status codes and the text that a status prints. One table holds what peers
 * and logs are to see, and the first test walks it beside the registry's own definitions, position
 * by position, and then asks the lookup functions for the same number. It also tries numbers that
 * must stay undefined. The second test builds statuses with more and fewer parts set and compares
 * their JSON letter for letter, so the order of the fields counts as much as their values.
 */
#include <gmock/gmock.h>

#include "net/zentrel/realtime/RtStatus.h"

namespace Zentrel::Realtime {
namespace {

// One row of the table. The constant comes from the header and the number is written out by hand,
// so a renumbered constant shows up as a difference between the two.
struct Code {
    int constant, number;
    std::string name, description;
};

/// Every realtime code as peers and logs know it: number, registered name and description, in the order registered.
const Code Codes[] = {
    {RtStatusCodes::AlreadyConnected, 100, "AlreadyConnected", "Already connected."},
    {RtStatusCodes::TcpConnectionFailure, 101, "TcpConnectionFailure", "TCP connection failure."},
    {RtStatusCodes::InvalidSessionKey, 102, "InvalidSessionKey", "Invalid session key."},
    {RtStatusCodes::EncryptionFailure, 103, "EncryptionFailure", "Encryption failure."},
    {RtStatusCodes::DecryptionFailure, 104, "DecryptionFailure", "Decryption failure."},
    {RtStatusCodes::ConnectToServerTimedout, 105, "ConnectToServerTimedout", "Connect to server timed out."},
    {RtStatusCodes::ProtocolVersionMismatched, 106, "ProtocolVersionMismatched", "Mismatched protocol between hosts."},
    {RtStatusCodes::ConnectToServerSuccessful, 107, "ConnectToServerSuccessful",
     "Successfully connected to the server."},
    {RtStatusCodes::ConnectToServerDenied, 108, "ConnectToServerDenied", "The server is not accepting the connection."},
    {RtStatusCodes::DisconnectFromRemote, 109, "DisconnectFromRemote", "Remote host disconnected."},
    {RtStatusCodes::DisconnectFromLocal, 110, "DisconnectFromLocal", "Local host disconnected."},
    {RtStatusCodes::DangerousArgumentWarning, 111, "DangerousArgumentWarning", ""},
    {RtStatusCodes::UnknownAddress, 112, "UnknownAddress", "Unknown internet address."},
    {RtStatusCodes::ServerNotReady, 113, "ServerNotReady", "Server is not ready."},
    {RtStatusCodes::ServerListeningFailure, 114, "ServerListeningFailure",
     "Server socket listening failure. Make sure that the TCP or UDP listening port is not already in use."},
    {RtStatusCodes::BadSessionUuid, 115, "BadSessionUuid", "Bad session UUID."},
    {RtStatusCodes::InvalidCredential, 116, "InvalidCredential", "Invalid credential."},
    {RtStatusCodes::P2PUdpFailure, 117, "P2PUdpFailure", "P2P UDP communication is blocked."},
    {RtStatusCodes::ReliableUdpFailure, 118, "ReliableUdpFailure", "P2P reliable UDP failure."},
    {RtStatusCodes::ServerUdpFailure, 119, "ServerUdpFailure", "Client-server UDP communication is blocked."},
    {RtStatusCodes::NoP2PGroupRelation, 120, "NoP2PGroupRelation", "No common P2P group exists anymore."},
    {RtStatusCodes::ExceptionFromUserFunction, 121, "ExceptionFromUserFunction",
     "An exception is thrown from user function. It may be an RPC function or event handler."},
    {RtStatusCodes::RequestedByUser, 122, "RequestedByUser", "By user request."},
    {RtStatusCodes::MalformedMessageFormat, 123, "MalformedMessageFormat",
     "Invalid packet format. Remote host is hacked or has a bug."},
    {RtStatusCodes::TooLargeMessageDetected, 124, "TooLargeMessageDetected", "Too large message is detected."},
    {RtStatusCodes::CannotEncryptUnreliableMessage, 125, "CannotEncryptUnreliableMessage",
     "An unreliable message cannot be encrypted."},
    {RtStatusCodes::TimedOut, 126, "TimedOut", "Working is timedout."},
    {RtStatusCodes::SendQueueIsHeavy, 127, "SendQueueIsHeavy", "Send-queue has accumulated too much."},
    {RtStatusCodes::TooSlowHeartbeatWarning, 128, "TooSlowHeartbeatWarning",
     "Heartbeat call in too slow. Suspected starvation."},
    {RtStatusCodes::CompressionFailure, 129, "CompressionFailure", "Message compression failure."},
    {RtStatusCodes::DecompressionFailure, 130, "DecompressionFailure", "Message decompression failure."},
    {RtStatusCodes::LocalSocketCreationFailure, 131, "LocalSocketCreationFailure",
     "Unable to start listening of client socket. Must check if either TCP or UDP socket is already in use."},
    {RtStatusCodes::NoneAvailableInPortPool, 132, "NoneAvailableInPortPool",
     "Failed binding to local port that defined in port pool. Please check number of values in port pool are "
     "sufficient."},
    {RtStatusCodes::InvalidPortPool, 133, "InvalidPortPool",
     "Range of user defined port is wrong. Set port to 0(random port binding) or check if it is overlapped."},
    {RtStatusCodes::WrongHandshakeSequence, 200, "WrongHandshakeSequence", "Handshake sequence is wrong."},
};

TEST(RtStatusCodes, EachCodeHasItsNumberNameAndDescription) {
    const auto& definitions = RtStatusCodeDefinitions::Definitions();
    // An assertion that ends the test, because the loop below uses one index for both lists and
    // would run past the end of a shorter registry. A new code therefore needs its row here too,
    // at the same position.
    ASSERT_EQ(definitions.size(), std::size(Codes));
    for (size_t index = 0; index < std::size(Codes); ++index) {
        const Code& code = Codes[index];
        // Names the row in each failure message of this round.
        SCOPED_TRACE(code.name);
        EXPECT_EQ(code.constant, code.number);
        // Compared by position and not by search, so a definition registered in another order
        // fails even if its contents are right.
        EXPECT_EQ(definitions[index].StatusCode, code.number);
        EXPECT_EQ(definitions[index].Name, code.name);
        EXPECT_EQ(definitions[index].Description, code.description);
        // Looked up through the registry, as the game's log lines do. A code without a description goes by its name.
        EXPECT_EQ(Status::CodeName(code.number), code.name);
        // Number 111 is the row with an empty description: its definition keeps the empty text,
        // while the lookup answers "DangerousArgumentWarning".
        EXPECT_EQ(Status::CodeDescription(code.number), code.description.empty() ? code.name : code.description);
    }
    // The gap between the last consecutive code, 133, and 200. Numbers on both edges are tried, so
    // a lookup that merely tests for a range from 100 to 200 fails.
    for (int number = 134; number < 200; ++number) EXPECT_FALSE(Status::IsDefinedCode(number)) << number;
    EXPECT_FALSE(Status::IsDefinedCode(201));
}

TEST(RtStatus, PrintsOnlyWhatIsSet) {
    EXPECT_EQ(RtStatus(121).ToString(), R"({"statusCode":121,"statusCodeName":"ExceptionFromUserFunction"})");
    RtStatus refused(101, "refused", LinkID::Server);
    // Set after construction and printed as a bare number, whereas the remote's ID is printed as
    // quoted text.
    refused.SocketError = 111;
    EXPECT_EQ(refused.ToString(), R"({"statusCode":101,"statusCodeName":"TcpConnectionFailure","detail":"refused",)"
                                  R"("remoteID":"Server","socketError":111})");
    // The second argument may be a link instead of a detail; the detail is then left out. An
    // ordinary link prints its number as text, "7", and the server's prints as "Server".
    EXPECT_EQ(RtStatus(109, LinkID{7}).ToString(),
              R"({"statusCode":109,"statusCodeName":"DisconnectFromRemote","remoteID":"7"})");
    // 150 lies in the undefined gap. Such a status still prints, with the number as text in place
    // of the name.
    EXPECT_EQ(RtStatus(150, "why").ToString(), R"({"statusCode":150,"statusCodeName":"150","detail":"why"})");
}

}  // namespace
}  // namespace Zentrel::Realtime
