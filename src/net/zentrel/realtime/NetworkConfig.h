#pragma once

#include <memory>

#include "engine/core/Fields.h"
#include "net/zentrel/format/MessageIn.h"

namespace Zentrel::Realtime {

/// Lengths are in bytes, times in milliseconds.
struct NetworkConfig {
    static inline const SemVersion CoreVersion{1, 0, 10};
    static constexpr int TcpRecvBufferLength_SERVERSIDE = 51200, TcpSendBufferLength_SERVERSIDE = 8192;
    static constexpr int UdpRecvBufferLength_SERVERSIDE = 51200, UdpSendBufferLength_SERVERSIDE = 8192;
    static constexpr int TcpRecvBufferLength_CLIENTSIDE = 51200, TcpSendBufferLength_CLIENTSIDE = 8192;
    static constexpr int UdpRecvBufferLength_CLIENTSIDE = 51200, UdpSendBufferLength_CLIENTSIDE = 8192;
    static constexpr bool EnableSocketTcpKeepAliveOption = false;
    static constexpr int ClientSelfClosingTimeout = 5000;
    static constexpr int CandidateConnectionTimeout = 5000;
    static constexpr int KeepAliveTimeout = 30000;
    static constexpr int TooShortClosingClientThreshold = 300;
};

/// A server's connection parameters; 35 bytes, untagged. `Duration` is the type of its two times.
template <class Duration>
struct RtConnectionParameters {
    void Write(IMessageOut& output) const;
    void Read(IMessageIn& input);
    std::string ToString() const;

    Duration PingInterval = 0;  ///< 0 or less turns the client's pings off.
    Duration PingTimeout = 0;
    int MessageMaxLength = 0;
    int OverSendSuspectingThresholdInBytes = 0;
    bool TcpNoDelay = false;
    int StrongSessionKeyLength = 0;
    int WeakSessionKeyLength = 0;
    bool AllowServerAsGroupMember = false;
    bool UseSecuredP2PMessaging = false;
    bool UseUPnPDevice = false;
    bool UseUPnPTcpAddressPortMapping = false;
    int EmergencyLogLineCount = 0;
    bool UseLookaheadP2PSend = false;
    bool IgnoreFailedBindPort = false;
    FIELDS(PingInterval, PingTimeout, MessageMaxLength, OverSendSuspectingThresholdInBytes, TcpNoDelay,
           StrongSessionKeyLength, WeakSessionKeyLength, AllowServerAsGroupMember, UseSecuredP2PMessaging,
           UseUPnPDevice, UseUPnPTcpAddressPortMapping, EmergencyLogLineCount, UseLookaheadP2PSend,
           IgnoreFailedBindPort);
};

using RtConnectionConfigurationBlock = RtConnectionParameters<float>;

/// What the server's hello carries.
struct RtRemoteConnectionConfig : RtConnectionParameters<int> {
    std::string ToString() const;

    bool ReportClientCoreLogsToServer = false;  ///< Not on the wire.
    FIELDS_AFTER(RtConnectionParameters<int>, ReportClientCoreLogsToServer);
};

namespace NetworkHelpers {

/// 255.255.255.255:65535
const IPEndPoint& NoneEndpoint();
/// A numeric address, or what a name resolves to; blocks while it asks.
std::vector<IPAddress> Resolve(const std::string& hostOrIp);
/// The first of those, or else 255.255.255.255.
IPAddress ToSocketAddress(const std::string& hostOrIp);
IPEndPoint ToSocketAddress(const std::string& hostOrIp, int port);

bool IsUnicastEndpoint(const IPAddress& address);
bool IsUnicastEndpoint(const IPEndPoint& endPoint, bool checkPortNo);
inline bool IsSameHost(const IPEndPoint& x, const IPEndPoint& y) { return x.Address == y.Address; }
bool IsSameHost24(const IPEndPoint& x, const IPEndPoint& y);

/// `socket` is a file descriptor.
void SetTcpDefaultBehaviour(int socket, bool serverSide);
void SetUdpDefaultBehaviour(int socket, bool serverSide);

}  // namespace NetworkHelpers

struct HostAddress {
    HostAddress(std::string host, int port) : Host(std::move(host)), Port(port) {}
    virtual ~HostAddress() = default;

    const std::string Host;
    const int Port;
};

struct HostIP : HostAddress {
    HostIP(std::string host, int port, IPAddress ip) : HostAddress(std::move(host), port), IP(ip) {}

    const IPAddress IP;
};

struct HostHttp : HostAddress {
    HostHttp(std::string host, int port, bool https) : HostAddress(std::move(host), port), Https(https) {}

    const bool Https;
};

/// Servers to try in turn.
class EndpointList {
public:
    using Entry = std::shared_ptr<const HostAddress>;

    /// One entry for each address that the name has.
    void Add(const std::string& host, int port);
    void Add(const std::string& host, int port, bool https);
    void Add(const std::vector<Entry>& list) { _addresses.insert(_addresses.end(), list.begin(), list.end()); }
    /// With entries of the first one's kind. An empty list stays empty.
    void Replace(const std::string& host, int port);
    void Clear() { *this = {}; }

    void MoveToFirst();
    void MoveToLast() { _iterationIndex = _addresses.size(); }
    bool HasCurrent() const { return _iterationIndex < _addresses.size(); }
    Entry Current() const { return HasCurrent() ? _addresses[_iterationIndex] : nullptr; }
    bool HasNext() const { return _iterationIndex + 1 < _addresses.size(); }
    /// The first call gives the current entry; null after the last.
    Entry Next();

private:
    std::vector<Entry> _addresses;
    size_t _iterationIndex = 0;
    bool _first = true;
};

}  // namespace Zentrel::Realtime
