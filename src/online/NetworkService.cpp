/*
 * Prepares the connection before the first game request and passes packets on to the GameServer
 * client. RequestServerUrlAsync comes first: it fills the server list, the base URL and
 * MaintenanceUrl, which the maintenance check then reads. The management fetches share Fetch,
 * which first waits for a network and throws OperationCancelled when the player prefers to
 * restart. The version check instead travels as an ordinary packet through the game server's
 * queue.
 */
#include "online/NetworkService.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "kit/AppHelper.h"
#include "kit/LocalizeHelper.h"
#include "online/GameServer.h"
#include "platform/Device.h"

namespace Lurewick {
namespace {

constexpr TimeSpan ServerZone = TimeSpan::FromHours(9);
constexpr TimeSpan ProbeTimeout = TimeSpan::FromSeconds(5);
constexpr size_t LongestManagementAnswer = 64 << 10;
constexpr int LastPort = 65535;

std::string ManagementUrl(const std::string& path) { return Settings::GetString("management.url") + path; }

/// False when the player restarts instead; the change to the title has then begun.
Task<bool> AskToRetry() {
    Parameters question = NetworkScreens::Notice(LocalizeHelper::FromEmbedded("NETWORK_OFFLINE"));
    question.AddAll({{"cancel", true},
                     {"ok_caption", LocalizeHelper::FromEmbedded("NETWORK_RETRY")},
                     {"cancel_caption", LocalizeHelper::FromEmbedded("NETWORK_RESTART")},
                     {"active_back", false}});
    // True means the cancel button, which carries the restart caption here, so closing the alert
    // in another way counts as a retry.
    if (!co_await NetworkService::Instance().Screens->Alert(question)) co_return true;
    NetworkService::Instance().Screens->ReturnToTitle();
    co_return false;
}

Task<HttpResponse> Fetch(std::string url) {
    // Throwing ends the calling tasks as cancelled too, so they need no check of their own and do
    // not go on while the title scene loads.
    if (!co_await NetworkService::InternetReachabilityPopupAsync()) throw OperationCancelled{};
    const HttpResponse response = co_await Http::Send({.url = url, .maxBodySize = LongestManagementAnswer});
    // Failures are only logged; the response still goes back, so that callers can tell a status of
    // 0 (no answer, described by the error text) from an HTTP error.
    if (!response.IsSuccess()) {
        Log::Warning(
            Format("Cannot fetch {0}: {1}", url, response.status != 0 ? FormatValue(response.status) : response.error));
    }
    co_return response;
}

/// Nothing after a network or HTTP error.
Task<std::optional<std::string>> FetchText(std::string url) {
    const HttpResponse response = co_await Fetch(url);
    co_return response.IsSuccess() ? std::optional(response.body) : std::nullopt;
}

// The game server's URL is required, while an empty manager server passes. Ports from 0 to 65535
// are accepted, both ends included.
bool IsUsable(const Packet::ServerVersion& list) {
    const auto isPort = [](int port) { return port >= 0 && port <= LastPort; };
    return Http::IsHttpUrl(list.game_server) && (list.manager_server.empty() || Http::IsHttpUrl(list.manager_server)) &&
           isPort(list.battle_port_2) && isPort(list.battle_port_4);
}

}  // namespace

// shared_from_this needs a packet that a shared_ptr already owns, as those from PacketPool::Spawn
// are.
std::shared_ptr<PendingResponse> Packet::PacketBase::Submit(bool lazyIndicator, std::optional<TimeSpan> timeout) {
    return NetworkService::Request(shared_from_this(), lazyIndicator, timeout);
}

NetworkService::NetworkService() : _gameServer(std::make_shared<GameServer>(*this)) {}

void NetworkService::Initialize() { Instance().GetGameServer().Initialize(Instance().GetGameObject()); }
std::shared_ptr<PendingResponse> NetworkService::Request(std::shared_ptr<Packet::PacketBase> packet, bool lazyIndicator,
                                                         std::optional<TimeSpan> timeout) {
    return Instance().GetGameServer().Request(std::move(packet), lazyIndicator, timeout);
}
// The offset is added to the value itself: 20:00 UTC reads as 05:00 on the next day. Compare the
// result only with times in the server's zone, not with plain UTC.
DateTime NetworkService::Now() { return DateTime::UtcNow() + ServerZone; }
void NetworkService::SetBaseUrl(std::string baseUrl) { _gameServer->SetBaseUrl(std::move(baseUrl)); }

Task<> NetworkService::RequestServerUrlAsync() {
    const std::string url = ManagementUrl(Format("/svr_info/aos/svr_{0}.txt", GetProjectInformation().BundleVersion));
    HttpResponse response;
    // A desktop always has a network, so a host that does not answer at all is how an outage shows.
    while ((response = co_await Fetch(url)).status == 0) {
        if (!co_await AskToRetry()) throw OperationCancelled{};
    }
    // An HTTP error has a status other than 0, so it leaves the loop above without a retry. It
    // ends in the version alert, as do unreadable JSON and a list that IsUsable rejects.
    const auto list = response.IsSuccess() ? TryFromJson<Packet::ServerVersion>(response.body) : std::nullopt;
    if (!list || !IsUsable(*list)) {
        PushVersionMissMatchPopup();
        throw OperationCancelled{};
    }
    // The members change only after all checks have passed, so a failed attempt leaves the earlier
    // list and URLs in place.
    _serverList = *list;
    SetBaseUrl(list->game_server);
    MaintenanceUrl = list->manager_server;
}

// Letter case in the answer does not matter. A failed fetch becomes an empty text, which is not
// "true" and so gives false.
Task<bool> NetworkService::IsMaintenanceAsync() {
    co_return ToLower((co_await FetchText(MaintenanceUrl + "/Service/Check")).value_or("")) == "true";
}

Task<std::string> NetworkService::MaintenanceTimeAsync() {
    co_return (co_await FetchText(ManagementUrl("/Service/TimeInfo"))).value_or("");
}

// The callback sets the flag before code awaiting the returned wait resumes. After an error the
// flag keeps its earlier value.
WaitForResponse<Packet::VersionCheckPacket::Res> NetworkService::RequestVersionCheck() {
    const ProjectInformation build = GetProjectInformation();
    return Packet::Send<Packet::VersionCheckPacket>(
               {.build_num = build.BundleCode, .version_string = build.BundleVersion, .device_type = GetDeviceType()})
        .OnSuccess(this, [this, build](const auto& res) {
            IsAppVersionUpdate = CheckAppVersion(build.BundleVersion, res.version);
        });
}

// Parts compare as numbers from the left, so 1.9 is older than 1.10; a part that does not parse
// counts as 0.
bool NetworkService::CheckAppVersion(std::string_view clientVersion, std::string_view serverVersion) {
    const auto numbers = [](std::string_view version) {
        std::vector<int> parts;
        for (const auto part : SplitViews(version, ".")) parts.push_back(TryParseInt(part).value_or(0));
        return parts;
    };
    const auto client = numbers(clientVersion);
    auto server = numbers(serverVersion);
    // Cuts or pads with zeros to the client's length. Client 1.2 against server 1.2.5 compares
    // {1,2} with {1,2} and gives false; client 1.2.0 against server 1.3 compares {1,2,0} with
    // {1,3,0} and gives true.
    server.resize(client.size());
    return client < server;
}

// The alert is not awaited, so the caller continues without learning how it was closed.
void NetworkService::PushVersionMissMatchPopup() {
    Screens->Alert(NetworkScreens::Notice(
        Format(LocalizeHelper::FromEmbedded("NETWORK_NO_SERVER"), GetProjectInformation().GetDisplayVersion())));
}

const ProjectInformation& NetworkService::GetProjectInformation() {
    if (!_projectInfo) _projectInfo = ProjectInformation::Load();
    return *_projectInfo;
}

// The probe request goes out only when the device reports no network. Just the status 200 counts,
// so another success code still means offline.
Task<bool> NetworkService::CheckInternetReachabilityAsync() {
    if (Platform::Device::HasNetwork()) co_return true;
    const HttpResponse response = co_await Http::Send(
        {.method = HttpMethod::Head, .url = Settings::GetString("management.probe_url"), .timeout = ProbeTimeout});
    co_return response.IsSuccess() && response.status == 200;
}

Task<bool> NetworkService::InternetReachabilityPopupAsync() {
    while (!co_await CheckInternetReachabilityAsync()) {
        if (!co_await AskToRetry()) co_return false;
    }
    co_return true;
}

}  // namespace Lurewick
