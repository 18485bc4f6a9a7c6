/*
 * Reports users and crash keys to the analytics layer, and sets up push messaging, whose token it
 * keeps for static callers.
 */
#include "online/FirebaseService.h"

#include "engine/inject/Inject.h"
#include "online/NetworkService.h"
#include "platform/Analytics.h"
#include "platform/Messaging.h"
#include "platform/Notifications.h"

namespace Lurewick {

// Callers need no instance: without a registered service they get an empty string, as they do
// before the first token.
std::string FirebaseService::MessagingToken() {
    const FirebaseService* service = TryResolve<FirebaseService>();
    return service ? service->_messagingToken : "";
}

void FirebaseService::SetCustomKey(const std::string& key, const std::string& value) {
    Platform::Analytics::Record("crash_reporting", "custom_key", {{key, value}});
}

void FirebaseService::SetUserId(const std::string& id) {
    // Analytics and crash reporting each get their own record of the user, so a change of id must
    // reach both.
    Platform::Analytics::Record("analytics", "user",
                                {{"sign_up_method", EnumName(NetworkService::GetMarketType())}, {"id", id}});
    Platform::Analytics::Record("crash_reporting", "user", {{"id", id}});
}

// Awaits nothing; the co_return is what makes it a coroutine.
Task<> FirebaseService::InitializeAsync() {
    InitializeFirebase();
    InitializeMessaging();
    co_return;
}

void FirebaseService::InitializeFirebase() {
    Platform::Analytics::Record("analytics", "start", {{"collection", "on"}, {"session_timeout_minutes", "30"}});
}

void FirebaseService::InitializeMessaging() {
    // The handler is set before the requests below, and each new token replaces the last.
    Platform::Messaging::OnToken(this, [this](const std::string& token) { _messagingToken = token; });
    Platform::Messaging::SubscribeToTopic(Topic);
    Platform::Messaging::RequestPermission();
    Platform::Notifications::RegisterChannel({AndroidPushChannel, AndroidPushChannel, "루어윅 푸쉬 채널"});
}

void FirebaseService::ToggleMessagingToken() {
    Platform::Messaging::SetRegistersAutomatically(!Platform::Messaging::RegistersAutomatically());
}

}  // namespace Lurewick
