#pragma once

#include "BaseFrame/Utility/Singleton.h"
#include "BaseFrame/services/IGameService.h"
#include "BaseFrame/services/IInAppPurchaser.h"

namespace BaseFrame {

class GooglePlayGameService;

/// The game's way to the platform: its games service, its store, and who is playing. The user id, the country and the
/// sign-in flags are kept in the encrypted preferences, so that a player is recognised at the next start.
class PlatformService : public ComponentSingleton<PlatformService> {
public:
    static constexpr const char* KEY_UID = "KEY_UID";
    static constexpr const char* KEY_COUNTRYCODE = "KEY_COUNTRYCODE";
    static constexpr const char* KEY_GUEST_LOGIN = "KEY_GUEST_LOGIN";
    static constexpr const char* KEY_PLATFORM_AUTH = "KEY_PLATFORM_AUTH";
    static constexpr const char* DefaultCountryCode = "kr";

    PlatformService();

    /// The device's identifier.
    std::string DefaultUID;
    std::string CountryCode;

    IGameService& Game() const;
    IInAppPurchaser& Iap() const { return *_iap; }
    /// The stored user id, or the device's while none is stored. Empty between a sign-out and the next sign-in.
    const std::string& UID() const { return _uid; }

    /// Only the first call does anything.
    Task<> InitializeAsync();

    void SetNewUID(const std::string& uid);
    void DeleteUID() { SetNewUID({}); }
    void SetCountryCode(const std::string& countryCode);
    void DeleteCountryCode() { SetCountryCode(DefaultCountryCode); }

    /// The games service and the store of this build; the platform service makes each once.
    static std::shared_ptr<GooglePlayGameService> CreateGameService();
    static std::shared_ptr<IInAppPurchaser> CreateInAppPurchaser();

    static void SetGuestUser(bool isActive);
    static void SetPlatformAuth(bool active);
    static bool GetGuestUser();
    static bool GetPlatformAuth();

private:
    std::shared_ptr<GooglePlayGameService> _gameService;
    std::shared_ptr<IInAppPurchaser> _iap;
    std::string _uid;
    bool _isInit = false;
};

}  // namespace BaseFrame
