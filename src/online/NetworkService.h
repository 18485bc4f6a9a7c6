#pragma once

#include "BaseFrame/Utility/Singleton.h"
#include "engine/core/DateTime.h"
#include "kit/AppHelper.h"
#include "net/packet/records/AccountPackets.h"
#include "online/NetworkScreens.h"
#include "online/WaitForResponse.h"

namespace Lurewick {

class GameServer;
namespace Packet {
class PacketBase;
}

/// Owns the game server's client, and does what must come before the first request: the server list, the maintenance
/// check and the version check. It is also the game's clock.
class NetworkService : public ComponentSingleton<NetworkService> {
public:
    NetworkService();

    std::shared_ptr<NetworkScreens> Screens = std::make_shared<NetworkScreens>();
    std::string MaintenanceUrl;
    /// Whether the last successful version check found a newer version on the server.
    bool IsAppVersionUpdate = false;

    static void Initialize();
    /// Where every packet's Send leads: hands the request to the one game-server client.
    static std::shared_ptr<PendingResponse> Request(std::shared_ptr<Packet::PacketBase> packet, bool lazyIndicator,
                                                    std::optional<TimeSpan> timeout);
    /// The time in the server's zone, UTC+9, by the device's clock. Every timer and schedule goes by it.
    static DateTime Now();
    static Packet::DeviceType GetDeviceType() { return Packet::DeviceType::Android; }
    static Packet::MarketType GetMarketType() { return Packet::MarketType::Google; }

    GameServer& GetGameServer() const { return *_gameServer; }
    void SetBaseUrl(std::string baseUrl);
    /// Empty until RequestServerUrlAsync has succeeded.
    const Packet::ServerVersion& ServerList() const { return _serverList; }

    // These three end as cancelled when the player, without a network, chooses to restart.

    /// Fetches and applies the server list. Without a usable one it shows an alert and ends as cancelled.
    Task<> RequestServerUrlAsync();
    /// A check that fails means no maintenance.
    Task<bool> IsMaintenanceAsync();
    /// Empty when it cannot be fetched.
    Task<std::string> MaintenanceTimeAsync();

    WaitForResponse<Packet::VersionCheckPacket::Res> RequestVersionCheck();
    /// Whether the server's version is newer, in as many parts as the client's has.
    static bool CheckAppVersion(std::string_view clientVersion, std::string_view serverVersion);
    void PushVersionMissMatchPopup();
    /// The version of this build, read once.
    const ProjectInformation& GetProjectInformation();

    static Task<bool> CheckInternetReachabilityAsync();
    /// Keeps asking the player to retry until there is a network. False when they restart instead; the change to the
    /// title has then begun.
    static Task<bool> InternetReachabilityPopupAsync();

private:
    std::shared_ptr<GameServer> _gameServer;
    Packet::ServerVersion _serverList;
    std::optional<ProjectInformation> _projectInfo;
};

}  // namespace Lurewick
