/*
 * Logs the player in and fills the view models with the server's data before the game scene.
 * LoginGameServerAsync opens the network progress, logs in, settles the billing and asks for the
 * user data; RequestPlayerDataAsync then loads model after model and closes the progress, so it
 * has to come second. An error code in the login or the user data goes through RequireSuccess,
 * which returns to the title and cancels the rest by an exception. Results are left in the view
 * models instead of being returned.
 */
#include "app/title/StartupRequests.h"

#include "BaseFrame/services/PlatformService.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "kit/AttributionHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameConfig.h"
#include "kit/LocalizeHelper.h"
#include "online/FirebaseService.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/attendance/AttendanceViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/collection/FishRecordViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick::StartupRequests {
namespace {

using LocalizeHelper::FromEmbedded;
using MasterData::HomeEventType;

constexpr float LoginTimeoutSeconds = 20;
constexpr float PauseAfterLoginSeconds = 3;

Task<> Alert(std::string explain) {
    return FlowNavigationHelper::WaitForPopPushSystemAsync(
        System::Alert, {{"title", LocalizeHelper::FromUI("SUI000134")}, {"ok", true}, {"explain", explain}});
}

/// Without a user nothing that follows makes sense: a veteran would land in the tutorial.
Task<> RequireSuccess(int errorCode) {
    // Zero means success; every other code takes the way back to the title.
    if (errorCode == 0) co_return;
    // The progress display is ended first, so that it does not stand in the way of the alert.
    FlowNavigationHelper::EndNetworkProgress();
    co_await Alert(Format(FromEmbedded("LOGIN_REFUSED"), errorCode));
    FlowNavigationHelper::ChangeScene(Scene::Title, {}, TransitionType::Fade);
    // A plain return would let the caller carry on. The exception passes through RequestLogin and
    // LoginGameServerAsync, so none of their later requests is sent.
    throw OperationCancelled{};
}

// Sends one login and keeps the identity from its answer in the player's view model, where later
// requests look for it. A second call overwrites the first one's values.
Task<> RequestLogin(Login login) {
    AttributionHelper::SendLoginTrackingEvent();
    const auto packet = Packet::PacketPool::Spawn<Packet::LoginPacket>();
    packet->Body.device_uid = login.uuid;
    packet->Body.market_uid = PlatformService::Instance().Game().PlayerId();
    packet->Body.market_type = ToInt(NetworkService::GetMarketType());
    packet->Body.device_type = ToInt(NetworkService::GetDeviceType());
    packet->Body.country = login.countryCode;
    const auto response = co_await packet->Send(true, TimeSpan::FromSeconds(LoginTimeoutSeconds));
    // Has to come before the fields below are read, since a refused login must not replace the
    // stored identity.
    co_await RequireSuccess(response.error_code);

    PlayerViewModel& player = Resolve<PlayerViewModel>();
    player.UserCountryCode = login.countryCode;
    player.UserSerialNumber = response.user_sn;
    player.UserAuthToken = response.platform_user_token;
    player.UserPlatformNumber = response.platform_user_id;
    FirebaseService::SetUserId(std::to_string(response.user_sn));
}

Task<> RestorePurchase() {
    co_await Alert(FromEmbedded("SEM000027"));
    const auto [restored, productName] = co_await Resolve<ShopViewModel>().ConnectingBillingAndRestore();
    FlowNavigationHelper::EndNetworkProgress();
    // A restored product named "Bait" gives the success text, a line break and "[Bait]"; without
    // one, only the other text is shown.
    co_await Alert(restored ? FromEmbedded("SEM000029") + "\n[" + productName + "]" : FromEmbedded("SEM000028"));
    // Begun again because the requests that follow still run under the progress, and
    // RequestPlayerDataAsync ends it.
    FlowNavigationHelper::BeginNetworkProgress();
}

Task<> RequestEventAsync() {
    const Inject<EventViewModel> events;
    // The list must arrive first, as it decides which of the requests below are sent at all.
    co_await events->RequestEventList();
    const auto isRunning = [events](HomeEventType type) { return std::ranges::count(events->EventTypes, type) > 0; };
    // One request covers all the attendance types, so it is sent once if at least one of them is
    // running.
    if (std::ranges::any_of(EventViewModel::GetAttendanceTypes(), isRunning))
        co_await events->RequestEventAttendanceInfo();
    if (isRunning(HomeEventType::Coupon)) co_await events->RequestEventCouponInfo();
    if (isRunning(HomeEventType::ChristmasLimitAvatar2019)) {
        // The point balance is updated only when the request succeeds; otherwise the old value
        // stays.
        co_await Packet::Send<Packet::EventChristmasPacket>().OnSuccess([](const auto& response) {
            Resolve<PlayerViewModel>().UpdateCurrency(MasterData::CurrencyType::ChristmasPoint, response.item_count);
        });
    }
}

}  // namespace

Task<> LoginGameServerAsync(Login login, CancellationToken token) {
    FlowNavigationHelper::BeginNetworkProgress();
    co_await RequestLogin(login);
    // The reset is sent after a login, for the user just logged in. Logging in again replaces the
    // serial number and token kept from before the reset.
    if (login.resetAccount) {
        co_await Packet::Send<Packet::CheatPacket>({.cheat_string = "reset_user"});
        co_await RequestLogin(login);
    }
    co_await Delay(PauseAfterLoginSeconds, token);

    // A pending restore is finished, alerts included, before the user data is requested, so that
    // the data is fetched after it. Without one, the billing is connected with no wait.
    if (Resolve<ShopViewModel>().IsRestoreTransactions()) {
        co_await RestorePurchase();
    } else {
        Resolve<ShopViewModel>().ConnectBilling();
    }
    const auto userData = co_await Resolve<PlayerViewModel>().RequestUserData();
    co_await RequireSuccess(userData.error_code);
}

// Each request is awaited before the next is sent, so they run strictly one after another, and an
// exception from one keeps the later ones from starting.
Task<> RequestPlayerDataAsync() {
    // Uses the serial number that RequestLogin stored, so a login must have succeeded before.
    co_await Resolve<PlayerViewModel>().RequestUserInfo(Resolve<PlayerViewModel>().UserSerialNumber, false);
    co_await Resolve<AvatarViewModel>().RequestPurchaseData();
    co_await Resolve<TreasureBoxViewModel>().RequestBattleBoxData();
    co_await Resolve<ItemViewModel>().RequestGearData();
    co_await Resolve<EpisodeViewModel>().RequestEpisodeData();
    co_await Resolve<CooperationViewModel>().RequestCooperationData(true);
    co_await Resolve<TournamentViewModel>().RequestTournamentStageData();
    co_await Resolve<SupporterViewModel>().RequestSupporterData();
    co_await Resolve<MissionViewModel>().RequestMissionData();
    co_await Resolve<MailViewModel>().RequestMailList();
    co_await Resolve<BuffEffectionViewModel>().RequestBuffInvenData();
    co_await Resolve<BuffEffectionViewModel>().RequestUsedBuffData();
    co_await Resolve<MatchViewModel>().RequestBattleStageData(true);
    co_await Resolve<MatchViewModel>().RequestMyRankDataPacket();
    co_await Resolve<FriendViewModel>().RequestFriendData();
    co_await Resolve<FishCollectionViewModel>().RequestFishCollectionData();
    co_await Resolve<AttendanceViewModel>().RequestAttendanceInfo();
    co_await Resolve<AdvertisementsViewModel>().RequestAdvertisingData();
    co_await RequestEventAsync();
    co_await Resolve<ShopViewModel>().RequestShopList();
    co_await Resolve<FishRecordViewModel>().RequestFishRecordData();
    co_await Resolve<CookingViewModel>().RequestFoodDataPacket();
    co_await Resolve<CookingViewModel>().RequestFoodMaterialDataPacket();
    co_await Resolve<SeasonPassViewModel>().RequestSeasonPassData();

    // These steps send nothing that is awaited here; they work on what has been loaded above, such
    // as the missions and the season pass, and so must stay below those requests.
    Resolve<NoticeViewModel>().SetShopNoticeState();
    Resolve<NoticeViewModel>().SetMissionNotice(Resolve<MissionViewModel>());
    Resolve<SeasonPassViewModel>().SetSeasonPassTable();
    // Closes the progress that LoginGameServerAsync opened.
    FlowNavigationHelper::EndNetworkProgress();
}

// The packet is sent whether or not notifications are wanted, but it carries the device's token
// only if the player's setting allows them. That setting is the one the privacy popup saves.
Task<> RequestMessagingTokenAsync() {
    const bool wanted = Resolve<GameConfig>().IsEnableNotification(GameConfig::NotificationType::All);
    return Packet::Send<Packet::UserPushtokenRegisterPacket>(
        {.push_token = wanted ? FirebaseService::MessagingToken() : ""});
}

}  // namespace Lurewick::StartupRequests
