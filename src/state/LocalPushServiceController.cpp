#include "state/LocalPushServiceController.h"

#include "engine/core/Format.h"
#include "engine/inject/Container.h"
#include "kit/GameConfig.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"
#include "platform/Notifications.h"
#include "state/BundleSystem.h"

namespace Lurewick {
namespace {

constexpr const char* Channel = "LurewickAndroidChannel";
constexpr std::array LocalPushEventHour{12, 19};
constexpr int InvitationDays = 7;
constexpr int NightStartHour = 21;
constexpr int NightEndHour = 8;

/// The same moment on the device's clock.
DateTime OnDeviceClock(DateTime gameTime) {
    // The two clocks differ by whole quarters of an hour, however far apart they were read.
    const double quarters = std::round((DateTime::Now() - NetworkService::Now()).TotalMinutes() / 15);
    return gameTime.AddMinutes(quarters * 15);
}

/// The terms are "SNA_" and "SDE_" followed by the key. The time is on the device's clock.
void Schedule(const std::string& key, DateTime fireTime) {
    Platform::Notifications::Schedule({.channel = Channel,
                                       .title = LocalizeHelper::FromName("SNA_" + key),
                                       .text = LocalizeHelper::FromDescription("SDE_" + key),
                                       .smallIcon = "push_icon_small",
                                       .fireTime = fireTime,
                                       .autoCancel = true});
}

int FirstInvitationNumber(DayOfWeek day) { return day == DayOfWeek::Saturday ? 3 : day == DayOfWeek::Sunday ? 5 : 1; }

}  // namespace

bool PushMessageModel::IsExpired() const { return NetworkService::Now() >= FireTime; }
/// The player's own night, wherever the device is.
bool PushMessageModel::IsNight() const { return LocalPushServiceController::CheckNightTime(OnDeviceClock(FireTime)); }
void PushMessageModel::Clear() { FireTime = NetworkService::Now(); }

LocalPushServiceController* LocalPushServiceController::Instance() {
    if (auto* instance = TryResolve<LocalPushServiceController>()) return instance;
    return &Container::ForProject().BindNewComponent<LocalPushServiceController>("LocalPushService");
}

bool LocalPushServiceController::CheckNightTime(DateTime date) {
    return date.Hour() >= NightStartHour || date.Hour() < NightEndHour;
}

void LocalPushServiceController::Initialize() {
    Platform::Notifications::RegisterChannel({Channel, Channel, "루어윅 로컬 푸시 채널"});
}

void LocalPushServiceController::SetBundleData(Bundle::LocalPushBundle bundle) {
    const auto kinds = EnumValues<LocalPushCallType>();
    if (bundle.LocalPushDateTimes.size() < kinds.size()) {
        bundle.LocalPushDateTimes.assign(kinds.size(), NetworkService::Now());
    }
    _localPushDict.clear();
    for (const LocalPushCallType kind : kinds) _localPushDict.push_back({kind, bundle.LocalPushDateTimes[ToInt(kind)]});
    Platform::Notifications::CancelAll();
}

Bundle::LocalPushBundle LocalPushServiceController::GetBundle() {
    Bundle::LocalPushBundle bundle;
    for (const PushMessageModel& model : _localPushDict) bundle.LocalPushDateTimes.push_back(model.FireTime);
    return bundle;
}

void LocalPushServiceController::RegisterPushMessage(LocalPushCallType type, float fireSeconds) {
    if (_localPushDict.empty()) return;
    _localPushDict.at(ToInt(type)).FireTime = NetworkService::Now().AddSeconds(fireSeconds);
    Resolve<BundleSystem>().SaveLocalPushData();
}

void LocalPushServiceController::CancelPushMessage(LocalPushCallType type) {
    if (_localPushDict.empty()) return;
    _localPushDict.at(ToInt(type)).Clear();
    Resolve<BundleSystem>().SaveLocalPushData();
}

void LocalPushServiceController::OnApplicationPause(bool paused) {
    if (paused) {
        SendPushMessage();
    } else {
        Platform::Notifications::CancelAll();
    }
}

void LocalPushServiceController::SendPushMessage() {
    if (_localPushDict.empty()) return;
    Platform::Notifications::CancelAll();
    const GameConfig& config = Resolve<GameConfig>();
    if (!config.IsEnableNotification(GameConfig::NotificationType::All)) return;

    SendLocalPushEvent();
    const bool nightAllowed = config.IsEnableNotification(GameConfig::NotificationType::Night);
    for (const PushMessageModel& model : _localPushDict) {
        if (model.IsExpired() || (model.IsNight() && !nightAllowed)) continue;
        Schedule(Format("PUSH_{0}", ToInt(model.LocalPushCallType) + 1), OnDeviceClock(model.FireTime));
    }
}

/// The days are those of the game clock, and each invitation comes at noon or in the evening of the device's own clock.
void LocalPushServiceController::SendLocalPushEvent() {
    const DateTime now = NetworkService::Now(), deviceNow = DateTime::Now();
    for (int offset = 0; offset < InvitationDays; ++offset) {
        const DateTime day = now.Date().AddDays(offset);
        int number = FirstInvitationNumber(day.DayOfWeek());
        for (const int hour : LocalPushEventHour) {
            const DateTime at = day.AddHours(hour);
            // East of the game's zone, today's noon may already be over on the device; a phone would show it at once.
            if (at > now && at > deviceNow) Schedule(Format("PUSH_EVENT_{0}", number), at);
            ++number;
        }
    }
}

}  // namespace Lurewick
