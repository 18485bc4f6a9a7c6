#include "net/zentrel/realtime/NetworkConfig.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <system_error>
#include <utility>

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/format/LiteFormatExtensions.h"
#include "net/zentrel/realtime/RtTcpConnection.h"

namespace Zentrel::Realtime {
namespace {

std::string Describe(const auto& record) {
    std::string text = Stringify::Begin();
    Engine::ForEachField(record, [&](std::string_view name, const auto& field) {
        std::string key(name);
        key[0] = static_cast<char>(std::tolower(key[0]));
        Stringify::Append(text, key, field);
    });
    return Stringify::End(text);
}

template <class SocketAddress, class Address>
IPAddress AddressIn(const addrinfo& entry, Address SocketAddress::* member) {
    const Address& address = reinterpret_cast<const SocketAddress*>(entry.ai_addr)->*member;
    return IPAddress({reinterpret_cast<const uint8_t*>(&address), sizeof address});
}

void SetOption(int socket, int option, int value) {
    if (setsockopt(socket, SOL_SOCKET, option, &value, sizeof value) != 0)
        throw std::system_error(errno, std::system_category());
}

}  // namespace

template <class Duration>
void RtConnectionParameters<Duration>::Write(IMessageOut& output) const {
    Engine::ForEachField(*this, [&](std::string_view, auto field) { LiteFormatExtensions::Write(output, field); });
}

template <class Duration>
void RtConnectionParameters<Duration>::Read(IMessageIn& input) {
    Engine::ForEachField(*this, [&](std::string_view, auto& field) { LiteFormatExtensions::Read(input, field); });
}

template <class Duration>
std::string RtConnectionParameters<Duration>::ToString() const {
    return Describe(*this);
}

template struct RtConnectionParameters<int>;
template struct RtConnectionParameters<float>;

std::string RtRemoteConnectionConfig::ToString() const { return Describe(*this); }

const IPEndPoint& NetworkHelpers::NoneEndpoint() {
    static const IPEndPoint none{IPAddress::Parse("255.255.255.255"), UINT16_MAX};
    return none;
}

std::vector<IPAddress> NetworkHelpers::Resolve(const std::string& hostOrIp) {
    if (const auto numeric = IPAddress::TryParse(hostOrIp)) return {*numeric};
    const addrinfo wanted{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(hostOrIp.c_str(), nullptr, &wanted, &found) != 0) return {};
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);

    std::vector<IPAddress> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) addresses.push_back(AddressIn(*entry, &sockaddr_in::sin_addr));
        if (entry->ai_family == AF_INET6) addresses.push_back(AddressIn(*entry, &sockaddr_in6::sin6_addr));
    }
    return addresses;
}

IPAddress NetworkHelpers::ToSocketAddress(const std::string& hostOrIp) {
    const std::vector<IPAddress> addresses = Resolve(hostOrIp);
    return addresses.empty() ? NoneEndpoint().Address : addresses.front();
}

IPEndPoint NetworkHelpers::ToSocketAddress(const std::string& hostOrIp, int port) {
    return MakeEndPoint(ToSocketAddress(hostOrIp), port);
}

bool NetworkHelpers::IsUnicastEndpoint(const IPAddress& address) {
    return address != IPAddress() && address != NoneEndpoint().Address;
}

bool NetworkHelpers::IsUnicastEndpoint(const IPEndPoint& endPoint, bool checkPortNo) {
    if (checkPortNo && (endPoint.Port == 0 || endPoint.Port == NoneEndpoint().Port)) return false;
    return IsUnicastEndpoint(endPoint.Address);
}

bool NetworkHelpers::IsSameHost24(const IPEndPoint& x, const IPEndPoint& y) {
    return !x.Address.IsV6() && !y.Address.IsV6() &&
           std::ranges::equal(x.Address.GetAddressBytes().first(3), y.Address.GetAddressBytes().first(3));
}

void NetworkHelpers::SetTcpDefaultBehaviour(int socket, bool serverSide) {
    using Config = NetworkConfig;
    SetOption(socket, SO_RCVBUF,
              serverSide ? Config::TcpRecvBufferLength_SERVERSIDE : Config::TcpRecvBufferLength_CLIENTSIDE);
    SetOption(socket, SO_SNDBUF,
              serverSide ? Config::TcpSendBufferLength_SERVERSIDE : Config::TcpSendBufferLength_CLIENTSIDE);
    if (Config::EnableSocketTcpKeepAliveOption) SetOption(socket, SO_KEEPALIVE, 1);
}

void NetworkHelpers::SetUdpDefaultBehaviour(int socket, bool serverSide) {
    using Config = NetworkConfig;
    SetOption(socket, SO_REUSEADDR, 0);
    SetOption(socket, SO_RCVBUF,
              serverSide ? Config::UdpRecvBufferLength_SERVERSIDE : Config::UdpRecvBufferLength_CLIENTSIDE);
    SetOption(socket, SO_SNDBUF,
              serverSide ? Config::UdpSendBufferLength_SERVERSIDE : Config::UdpSendBufferLength_CLIENTSIDE);
}

void EndpointList::Add(const std::string& host, int port) {
    for (const IPAddress& address : NetworkHelpers::Resolve(host))
        _addresses.push_back(std::make_shared<HostIP>(host, port, address));
}

void EndpointList::Add(const std::string& host, int port, bool https) {
    _addresses.push_back(std::make_shared<HostHttp>(host, port, https));
}

void EndpointList::Replace(const std::string& host, int port) {
    if (_addresses.empty()) return;
    const auto http = std::dynamic_pointer_cast<const HostHttp>(_addresses.front());
    Clear();
    http ? Add(host, port, http->Https) : Add(host, port);
}

void EndpointList::MoveToFirst() {
    _iterationIndex = 0;
    _first = true;
}

EndpointList::Entry EndpointList::Next() {
    if (std::exchange(_first, false)) return Current();
    return HasNext() ? _addresses[++_iterationIndex] : nullptr;
}

}  // namespace Zentrel::Realtime
