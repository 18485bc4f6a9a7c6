/*
 * Creates the games service and the store purchaser, and keeps the player's id, country and
 * sign-in flags in the encrypted preferences. The id and country are also held in memory and
 * become valid once initialisation has received the device identifier, while the flags are read
 * from the preferences at each call.
 */
#include "BaseFrame/services/PlatformService.h"

#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/EncryptedPrefs.h"
#include "BaseFrame/services/GameServices.h"
#include "BaseFrame/services/InAppPurchasers.h"

namespace BaseFrame {

PlatformService::PlatformService() : _gameService(CreateGameService()), _iap(CreateInAppPurchaser()) {}

std::shared_ptr<GooglePlayGameService> PlatformService::CreateGameService() {
    return std::make_shared<GooglePlayGameService>();
}
std::shared_ptr<IInAppPurchaser> PlatformService::CreateInAppPurchaser() {
    return std::make_shared<EngineInAppPurchaser>();
}

IGameService& PlatformService::Game() const { return *_gameService; }

Task<> PlatformService::InitializeAsync() {
    // The flag is set before the first wait, so a second call made meanwhile returns at once,
    // without waiting for the id to be loaded.
    if (std::exchange(_isInit, true)) co_return;
    const CompletionSource<std::string> identifier(this);
    DeviceUniqueIdentifier::GetUniqueIdentifier([identifier](const std::string& id) { identifier.Complete(id); });
    // Has to precede the next line, where it is the fallback for a missing stored id.
    DefaultUID = co_await identifier.GetTask();
    _uid = EncryptedPrefs::GetString(KEY_UID, DefaultUID);
    CountryCode = EncryptedPrefs::GetString(KEY_COUNTRYCODE, DefaultCountryCode);
    _gameService->Initialize(false, false, false, false, {}, {});
}

// The inner assignment updates the copy in memory, and the same value is then stored.
void PlatformService::SetNewUID(const std::string& uid) { EncryptedPrefs::SetString(KEY_UID, _uid = uid); }
void PlatformService::SetCountryCode(const std::string& countryCode) {
    EncryptedPrefs::SetString(KEY_COUNTRYCODE, CountryCode = countryCode);
}
void PlatformService::SetGuestUser(bool isActive) { EncryptedPrefs::SetBool(KEY_GUEST_LOGIN, isActive); }
void PlatformService::SetPlatformAuth(bool active) { EncryptedPrefs::SetBool(KEY_PLATFORM_AUTH, active); }
bool PlatformService::GetGuestUser() { return EncryptedPrefs::GetBool(KEY_GUEST_LOGIN); }
bool PlatformService::GetPlatformAuth() { return EncryptedPrefs::GetBool(KEY_PLATFORM_AUTH); }

}  // namespace BaseFrame
